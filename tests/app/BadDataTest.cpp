#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Copies the data folder as symbolic links, except the one file given, whose damaged bytes are written for real.
// Only the folders on that file's path are made; every other entry is a link, so a copy takes a few milliseconds.
void MirrorWithDamage(const fs::path& source, const fs::path& target, const fs::path& relative,
                      const std::string& damaged)
{
    fs::create_directories(target);
    const std::string first = relative.begin()->string();
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
    {
        const std::string name = entry.path().filename().string();
        if (name != first)
            fs::create_symlink(entry.path(), target / name);
        else if (std::next(relative.begin()) == relative.end())
            TTempFolder::WriteFile((target / name).string(), damaged);
        else
            MirrorWithDamage(entry.path(), target / name, relative.lexically_relative(first), damaged);
    }
}

std::string Truncated(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

// A run of noise in the middle of the file, ending in a JPEG end marker so the damage cannot pass for data.
std::string Scrambled(const std::string& bytes)
{
    std::string damaged = bytes;
    const std::size_t middle = bytes.size() / 2;
    for (std::size_t index = middle; index < middle + 64; ++index)
        damaged[index] = 0x5A;
    damaged[middle + 64] = static_cast<char>(0xFF);
    damaged[middle + 65] = static_cast<char>(0xD9);
    return damaged;
}

// Flips bits in the middle of the file, as a bad disk or a broken download would.
std::string Flipped(const std::string& bytes)
{
    std::string damaged = bytes;
    for (std::size_t index = bytes.size() / 2; index < bytes.size() / 2 + 16; ++index)
        damaged[index] = static_cast<char>(damaged[index] ^ 0x55);
    return damaged;
}

// Puts text in front of the closing tag of the root element.
std::function<std::string(const std::string&)> InsertBeforeClose(const std::string& closingTag,
                                                                  const std::string& text)
{
    return [closingTag, text](const std::string& bytes) {
        std::string damaged = bytes;
        const std::size_t at = damaged.rfind(closingTag);
        return at == std::string::npos ? damaged : damaged.insert(at, text);
    };
}

// Replaces the text of a text-table entry.
std::function<std::string(const std::string&)> ReplaceValue(const std::string& key, const std::string& value)
{
    return [key, value](const std::string& bytes) {
        std::string damaged = bytes;
        const std::size_t open = damaged.find("key=\"" + key + "\">");
        if (open == std::string::npos)
            return damaged;
        const std::size_t start = damaged.find('>', open) + 1;
        const std::size_t end = damaged.find("</text>", start);
        return damaged.replace(start, end - start, value);
    };
}

struct TBadFile
{
    const char* what;
    const char* file; // under data/
    std::function<std::string(const std::string&)> damage;
    int exitCode;
    // The fatal message; "@" stands for the copied data folder (the folder that holds "data/"). Pictures and
    // sounds are named under "Data/", as the game spells their folders, and found whatever the case.
    std::string message;
};
} // namespace

// Every kind of damaged content ends the game with a clear message in the error log and on stderr and exit code
// 1: never a crash, a hang or a run that carries on with a broken picture, sound or font.
TEST(BadData, DamagedContentIsAFatalErrorWithItsMessage)
{
    const std::string oneMegabyte(1u << 20, '7');
    const std::vector<TBadFile> cases = {
        {"truncated PNG of the image list", "graphics/cards/backcard1.png", Truncated, 1,
         "Error loading bitmap @Data/graphics/cards/backcard1.png"},
        {"corrupt JPEG of the loading screen", "graphics/gui/loadingscreen.jpg", Scrambled, 1,
         "Error loading bitmap @Data/graphics/gui/loadingscreen.jpg"},
        {"corrupt OGG sound of the sound list", "sound/coin.ogg", Flipped, 1,
         "Error loading sample @Data/sound/coin.ogg"},
        {"corrupt OGG narration of the first screen", "sound/story/intro.ogg", Flipped, 1,
         "Error loading sample @Data/sound/story/intro.ogg"},
        {"image list naming a missing file", "xml/resources/images.xml",
         InsertBeforeClose("</images>", "<image filename=\"gui/noSuchPicture\"/>\n"), 1,
         "Error loading bitmap @Data/graphics/gui/noSuchPicture.png"},
        {"atlas rectangle outside its sheet", "graphics/gui/pieces.xml",
         InsertBeforeClose("</TextureAtlas>",
                           "<SubTexture name=\"overTheEdge\" x=\"4000\" y=\"10\" width=\"64\" height=\"64\"/>\n"),
         1, "Sparrow atlas @Data/graphics/gui/pieces.xml: SubTexture 'OVERTHEEDGE' (4000, 10, 64x64) is not inside"},
        {"text table with an unknown entity", "text/generalText.xml",
         InsertBeforeClose("</texts>", "<text key=\"BROKEN\">a &unknownEntity; b</text>\n"), 1,
         "Can not load text file: @data/text/generalText.xml"},
        {"font size table with a one-megabyte number", "text/fontSize.xml", ReplaceValue("MainButtonFont", oneMegabyte),
         1, "Can not load font: @data/fonts/gamefont.otf: font size 2147483647 is not between 1 and 512"},
        {"font file that is not a font", "fonts/gamefont.otf",
         [](const std::string&) { return std::string("This is a licence text, not a font.\n"); }, 1,
         "Can not load font: @data/fonts/gamefont.otf: not a font file"},
        // A long text is still a text: the table keeps it whole and the game runs on.
        {"text table with a one-megabyte text", "text/generalText.xml",
         InsertBeforeClose("</texts>", "<text key=\"LONG_TEXT\">" + std::string(1u << 20, 'x') + "</text>\n"), 0,
         ""},
    };
    for (const TBadFile& bad : cases)
    {
        SCOPED_TRACE(bad.what);
        TTempFolder folder;
        const fs::path source = fs::path(SAUCELARK_DATA_DIR);
        const std::string original = TTempFolder::Read((source / bad.file).string());
        ASSERT_FALSE(original.empty()) << bad.file;
        const std::string damaged = bad.damage(original);
        ASSERT_NE(damaged, original) << "the damage did not apply to " << bad.file;
        MirrorWithDamage(source, folder.Root() + "copy/data", bad.file, damaged);

        // Long enough for the loading screen to hand over to the first screen and its music to start.
        const TGameRun run = TGameRun::Start(folder, "at 300\nquit\n", "--data '" + folder.Root() + "copy'");
        EXPECT_EQ(run.exitCode, bad.exitCode) << run.errors;
        const std::string log = TTempFolder::Read(folder.Root() + "home/ErrorLog.txt");
        if (bad.exitCode == 0)
        {
            EXPECT_EQ(log, "");
            continue;
        }
        std::string message = bad.message;
        message.replace(message.find('@'), 1, folder.Root() + "copy/");
        EXPECT_NE(log.find(message), std::string::npos) << "log: " << log << "\nexpected: " << message;
        EXPECT_NE(run.errors.find(message), std::string::npos) << "stderr: " << run.errors;
    }
}
