/*
 * Rasterises the game's font file at the sizes given by a text table and registers the results on
 * the game object. LoadNamedFonts must run, with Game in place, before FindNamedFont can return
 * anything. The same table supplies the two menu text colours.
 */
#include "framework/resources/NamedFonts.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/TextMap.h"
#include "platform/FileSystem.h"

#include <array>
#include <map>

namespace
{
// In loading order; the extra-extra-large and map fonts are used by name in code only, not in menus.
struct TFontKey
{
    // Used as written to look up the size, and in upper case as the name of the loaded font.
    const char* key;
    // True when the font also gets a TFont in NamedFonts.
    bool named;
};
constexpr std::array<TFontKey, 7> FontKeys{{
    {"XXLargeButtonFont", false},
    {"XLargeButtonFont", true},
    {"MainButtonFont", true},
    {"SmallButtonFont", true},
    {"MapButtonFont", false},
    {"StoryFont", true},
    {"MAINBUTTONFONT2", true},
}};

TColor ReadColour(const TTextMap& table, const char* red, const char* green, const char* blue)
{
    return TColor{ReadInt(table.Find(red)), ReadInt(table.Find(green)), ReadInt(table.Find(blue)), 1.0f};
}
} // namespace

void LoadNamedFonts()
{
    const std::shared_ptr<TTextMap> sizes = LoadTextTable("fontSize.xml");
    const std::string path = Game->FontPath + "gamefont.otf";
    std::vector<std::uint8_t> bytes;
    if (!FileSystem::ReadFile(FileSystem::ResolveNoCase(path), bytes))
        RaiseFatal("Can not load font: " + path);

    // Keys that ask for the same size share one rasterised font.
    std::map<int, std::shared_ptr<TImageFont>> bySize;
    for (const auto& [key, named] : FontKeys)
    {
        const int size = ReadInt(sizes->Find(key));
        // A reference into the map: a new size inserts a null entry, and assigning font below
        // fills it. If two keys both read 24, the second finds the first one's font and skips
        // rasterising.
        std::shared_ptr<TImageFont>& font = bySize[size];
        if (!font)
        {
            TResult<std::shared_ptr<TImageFont>> loaded =
                TImageFont::LoadFromMemory(bytes, path, size, TFontSmoothing::On);
            if (!loaded)
                RaiseFatal("Can not load font: " + loaded.Error());
            font = loaded.Value();
        }
        const std::string name = ToUpperAscii(key);
        Game->GameFonts[name] = font;
        if (named)
            Game->NamedFonts[name] = TFont::Create(font, nullptr, nullptr, 0, nullptr, name);
    }
    Game->MenuTextColour = ReadColour(*sizes, "red", "green", "blue");
    Game->MenuTextMouseOverColour = ReadColour(*sizes, "mouseOverRed", "mouseOverGreen", "mouseOverBlue");
}

// The name is compared as given, while the stored names are upper case, so "StoryFont" finds
// nothing and "STORYFONT" does.
std::shared_ptr<TFont> FindNamedFont(const std::string& name)
{
    const auto found = Game->NamedFonts.find(name);
    return found != Game->NamedFonts.end() ? found->second : nullptr;
}
