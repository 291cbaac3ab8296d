/*
 * Wraps a libxml2 tree for reading and adds small text helpers for names and keys. Load reads a
 * file and hands its text to Parse, which builds the tree and puts it under shared ownership; Root
 * then gives the element from which the tree is walked. An element without a node answers with
 * empty values instead of failing.
 */
#include "framework/core/XmlDocument.h"

#include "platform/FileSystem.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace
{
constexpr std::size_t MaxXmlBytes = 64u << 20;

void IgnoreXmlMessage(void*, const char*, ...) {}

// Takes over a string that libxml2 allocated, copies it and frees it; null, as for an absent
// attribute, becomes "".
std::string FromXmlText(xmlChar* text)
{
    if (!text)
        return {};
    std::string result(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}
} // namespace

std::string TXmlElement::Name() const
{
    return node ? std::string(reinterpret_cast<const char*>(node->name)) : std::string();
}

std::string TXmlElement::Attribute(const std::string& name) const
{
    if (!node)
        return {};
    // An empty attribute gives "" as well; HasAttribute tells the two apart.
    return FromXmlText(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name.c_str())));
}

bool TXmlElement::HasAttribute(const std::string& name) const
{
    return node && xmlHasProp(node, reinterpret_cast<const xmlChar*>(name.c_str())) != nullptr;
}

std::string TXmlElement::Text() const
{
    if (!node)
        return {};
    return FromXmlText(xmlNodeGetContent(node));
}

std::vector<TXmlElement> TXmlElement::Children() const
{
    std::vector<TXmlElement> children;
    if (!node)
        return children;
    for (xmlNode* child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            children.emplace_back(child);
    return children;
}

TResult<TXmlDocument> TXmlDocument::Load(const std::string& path)
{
    std::string text;
    if (!FileSystem::ReadTextFile(FileSystem::ResolveNoCase(path), text, MaxXmlBytes))
        return TResult<TXmlDocument>::Failure("cannot read " + path);
    return Parse(text, path);
}

TResult<TXmlDocument> TXmlDocument::Parse(const std::string& text, const std::string& sourceName)
{
    // xmlReadMemory takes the length as an int, so a larger size would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return TResult<TXmlDocument>::Failure(sourceName + " is too large");
    xmlSetGenericErrorFunc(nullptr, IgnoreXmlMessage);
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlDoc* parsed = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
    if (!parsed)
        return TResult<TXmlDocument>::Failure(sourceName + " is not well-formed XML");
    if (!xmlDocGetRootElement(parsed))
    {
        // No shared_ptr owns the tree yet, so it is freed by hand here.
        xmlFreeDoc(parsed);
        return TResult<TXmlDocument>::Failure(sourceName + " has no root element");
    }
    TXmlDocument document;
    // Copies of the document share this tree, and the last one to go frees it with xmlFreeDoc.
    // Elements do not count as owners.
    document.document = std::shared_ptr<_xmlDoc>(parsed, xmlFreeDoc);
    return document;
}

TXmlElement TXmlDocument::Root() const
{
    return TXmlElement(document ? xmlDocGetRootElement(document.get()) : nullptr);
}

std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ToUpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string UpperStemOf(const std::string& path)
{
    // The folder goes first, so a dot in a folder name is not taken for the extension. Only the
    // last dot counts: "a.b/pic.tar.gz" gives "PIC.TAR".
    const std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos)
        file.erase(dot);
    return ToUpperAscii(file);
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // For " a b " first is 1 and last is 3, so 3 characters are kept.
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
