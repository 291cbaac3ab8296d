/*
 * Runs the settings file through its whole life: first start, damaged content, a crash, an orderly
 * end, a failed save and a process killed while saving. A settings world points a game object at a
 * temporary folder, and Start then reads the settings and writes them back at once, so tests can
 * look at both the game's fields and the file's text. Two marker files carry news from one run to
 * the next: inichanged.dat tells of a settings change and GoodExit.dat of an orderly end. The last
 * test checks the line and file helpers by themselves.
 */
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/IniFile.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
// The keys in the order the file must have them. Tests compare the whole list, so a missing, extra
// or swapped key fails. The names are in upper case because that is how they are written and how
// SplitIniLine returns them.
const std::vector<std::string> KeyOrder = {
    "VERSION NO", "FULL SCREEN", "SOUND", "MUSIC", "SPEECH", "SOUND VOLUME", "MUSIC VOLUME", "SPEECH VOLUME",
    "FADE", "PARTICLES", "PORTAL SPLASH", "PORTAL SPLASH2", "INTRO", "VSYNC", "DRIVER", "SOUND DRIVER",
    "FULL SCREEN PROCESS PRIORITY", "FULL SCREEN THREAD PRIORITY", "WINDOWED PROCESS PRIORITY",
    "WINDOWED THREAD PRIORITY", "PROFILE NAME", "REGION", "SUB-REGION", "WIDESCREEN", "ASPECTRATIOMODE"};

// Splits at line ends. A final line end adds no empty line, so "a\nb\n" and "a\nb" both give two
// lines, while an empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Cuts each line at its first "=". A line without one is returned whole, so junk left in the file
// shows up as a name that does not match.
std::vector<std::string> Names(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string& line : Lines(text))
        names.push_back(line.substr(0, line.find('=')));
    return names;
}

// A game object whose per-user folder is home/ and data folder data/, started as far as its settings.
struct TSettingsWorld
{
    TSettingsWorld()
    {
        game.game.DataPrefix = folder.Root();
        game.game.SetSubPathWrapper(Home());
    }
    // Ends with a slash, since callers put file names straight after it.
    std::string Home() const { return folder.Root() + "home/"; }
    std::string SettingsFile() const { return Home() + "saucelark.ini"; }
    void Start()
    {
        // Comes before Init, so that a reset after a crash is in place when the settings are read
        // into the game.
        game.game.CheckGoodExit();
        game.game.Init(0);
    }

    TTempFolder folder;
    TTestGame game;
};
} // namespace

