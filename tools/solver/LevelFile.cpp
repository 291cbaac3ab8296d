/*
 * Turns level XML into a table layout and a layout back into XML. Reading goes from the file's
 * bytes to a libxml2 tree, then to one card for each element under a cards element; the first bad
 * card stops it, empties the layout and leaves an error with the source name and card number. The
 * deck element is written but not read back. The food attribute names come from the same two
 * lookup functions in both directions, so reader and writer agree on them.
 */
#include "LevelFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace {

constexpr std::array<TFood, 4> Foods = {TFood::Grease, TFood::Egg, TFood::Steak, TFood::Onion};
// A card naming several tools gets the last of these (the order the game hands tools to the mouse).
constexpr std::array<TFood, 4> ToolPriority = {TFood::Steak, TFood::Onion, TFood::Egg, TFood::Grease};

// The game's integer rule: blanks, one sign, "%" binary, "$" hexadecimal, else decimal; anything else reads 0.
int ReadInteger(const std::string& text)
{
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) {
        return 0;
    }
    int sign = 1;
    if (text[i] == '+' || text[i] == '-') {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '%' || text[i] == '$')) {
        base = text[i] == '%' ? 2 : 16;
        ++i;
    }
    // Conversion stops at the first character that is no digit of the base, so "-$1F" gives -31,
    // "%101" gives 5 and "12px" gives 12.
    const long value = std::strtol(text.c_str() + i, nullptr, base);
    return static_cast<int>(std::clamp<long>(sign * value, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

// The game refuses a level whose card lies beyond these (or is not a finite number); so do the tools.
constexpr double MaxCoordinate = 10000;
constexpr double MaxAngle = 3600;
constexpr int MaxDepth = 100000;

// The number of an attribute, or an error naming it when it is out of range.
double ReadLimited(xmlNode* node, const char* name, double limit, std::string& error)
{
    const std::string text = XmlAttribute(node, name);
    // A missing or unreadable attribute gives 0, which passes the limit; "inf" and "nan" parse as
    // numbers but fail isfinite.
    const double value = std::atof(text.c_str());
    if (std::isfinite(value) && std::fabs(value) <= limit) {
        return value;
    }
    if (error.empty()) {
        error = std::string(name) + " out of range: " + text;
    }
    return 0;
}

TTableCard ReadCard(xmlNode* node, std::string& error)
{
    TTableCard card;
    // The range check has already bounded the value, so the cast cannot overflow; it drops the
    // fraction, 12.9 becoming 12.
    card.x = static_cast<int>(ReadLimited(node, "x", MaxCoordinate, error));
    card.y = static_cast<int>(ReadLimited(node, "y", MaxCoordinate, error));
    card.z = ReadInteger(XmlAttribute(node, "z"));
    if (card.z < -MaxDepth || card.z > MaxDepth) {
        error = "z out of range: " + XmlAttribute(node, "z");
    }
    card.angle = ReadLimited(node, "angle", MaxAngle, error);
    // A negative value turns the face on here, while chef and the blockers need a value above 0.
    card.showFace = ReadInteger(XmlAttribute(node, "showFace")) != 0;
    card.chef = ReadInteger(XmlAttribute(node, "chef")) > 0;
    // The last food set wins while the counter keeps the total: grease and steak together give
    // Steak with blockerFlags 2, which the level check reports.
    for (TFood food : Foods) {
        if (ReadInteger(XmlAttribute(node, BlockerAttribute(food))) > 0) {
            card.blocker = food;
            ++card.blockerFlags;
        }
    }
    // A later match overwrites an earlier one, so tongs together with spatula gives Egg.
    for (TFood food : ToolPriority) {
        if (ReadInteger(XmlAttribute(node, ToolAttribute(food))) != 0) {
            card.tool = food;
        }
    }
    return card;
}

TLevelReadResult ReadDocument(xmlDoc* document, const std::string& name)
{
    TLevelReadResult result;
    // Element names are read without regard to case, as the game reads them.
    const auto named = [](xmlNode* node, const char* name) {
        return strcasecmp(reinterpret_cast<const char*>(node->name), name) == 0;
    };
    xmlNode* root = xmlDocGetRootElement(document);
    if (!root || !named(root, "level")) {
        result.error = name + ": not a level file";
        return result;
    }
    for (xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !named(child, "cards")) {
            continue;
        }
        // Each element in here counts as a card whatever its name; whitespace and comments are
        // other node types and are skipped.
        for (xmlNode* card = child->children; card; card = card->next) {
            if (card->type == XML_ELEMENT_NODE) {
                std::string error;
                result.layout.cards.push_back(ReadCard(card, error));
                if (!error.empty()) {
                    result.error = name + ": card " + std::to_string(result.layout.cards.size()) + ": " + error;
                    result.layout.cards.clear();
                    return result;
                }
            }
        }
    }
    result.ok = true;
    return result;
}

} // namespace

std::string XmlAttribute(xmlNode* node, const char* name)
{
    // xmlGetProp returns an allocated copy that the caller must release with xmlFree, hence the
    // copy into a string first.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) {
        return "";
    }
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

TLevelReadResult TLevelFile::Parse(const std::string& text, const std::string& name)
{
    // NONET keeps the parser from fetching anything over the network; the other two flags silence
    // libxml2's own messages, since the caller gets an error text instead.
    xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), name.c_str(), nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document) {
        TLevelReadResult failed;
        failed.error = name + ": not well-formed XML";
        return failed;
    }
    // The result holds its own strings and numbers, so the tree can be freed before returning.
    TLevelReadResult result = ReadDocument(document, name);
    xmlFreeDoc(document);
    return result;
}

TLevelReadResult TLevelFile::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TLevelReadResult failed;
        failed.error = path + ": cannot be read";
        return failed;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::string TLevelFile::Write(const TTableLayout& layout, int deckX, int deckY)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level>\n";
    out << "  <deck x=\"" << deckX << "\" y=\"" << deckY << "\"/>\n  <cards>\n";
    for (const TTableCard& card : layout.cards) {
        out << "    <card x=\"" << card.x << "\" y=\"" << card.y << "\" z=\"" << card.z << "\" angle=\"" << card.angle
            << "\"";
        // Flags that are off are left out, as a missing attribute reads back as 0.
        if (card.showFace) {
            out << " showFace=\"1\"";
        }
        if (card.chef) {
            out << " chef=\"1\"";
        }
        if (card.blocker != TFood::None) {
            out << " " << BlockerAttribute(card.blocker) << "=\"1\"";
        }
        if (card.tool != TFood::None) {
            out << " " << ToolAttribute(card.tool) << "=\"1\"";
        }
        out << "/>\n";
    }
    out << "  </cards>\n</level>\n";
    return out.str();
}
