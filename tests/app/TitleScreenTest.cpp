#include "app/GalleryScript.h"
#include "app/GameRun.h"
#include "app/LiveGame.h"
#include "framework/resources/ImageLoading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

// Headless runs of a player's start: the intro (skipped), the title screen, its dialogs and the options. Buttons
// are pressed by name, as the screens list them in their state. Each dialog gets 150 ticks to open or close.
namespace
{
constexpr int IntroShown = 300; // the intro has faded in by then
constexpr int TitleReady = 800; // the title has faded in, its logo landed and its menu faded in
constexpr int Step = 150;

std::string Json(const TTempFolder& folder, const std::string& name)
{
    return TTempFolder::Read(folder.Root() + name + ".json");
}

// Skips the intro; on a first start the name prompt opens, and this types the name into it.
TGalleryScript StartAs(const std::string& name, const TTempFolder& folder)
{
    TGalleryScript script(IntroShown);
    script.State(0, folder, "intro").After(0, "key Return");
    if (!name.empty())
        script.State(200, folder, "prompt").Type(5, name).After(10, "key Return");
    script.After(TitleReady - script.Tick(), "state " + folder.Root() + "title.json");
    return script;
}
} // namespace

TEST(TitleScreenRun, AFirstStartSkipsTheIntroAsksForANameAndChoosingNormalLeavesForPlay)
{
    TTempFolder folder;
    TGalleryScript script = StartAs("Ann", folder);
    script.After(0, "screenshot " + folder.Root() + "title.png").After(0, "press play");
    script.State(Step, folder, "modes").After(0, "press normal").State(2 * Step, folder, "play");
    const TGameRun run = TGameRun::Start(folder, script.Finish());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string intro = Json(folder, "intro");
    EXPECT_EQ(StateField(intro, "name"), "intro") << intro;
    EXPECT_EQ(StateField(intro, "show.narrating"), "true") << intro;
    const std::string prompt = Json(folder, "prompt");
    EXPECT_EQ(StateField(prompt, "name"), "title") << prompt;
    EXPECT_EQ(StateField(prompt, "title.dialog"), "name") << prompt;
    EXPECT_EQ(StateField(prompt, "title.players"), "") << prompt;

    const std::string title = Json(folder, "title");
    EXPECT_EQ(StateField(title, "title.player"), "Ann") << title;
    EXPECT_EQ(StateField(title, "title.welcome"), "Welcome back, Ann!") << title;
    EXPECT_EQ(StateField(title, "buttons"), "play, minigames, changeplayer, options, exitgame") << title;
    EXPECT_TRUE(std::filesystem::exists(folder.Root() + "home/profiles/Ann.dat"));
    const std::string settings = TTempFolder::Read(folder.Root() + "home/saucelark.ini");
    EXPECT_NE(settings.find("PROFILE NAME=Ann"), std::string::npos) << settings;

    const std::string modes = Json(folder, "modes");
    EXPECT_EQ(StateField(modes, "title.dialog"), "player") << modes;
    EXPECT_EQ(StateField(modes, "buttons"), "casual, normal, hard, tutorial, back") << modes;
    // Play leads to the campaign map.
    const std::string play = Json(folder, "play");
    EXPECT_EQ(StateField(play, "name"), "levelselect") << play;

    const TResult<TPixels> shot = DecodeImageFile(folder.Root() + "title.png");
    ASSERT_TRUE(shot.Ok()) << shot.Error();
}

