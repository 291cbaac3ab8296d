#pragma once

#include "framework/core/Result.h"

#include <map>
#include <memory>
#include <string>

class TXmlDocument;

// A text table: upper-cased keys to the texts the player reads. The game's general table lives for the whole run
// in Game->GeneralText; code asks it for a key instead of holding a sentence of its own.
class TTextMap
{
public:
    // The text for the key in any letter case; "" when missing. A missing or empty text is fatal while the game
    // reports missing resources.
    std::string Find(const std::string& key) const;

    // False when the key (upper-cased) is already present; the table is left unchanged.
    bool Insert(const std::string& key, std::string value);
    bool Contains(const std::string& key) const;
    std::size_t Count() const { return entries.size(); }

private:
    std::map<std::string, std::string> entries;
};

// Reads a parsed text table: root "texts" (any case), "text" children with a "key" attribute.
TResult<TTextMap> ReadTextTable(const TXmlDocument& document);
// Loads DataPrefix + "data/text/" + fileName; every failure is fatal.
std::shared_ptr<TTextMap> LoadTextTable(const std::string& fileName);
// Loads "generalText.xml" into Game->GeneralText.
void LoadGeneralText();
// The text with every "@1" replaced by the value.
std::string ReplaceValueMarker(const std::string& text, const std::string& value);
