/*
 * Loads the player's texts from XML into a map and looks them up by key. LoadTextTable reads the
 * file, ReadTextTable checks it and fills the table, and Find serves the lookups. Keys are
 * upper-cased on the way in and on the way out, which is what makes letter case irrelevant.
 */
#include "framework/resources/TextMap.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"

std::string TTextMap::Find(const std::string& key) const
{
    const std::string upper = ToUpperAscii(key);
    const auto found = entries.find(upper);
    std::string result = found != entries.end() ? found->second : std::string();
    // An entry with empty text is treated like a missing one. Game is tested first so that a table
    // can be searched before the game object exists.
    if (result.empty() && Game && Game->ReportMissingResources)
        RaiseFatal("Key '" + upper + "' was Not found in the TTextMap");
    return result;
}

bool TTextMap::Insert(const std::string& key, std::string value)
{
    return entries.emplace(ToUpperAscii(key), std::move(value)).second;
}

bool TTextMap::Contains(const std::string& key) const
{
    return entries.count(ToUpperAscii(key)) > 0;
}

TResult<TTextMap> ReadTextTable(const TXmlDocument& document)
{
    const TXmlElement root = document.Root();
    if (ToLowerAscii(root.Name()) != "texts")
        return TResult<TTextMap>::Failure("Not a texts file!");
    TTextMap table;
    for (const TXmlElement& child : root.Children())
    {
        // Unlike the root, the child name must match in exact case; other elements are skipped
        // without an error.
        if (child.Name() != "text")
            continue;
        const std::string key = ToUpperAscii(child.Attribute("key"));
        // Keys that differ only in case collide: "ok" after "OK" fails the whole table instead of
        // replacing the first text.
        if (!table.Insert(key, child.Text()))
            return TResult<TTextMap>::Failure("Map already contains " + key);
    }
    return table;
}

std::shared_ptr<TTextMap> LoadTextTable(const std::string& fileName)
{
    const std::string path = Game->DataPrefix + "data/text/" + fileName;
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load text file: " + path);
    TResult<TTextMap> table = ReadTextTable(document.Value());
    if (!table)
        RaiseFatal(table.Error());
    return std::make_shared<TTextMap>(std::move(table.Value()));
}

void LoadGeneralText()
{
    Game->GeneralText = LoadTextTable("generalText.xml");
}

std::string ReplaceValueMarker(const std::string& text, const std::string& value)
{
    static constexpr std::string_view marker = "@1";
    std::string result;
    std::size_t from = 0;
    // The search resumes in the source text after each marker, so an "@1" inside the value is not
    // replaced again and the loop must end. "Level @1 of @1" with "3" gives "Level 3 of 3".
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from))
    {
        result.append(text, from, at - from).append(value);
        from = at + marker.size();
    }
    return result.append(text, from, std::string::npos);
}