TEST(TitleScreenRun, AReturningPlayerIsFoundAgainAndANewGameAsksForTheModeAgain)
{
    TTempFolder folder;
    // First run: create Ann and choose Hard.
    TGalleryScript first = StartAs("Ann", folder);
    first.After(0, "press play").After(Step, "press hard");
    ASSERT_EQ(TGameRun::Start(folder, first.Finish(Step)).exitCode, 0);

    TGalleryScript second = StartAs("", folder);
    second.After(0, "press play").State(Step, folder, "continue").After(0, "press new game");
    second.State(Step, folder, "confirm").After(0, "press yes").State(Step, folder, "again");
    second.After(0, "press back").After(Step, "press minigames").State(Step, folder, "quick");
    second.After(0, "press fivepeaks").State(2 * Step, folder, "five");
    const TGameRun run = TGameRun::Start(folder, second.Finish());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string title = Json(folder, "title");
    EXPECT_EQ(StateField(title, "title.player"), "Ann") << title;
    EXPECT_EQ(StateField(title, "title.gameMode"), "3") << title;
    EXPECT_EQ(StateField(Json(folder, "continue"), "buttons"), "continue, new game, tutorial, back");
    EXPECT_EQ(StateField(Json(folder, "confirm"), "buttons"), "yes, no");
    const std::string again = Json(folder, "again");
    EXPECT_EQ(StateField(again, "title.gameMode"), "0") << again;
    EXPECT_EQ(StateField(again, "buttons"), "casual, normal, hard, tutorial, back") << again;
    EXPECT_EQ(StateField(Json(folder, "quick"), "buttons"), "tripeaks, freeplay, fivepeaks, back");
    const std::string five = Json(folder, "five");
    EXPECT_EQ(StateField(five, "name"), "game") << five;
    EXPECT_EQ(StateField(five, "quick"), "3") << five;
    EXPECT_EQ(StateField(five, "level"), "5peaks") << five;
}

TEST(TitleScreenRun, ALastPlayerNameThatIsNotAProfileOpensThePlayerList)
{
    TTempFolder folder;
    TGalleryScript first = StartAs("Ann", folder);
    ASSERT_EQ(TGameRun::Start(folder, first.Finish()).exitCode, 0);
    struct TCase
    {
        std::string lastName;
        std::string dialog;
    };
    for (const TCase& test : {TCase{"Ann", ""}, TCase{"Bob", "players"}, TCase{"../Ann", "players"}, TCase{"CON", "players"}})
    {
        std::string settings = TTempFolder::Read(folder.Root() + "home/saucelark.ini");
        const size_t start = settings.find("PROFILE NAME=");
        ASSERT_NE(start, std::string::npos);
        settings.replace(start, settings.find('\n', start) - start, "PROFILE NAME=" + test.lastName);
        folder.Write("home/saucelark.ini", settings);
        TGalleryScript script = StartAs("", folder);
        const TGameRun run = TGameRun::Start(folder, script.Finish());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(StateField(Json(folder, "title"), "title.dialog"), test.dialog) << test.lastName;
    }
}

TEST(OptionsRun, CardDesignsAndSwitchesGoToTheSaveDataVolumesToTheSettingsOnlyOnOK)
{
    TTempFolder folder;
    TGalleryScript script = StartAs("Ann", folder);
    script.After(0, "press options").State(Step, folder, "options");
    script.After(0, "press front2").After(10, "press back3").After(10, "press autofinish");
    script.State(10, folder, "changed").After(0, "press credits").State(2 * Step, folder, "credits");
    script.After(0, "key Escape").State(2 * Step, folder, "returned");
    script.After(0, "press ok").After(Step, "press options").State(Step, folder, "reopened");
    const TGameRun run = TGameRun::Start(folder, script.Finish());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string options = Json(folder, "options");
    EXPECT_EQ(StateField(options, "title.dialog"), "options") << options;
    EXPECT_EQ(StateField(options, "options.front"), "1") << options;
    EXPECT_EQ(StateField(options, "options.back"), "1") << options;
    const std::string autoFinish = StateField(options, "options.autofinish");
    const std::string changed = Json(folder, "changed");
    EXPECT_EQ(StateField(changed, "options.front"), "2") << changed;
    EXPECT_EQ(StateField(changed, "options.back"), "3") << changed;
    EXPECT_NE(StateField(changed, "options.autofinish"), autoFinish) << changed;
    const std::string credits = Json(folder, "credits");
    EXPECT_EQ(StateField(credits, "name"), "credits") << credits;
    EXPECT_EQ(StateField(credits, "credits.first"), "**Saucelark: USA") << credits;
    // The credits lead back to the title with the options still open, then OK stores the choices.
    EXPECT_EQ(StateField(Json(folder, "returned"), "title.dialog"), "options");
    const std::string reopened = Json(folder, "reopened");
    EXPECT_EQ(StateField(reopened, "options.front"), "2") << reopened;
    EXPECT_EQ(StateField(reopened, "options.back"), "3") << reopened;
}

