#pragma once

#include "framework/core/Result.h"

#include <memory>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// One element of a parsed document; valid while its document lives.
class TXmlElement
{
public:
    explicit TXmlElement(_xmlNode* node = nullptr) : node(node) {}
    bool Valid() const { return node != nullptr; }
    std::string Name() const;
    // The attribute's text, "" when absent. Names are compared exactly.
    std::string Attribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;
    // The text content of the element and its descendants.
    std::string Text() const;
    // Child elements in document order (text and comments are skipped).
    std::vector<TXmlElement> Children() const;

private:
    _xmlNode* node;
};

// An XML file parsed with libxml2, with network access and external entities off, so a data file can never
// make the game fetch or read anything else.
class TXmlDocument
{
public:
    // Reads and parses a file (path matched without regard to case); fails when it is missing or malformed.
    static TResult<TXmlDocument> Load(const std::string& path);
    static TResult<TXmlDocument> Parse(const std::string& text, const std::string& sourceName);
    TXmlElement Root() const;

private:
    std::shared_ptr<_xmlDoc> document;
};

// Lower-case ASCII, for comparing root names.
std::string ToLowerAscii(std::string text);
std::string ToUpperAscii(std::string text);
// Removes leading and trailing blanks.
std::string Trim(const std::string& text);
// The store key of a data file: its name without folder and extension, upper-cased ("a\\b/Chef.png" -> "CHEF").
std::string UpperStemOf(const std::string& path);
