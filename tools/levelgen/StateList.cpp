/*
 * Turns an XML list of levels into entries sorted by id, stopping at the first entry that breaks a
 * rule. Read owns the libxml tree and ReadStates copies what it needs out of it, so the tree can
 * be freed before the result is returned. ReadStates reports success as an empty text, and ok is
 * derived from that. After an error the entries read so far stay in the result, unsorted, so ok
 * has to be checked first.
 */
#include "StateList.h"

#include "LevelFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Accepts digits only: an empty text, "-3" and " 3" fail and leave value untouched.
bool WholeNumber(const std::string& text, int& value)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

bool PlainFileName(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string ReadStates(xmlNode* root, const std::string& path, std::vector<TStateEntry>& states)
{
    std::set<int> ids;
    std::set<std::string> files;
    for (xmlNode* node = root->children; node; node = node->next) {
        // libxml also lists white space between elements and comments as child nodes, so those are
        // passed over along with other elements.
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "level") {
            continue;
        }
        TStateEntry state;
        const std::string line = path + " line " + std::to_string(xmlGetLineNo(node)) + ": ";
        if (!WholeNumber(XmlAttribute(node, "id"), state.id) || state.id < 1) {
            return line + "the id must be a whole number from 1";
        }
        state.filename = XmlAttribute(node, "filename");
        if (!PlainFileName(state.filename)) {
            return line + "the filename must be lower-case letters and digits";
        }
        if (!ids.insert(state.id).second || !files.insert(state.filename).second) {
            return line + "the id or filename is used twice";
        }
        // xmlNodeGetContent returns an allocated copy that the caller must free, hence the copy
        // into name first.
        xmlChar* text = xmlNodeGetContent(node);
        state.name = text ? reinterpret_cast<const char*>(text) : "";
        xmlFree(text);
        // atoi gives 0 for text that does not begin with a number, so these four fields never stop
        // the reading.
        state.x = std::atoi(XmlAttribute(node, "x").c_str());
        state.y = std::atoi(XmlAttribute(node, "y").c_str());
        state.stars = std::atoi(XmlAttribute(node, "stars").c_str());
        state.unlockAmount = std::atoi(XmlAttribute(node, "unlocklevelsamount").c_str());
        states.push_back(state);
    }
    std::sort(states.begin(), states.end(), [](const TStateEntry& a, const TStateEntry& b) { return a.id < b.id; });
    return states.empty() ? path + ": no states" : "";
}

} // namespace

TStateListResult TStateList::Read(const std::string& path)
{
    TStateListResult result;
    // The flags forbid network access and keep libxml from printing its own messages; the caller
    // reports result.error instead.
    xmlDoc* document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document) {
        result.error = path + ": cannot be read as XML";
        return result;
    }
    xmlNode* root = xmlDocGetRootElement(document);
    if (!root || std::string(reinterpret_cast<const char*>(root->name)) != "levels") {
        result.error = path + ": not a levels file";
    } else {
        result.error = ReadStates(root, path, result.states);
    }
    xmlFreeDoc(document);
    result.ok = result.error.empty();
    return result;
}