TEST(TitleScreenRun, TheDeveloperNameFromTheEnvironmentGetsTheShowKeysOthersDoNot)
{
    struct TCase
    {
        std::string developer;
        std::string screenAfterKey;
    };
    for (const TCase& test : {TCase{"ann", "outro"}, TCase{"", "title"}, TCase{"Bob", "title"}})
    {
        TTempFolder folder;
        // An empty setting leaves the built-in developer name, which Ann is not.
        setenv("SAUCELARK_DEVELOPER_NAME", test.developer.c_str(), 1);
        TGalleryScript script = StartAs("Ann", folder);
        script.After(0, "key 2").State(2 * Step, folder, "after");
        const TGameRun run = TGameRun::Start(folder, script.Finish());
        unsetenv("SAUCELARK_DEVELOPER_NAME");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(StateField(Json(folder, "after"), "name"), test.screenAfterKey) << test.developer;
    }
}

// The whole way from an empty per-user folder, driven live: skip the intro, name the player, choose Normal, unlock
// the first state on the map and play its first round, open the in-game menu there and pick the other card
// fronts, quit to the title after the warning, and open quick play. The choice was saved with the profile.
TEST(TitleScreenRun, AFirstStartPlaysARoundOpensTheInGameMenuQuitsToTheTitleAndOpensQuickPlay)
{
    TTempFolder folder;
    TLiveGame game(folder, "--seed 7");
    const std::string statePath = folder.Root() + "live.json";
    const auto state = [&] {
        game.Send("state " + statePath);
        return TTempFolder::Read(statePath);
    };
    const auto send = [&](const std::string& command) { EXPECT_GE(game.Do(command), 0) << command; };
    // Waits up to the given ticks, in steps, for the state to hold the text; answers the last state.
    const auto waitFor = [&](const std::string& text, int ticks) {
        std::string now = state();
        for (int waited = 0; waited < ticks && now.find(text) == std::string::npos; waited += 20)
        {
            game.Wait(20);
            now = state();
        }
        return now;
    };
    std::istringstream steps(StartAs("Ann", folder).Text());
    for (std::string line; std::getline(steps, line);)
        send(line);
    send("press play");
    game.Wait(Step);
    send("press normal");
    const std::string map = waitFor("\"map.offered\": \"1 2\"", 1000);
    ASSERT_EQ(StateField(map, "name"), "levelselect") << map;
    // The guide greets the new player; once his bubble is closed the map glides to the states on offer.
    send("settle 3000");
    send("press ok");
    send("settle 3000");
    std::smatch tennessee;
    const std::string markers = StateField(state(), "map.markers");
    ASSERT_TRUE(std::regex_search(markers, tennessee, std::regex("(^|;)1\\|[^|]*\\|[^|]*\\|(-?[0-9]+)\\|(-?[0-9]+)")))
        << markers;
    const std::string marker = tennessee[2].str() + " " + tennessee[3].str();
    // The state's marker, then UNLOCK and round 1 (the buttons' middles in unlockDialog.xml and roundSelectDialog.xml).
    for (const std::string& place : {marker, std::string("392 514"), std::string("352 389")})
    {
        send("move " + place);
        game.Wait(20);
        send("click " + place);
        game.Wait(80);
    }
    const std::string round = waitFor("\"phase\": \"playing\"", 2000);
    ASSERT_EQ(StateField(round, "name"), "game") << round;
    EXPECT_EQ(StateField(round, "level"), "tennessee-1") << round;
    send("settle 3000");
    // A new player is greeted by the state's objective and the first tip: each closes with its OK.
    for (int dialog = 0; dialog < 4 && StateField(state(), "phase") == "paused"; ++dialog)
    {
        send("press ok");
        send("settle 3000");
    }

    send("key Escape");
    send("settle 300");
    const std::string menu = state();
    EXPECT_EQ(StateField(menu, "phase"), "menu") << menu;
    EXPECT_EQ(StateField(menu, "buttons"), "resume, options, help, achievements, map, quit") << menu;
    send("press options");
    send("settle 300");
    send("press front2");
    send("press back3");
    send("press ok");
    send("settle 300");
    send("press quit");
    send("settle 300");
    const std::string warning = state();
    EXPECT_EQ(StateField(warning, "gameMenu.dialog"), "confirm") << warning;
    EXPECT_EQ(StateField(warning, "buttons"), "yes, no") << warning;
    send("press yes");
    const std::string title = waitFor("\"buttons\": \"play, minigames", 1000);
    EXPECT_EQ(StateField(title, "name"), "title") << title;
    send("press minigames");
    game.Wait(Step);
    const std::string quick = state();
    EXPECT_EQ(StateField(quick, "title.dialog"), "quickplay") << quick;
    EXPECT_EQ(StateField(quick, "buttons"), "tripeaks, freeplay, fivepeaks, back") << quick;
    send("press back");
    game.Wait(Step);
    send("press options");
    game.Wait(Step);
    EXPECT_EQ(StateField(state(), "options.front"), "2");
    ASSERT_EQ(game.Quit(), 0);

    // The profile on disk keeps the card designs chosen in the round, and the next round deals with them: the
    // stock shows the green back 3, not the red gingham of back 1.
    TGalleryScript again = StartAs("", folder);
    again.After(0, "press options").State(Step, folder, "reopened").After(0, "press ok");
    again.After(Step, "press minigames").After(Step, "press tripeaks").State(4 * Step, folder, "dealt");
    again.After(0, "screenshot " + folder.Root() + "dealt.png");
    ASSERT_EQ(TGameRun::Start(folder, again.Finish()).exitCode, 0);
    const std::string reopened = Json(folder, "reopened");
    EXPECT_EQ(StateField(reopened, "options.front"), "2") << reopened;
    EXPECT_EQ(StateField(reopened, "options.back"), "3") << reopened;
    const std::string dealt = Json(folder, "dealt");
    ASSERT_EQ(StateField(dealt, "name"), "game") << dealt;
    std::smatch stockTop;
    // The stock's cards lie stacked a pixel or two apart: its first card marks the place.
    const std::string rest = dealt.substr(dealt.find("\"stock\": ["));
    const std::string stock = rest.substr(0, rest.find(']'));
    ASSERT_TRUE(std::regex_search(stock, stockTop,
                                  std::regex("\"x\": (-?[0-9.]+), \"y\": (-?[0-9.]+)")))
        << dealt;
    const TResult<TPixels> shot = DecodeImageFile(folder.Root() + "dealt.png");
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    long long red = 0;
    long long green = 0;
    const int centreX = static_cast<int>(std::stod(stockTop[1]));
    const int centreY = static_cast<int>(std::stod(stockTop[2]));
    for (int y = centreY - 60; y < centreY + 60; ++y)
        for (int x = centreX - 40; x < centreX + 40; ++x)
        {
            red += shot->Row(y)[x * 4];
            green += shot->Row(y)[x * 4 + 1];
        }
    EXPECT_GT(green, red);
}