TEST(Settings, FirstRunWritesTheTwentyFiveKeysInOrderWithShippedDefaults)
{
    TSettingsWorld world;
    // Three values differ from run to run of the defaults file; the keys it leaves out must still
    // appear in the written settings.
    world.folder.Write("data/Default.ini", "Full Screen=0\nMusic Volume=70\nProfile Name=Ann\n");
    world.Start();
    const std::string text = TTempFolder::Read(world.SettingsFile());
    EXPECT_EQ(Names(text), KeyOrder);
    EXPECT_EQ(world.game.game.FullScreen, 0);
    EXPECT_EQ(world.game.game.MusicVolume, 70);
    EXPECT_EQ(world.game.game.ProfileName, "Ann");
    EXPECT_NE(text.find("VERSION NO=0.1\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(world.Home() + "profiles"));
}

TEST(Settings, FileValuesAreReadInAnyCaseAndJunkDoesNotSurvive)
{
    TSettingsWorld world;
    std::filesystem::create_directories(world.Home());
    const std::string binary("\x01\xff\x00\xfe=7\n", 6);
    // Mixes names in other cases, volumes on both sides of the range, text for a number, a number
    // too big for 64 bits and a line of 10 MiB without "=".
    TTempFolder::WriteFile(world.SettingsFile(),
                           "full screen=0\nnonsense line\nSound Volume=150\nMusic Volume=-5\nSpeech Volume=abc\n" +
                               binary + "Version No=9.9\nProfile Name=Bo=b\nParticles=99999999999999999999\n" +
                               std::string(10u << 20, 'x') + "\n");
    world.Start();
    TGame& game = world.game.game;
    EXPECT_EQ(game.FullScreen, 0);
    EXPECT_EQ(game.SoundVolume, 100) << "volumes stay within 0..100";
    EXPECT_EQ(game.MusicVolume, 0);
    EXPECT_EQ(game.SpeechVolume, 0) << "text where a number belongs reads 0";
    EXPECT_EQ(game.Particles, 100);
    EXPECT_EQ(game.VersionNumber, "0.1");
    const std::string text = TTempFolder::Read(world.SettingsFile());
    EXPECT_EQ(Names(text), KeyOrder) << "unknown lines are dropped by the immediate rewrite";
    // Shows that the 10 MiB line is gone from the file as well as from the game.
    EXPECT_LT(text.size(), 1000u);
    // Everything after the first "=" is the value.
    EXPECT_NE(text.find("PROFILE NAME=Bo=b\n"), std::string::npos);
}

TEST(Settings, AProfileNameThatIsAPathMeansNoLastPlayer)
{
    // Covers folder separators of both kinds, a leading dot and a name of 14 letters. The name is
    // emptied rather than trimmed into something usable.
    for (const char* name : {"../../etc/passwd", "a/b", "..", ".hidden", "x\\y", "waytoolongname"})
    {
        TSettingsWorld world;
        std::filesystem::create_directories(world.Home());
        TTempFolder::WriteFile(world.SettingsFile(), std::string("Profile Name=") + name + "\n");
        world.Start();
        EXPECT_EQ(world.game.game.ProfileName, "") << name;
    }
}

TEST(Settings, CrashAfterASettingsChangeRestoresDefaultsKeepingThePlayer)
{
    TSettingsWorld world;
    world.folder.Write("data/Default.ini", "Full Screen=1\nMusic Volume=80\n");
    world.Start();
    TGame& game = world.game.game;
    game.ProfileName = "Cleo";
    game.MusicVolume = 20;
    game.IniUpdate(1); // a settings change...
    // The marker is what tells the next start that settings were changed.
    ASSERT_TRUE(std::filesystem::exists(world.Home() + "inichanged.dat"));
    // ...then the run dies without an orderly end: the next start resets.
    TSettingsWorld next;
    // The player's name is empty in these defaults, so "Cleo" can come from the old settings file
    // alone.
    next.folder.Write("data/Default.ini", "Full Screen=1\nMusic Volume=80\nProfile Name=\n");
    std::filesystem::create_directories(next.Home());
    // The new world has its own folder, so the state on disk is carried over by hand. No
    // GoodExit.dat is copied, which makes the first run look like a crash.
    std::filesystem::copy_file(world.SettingsFile(), next.SettingsFile());
    std::filesystem::copy_file(world.Home() + "inichanged.dat", next.Home() + "inichanged.dat");
    next.Start();
    EXPECT_EQ(next.game.game.MusicVolume, 80);
    EXPECT_EQ(next.game.game.ProfileName, "Cleo");
    EXPECT_FALSE(std::filesystem::exists(next.Home() + "inichanged.dat"));
}

TEST(Settings, OrderlyEndLeavesTheMarkerAndTheNextStartKeepsSettings)
{
    TSettingsWorld world;
    world.Start();
    world.game.game.MusicVolume = 33;
    world.game.game.IniUpdate(1);
    world.game.game.MakeGoodExit();
    EXPECT_TRUE(std::filesystem::exists(world.Home() + "GoodExit.dat"));
    // A second game on the same folder stands for the next start; another settings world would
    // begin with an empty folder.
    TGame again;
    again.Display = &world.game.display;
    Game = &again;
    again.DataPrefix = world.folder.Root();
    again.SetSubPathWrapper(world.Home());
    again.CheckGoodExit();
    again.Init(0);
    EXPECT_EQ(again.MusicVolume, 33);
    // The marker is used up by the start. If it stayed, a crash in this run would pass for an
    // orderly end.
    EXPECT_FALSE(std::filesystem::exists(world.Home() + "GoodExit.dat"));
    // The second game dies with this scope, so the global must point back to the one that lives
    // on.
    Game = &world.game.game;
}

TEST(Settings, AFailedSaveIsFatalAndLeavesTheOldFile)
{
    TSettingsWorld world;
    world.Start();
    const std::string before = TTempFolder::Read(world.SettingsFile());
    // A folder where the temporary file must go makes every write fail.
    std::filesystem::create_directories(world.SettingsFile() + ".tmp");
    world.game.game.MusicVolume = 1;
    try
    {
        world.game.game.IniUpdate(1);
        FAIL() << "a failed save must be reported";
    }
    catch (const TFatalError& error)
    {
        EXPECT_EQ(std::string(error.what()), "Failed to save file " + world.SettingsFile());
    }
    // The new text goes to the temporary file first, so a failure there never touches the real
    // one.
    EXPECT_EQ(TTempFolder::Read(world.SettingsFile()), before);
}

// A process killed in the middle of saving the settings leaves the old file or the new one, whole and readable,
// never a torn mixture of the two.
TEST(Settings, AKilledSaveLeavesEitherTheOldOrTheNewFileNeverAMixture)
{
    TTempFolder folder;
    // Every entry's value follows from one generation number, so a file mixing two saves shows at once.
    const auto fill = [&](long long generation) {
        TIniFile file;
        file.FileName = folder.Root() + "settings";
        // Each value is generation * 31 + index. With indexes 0 to 24, below 31, the generation
        // can be worked back from any line: generation 2 at index 3 gives 65.
        for (size_t index = 0; index < KeyOrder.size(); ++index)
            file.Add(KeyOrder[index], std::to_string(generation * 31 + static_cast<long long>(index)));
        return file;
    };
    const auto generationOf = [&](const std::string& text) -> long long {
        const std::vector<std::string> lines = Lines(text);
        // A file cut short has too few lines and counts as torn, which is reported as -1.
        if (lines.size() < KeyOrder.size())
            return -1;
        long long generation = -1;
        for (size_t index = 0; index < KeyOrder.size(); ++index)
        {
            std::string name;
            std::string value;
            SplitIniLine(lines[index], name, value);
            // An empty value must be turned away here, because stoll throws on it.
            if (name != KeyOrder[index] || value.empty())
                return -1;
            const long long number = std::stoll(value) - static_cast<long long>(index);
            // Reverses the sum: 65 at index 3 leaves 62, which is 2 * 31. A value cut to 6 leaves
            // 3, no multiple of 31, and a line from generation 3 at index 4 gives 3 where 2 was
            // found before; both are torn.
            if (number % 31 != 0 || (generation >= 0 && number / 31 != generation))
                return -1;
            generation = number / 31;
        }
        return generation;
    };
    // Puts generation 0 on disk, so even a child killed before its first save leaves a file to
    // read.
    ASSERT_TRUE(fill(0).Save().Ok());
    const std::string path = folder.Root() + "settings.ini";

    // The fixed seed repeats the same waits in each run, though where a kill lands still depends
    // on the machine.
    std::mt19937 random(20261214);
    long long last = 0;
    int changes = 0;
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        // The child begins just above the generation on disk, so what is read afterwards is either
        // last or at least start.
        const long long start = last + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never leave this block, or it would go on running the tests as a second
        // process.
        if (child == 0)
        {
            // Saves newer and newer generations until it is killed.
            for (long long generation = start;; ++generation)
                fill(generation).Save();
        }
        // Mostly short waits that land inside a save; every tenth is long enough for saves to complete.
        const useconds_t longest = attempt % 10 == 9 ? 40000 : 4000;
        usleep(std::uniform_int_distribution<useconds_t>(0, longest)(random));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing can write to the file while it is read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const long long generation = generationOf(TTempFolder::Read(path));
        ASSERT_TRUE(generation == last || generation >= start) << "after kill " << attempt << ": "
                                                               << TTempFolder::Read(path);
        if (generation != last)
            ++changes;
        last = generation;
    }
    // Guards the test itself: enough saves must have completed, with 20 of the 200 waits drawn
    // from the long range, and at least one kill must have left the old file.
    EXPECT_GE(changes, 10);
    EXPECT_LT(changes, 200);
}

TEST(IniFile, LineParsingAndHelpers)
{
    struct TCase
    {
        const char* line;
        const char* name;
        const char* value;
    };
    // Just the name is turned to upper case; spaces stay on both sides, and the first "=" divides
    // the line. Without "=" the whole line is the name.
    const TCase cases[] = {
        {"Full Screen=1", "FULL SCREEN", "1"},
        {"profile name=a=b", "PROFILE NAME", "a=b"},
        {" Sound = 1", " SOUND ", " 1"},
        {"SOUND", "SOUND", ""},
        {"=7", "", "7"},
    };
    for (const TCase& test : cases)
    {
        std::string name;
        std::string value;
        SplitIniLine(test.line, name, value);
        EXPECT_EQ(name, test.name) << test.line;
        EXPECT_EQ(value, test.value) << test.line;
    }
    TTempFolder folder;
    const std::string source = folder.Write("a.ini", "Sound=1\nProfile Name=Old\nMusic=0\n");
    EXPECT_EQ(ReadIniValue(source, "profile NAME"), "Old");
    EXPECT_EQ(ReadIniValue(folder.Root() + "missing.ini", "sound"), "");
    // The replaced line gets its name in upper case, while the others are copied as they stand.
    // The result is 1 on success and 0 when the source is missing.
    EXPECT_EQ(CopyIniReplacing(source, folder.Root() + "b.ini", "Profile Name", "New"), 1);
    EXPECT_EQ(TTempFolder::Read(folder.Root() + "b.ini"), "Sound=1\nPROFILE NAME=New\nMusic=0\n");
    EXPECT_EQ(CopyIniReplacing(folder.Root() + "missing.ini", folder.Root() + "c.ini", "x", "y"), 0);
}
