/*
 * Runs the game with a short script in a fresh temporary folder, then judges it by its exit code,
 * its error output and the files under that folder. The tests expect code 0 for a normal run and
 * for a second start, 1 for a fatal start-up error and 2 for a refused option or script. The
 * settings, lock and log files are looked for under home/, while screenshots and state files go
 * where the script says.
 */
#include "app/GameRun.h"
#include "framework/resources/ImageLoading.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> SettingNames(const std::string& file)
{
    std::vector<std::string> names;
    const std::string text = TTempFolder::Read(file);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // Without an '=' find gives npos, so the whole line counts as the name; an empty line in
        // the middle gives an empty name.
        names.push_back(line.substr(0, line.find('=')));
        // Steps over the newline. On the last line this passes the end of the text, which stops
        // the loop, and a trailing newline adds no empty name.
        start = end + 1;
    }
    return names;
}
} // namespace

TEST(EndToEnd, AScriptedRunQuitsCleanlyWithSettingsAndAScreenshot)
{
    TTempFolder folder;
    const std::string shot = folder.Root() + "shot.png";
    const TGameRun run = TGameRun::Start(folder, "# wait until the first screen has faded in\n"
                                                 "at 400\n"
                                                 "screenshot " + shot + "\n"
                                                 "state " + folder.Root() + "state.json\n"
                                                 "quit\n");
    // Stops the test here on failure, since the checks below read files that only a completed run
    // leaves behind.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> expected = {
        "VERSION NO", "FULL SCREEN", "SOUND", "MUSIC", "SPEECH", "SOUND VOLUME", "MUSIC VOLUME", "SPEECH VOLUME",
        "FADE", "PARTICLES", "PORTAL SPLASH", "PORTAL SPLASH2", "INTRO", "VSYNC", "DRIVER", "SOUND DRIVER",
        "FULL SCREEN PROCESS PRIORITY", "FULL SCREEN THREAD PRIORITY", "WINDOWED PROCESS PRIORITY",
        "WINDOWED THREAD PRIORITY", "PROFILE NAME", "REGION", "SUB-REGION", "WIDESCREEN", "ASPECTRATIOMODE",
        "WINDOW WIDTH", "WINDOW HEIGHT", "WINDOW MAXIMISED"};
    // Compares whole vectors, so a setting that is added, dropped, renamed or moved fails here
    // until the list above is changed too.
    EXPECT_EQ(SettingNames(folder.Root() + "home/saucelark.ini"), expected);
    EXPECT_TRUE(std::filesystem::exists(folder.Root() + "home/GoodExit.dat"));
    const std::string state = TTempFolder::Read(folder.Root() + "state.json");
    // No tick passes between the "at 400" step and the state command, so the file must show
    // exactly 400.
    EXPECT_NE(state.find("\"tick\": 400"), std::string::npos) << state;
    EXPECT_NE(state.find("\"name\": \"intro\""), std::string::npos) << state;

    const TResult<TPixels> pixels = DecodeImageFile(shot);
    ASSERT_TRUE(pixels.Ok()) << pixels.Error();
    EXPECT_EQ(pixels->width, 1024);
    EXPECT_EQ(pixels->height, 768);
    // The intro's first picture fills the frame: the middle is neither black nor blank.
    const std::uint8_t* middle = pixels->Row(384) + 512 * 4;
    // With four bytes per pixel, column 512 starts at byte 2048 of the row. A sum above 120 means
    // the three channels average more than 40.
    EXPECT_GT(middle[0] + middle[1] + middle[2], 120);
}

TEST(EndToEnd, ASecondStartEndsQuietlyBeforeOpeningAnything)
{
    TTempFolder folder;
    // The lock file lies in home/, which no game run has created yet.
    std::filesystem::create_directories(folder.Root() + "home");
    TInstanceLock running;
    ASSERT_TRUE(running.Acquire(folder.Root() + "home/saucelark.lock"));
    const TGameRun run = TGameRun::Start(folder, "quit\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    // A full run leaves this file, as the first test checks, so its absence shows that the second
    // start ended before saving settings.
    EXPECT_FALSE(std::filesystem::exists(folder.Root() + "home/saucelark.ini"));
}

TEST(EndToEnd, BadCommandLinesAndScriptsAreRefusedWithExitCodeTwo)
{
    struct TCase
    {
        std::string script;
        std::string extra;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"quit\n", "--frobnicate", "unknown option --frobnicate"},
        {"at 10\nclick 5\nquit\n", "", "line 2: 'click' needs X and Y"},
        {"# fine\nkey NoSuchKey\n", "", "line 2: unknown key name 'NoSuchKey'"},
        {"dance\n", "", "line 1: unknown command 'dance'"},
        {"quit\n", "--fixed-ticks 0", "option --fixed-ticks needs a valid value"},
    };
    for (const TCase& test : cases)
    {
        TTempFolder folder;
        const TGameRun run = TGameRun::Start(folder, test.script, test.extra);
        EXPECT_EQ(run.exitCode, 2) << test.message;
        EXPECT_NE(run.errors.find(test.message), std::string::npos) << run.errors;
    }
}

TEST(EndToEnd, MissingContentIsAFatalErrorWithALogNotACrash)
{
    TTempFolder folder;
    std::filesystem::create_directories(folder.Root() + "empty");
    // The option names the folder that holds data/, so the path expected in the log is
    // empty/data/text/fontSize.xml.
    const TGameRun run = TGameRun::Start(folder, "quit\n", "--data '" + folder.Root() + "empty'");
    EXPECT_EQ(run.exitCode, 1);
    const std::string log = TTempFolder::Read(folder.Root() + "home/ErrorLog.txt");
    EXPECT_NE(log.find("Date: "), std::string::npos);
    // The first file start-up reads is the font size table.
    EXPECT_NE(log.find("Can not load text file: " + folder.Root() + "empty/data/text/fontSize.xml"),
              std::string::npos)
        << log;
    EXPECT_NE(run.errors.find("fontSize.xml"), std::string::npos) << run.errors;
}

TEST(EndToEnd, AnUnusableHomeFolderIsReportedWithItsStage)
{
    TTempFolder folder;
    // A file where the per-user folder should be.
    folder.Write("home", "not a folder");
    const TGameRun run = TGameRun::Start(folder, "quit\n");
    EXPECT_EQ(run.exitCode, 1);
    // The log would lie inside home/, which is a plain file here, so the message is looked for in
    // the error output alone.
    EXPECT_NE(run.errors.find("(1002) Cannot create shared data folder " + folder.Root() + "home/"),
              std::string::npos)
        << run.errors;
}
