#pragma once

#include "TableLayout.h"

#include <string>

struct _xmlNode;

// Reads and writes level files ("data/levels/<name>.xml"): a "level" root with a "deck" element and a "cards"
// element whose children are the table cards. Used by the level generator, the solver tool and the tests.

struct TLevelReadResult {
    bool ok = false;
    std::string error; // "<path>: <what is wrong>" when not ok
    TTableLayout layout;
};

class TLevelFile {
public:
    static TLevelReadResult Read(const std::string& path);
    static TLevelReadResult Parse(const std::string& text, const std::string& name);
    // The file text; the same layout always gives the same bytes.
    static std::string Write(const TTableLayout& layout, int deckX, int deckY);
};

// The attribute's text, or "" when the element has none (the tools read the game's files with libxml2).
std::string XmlAttribute(_xmlNode* node, const char* name);
