#include "app/LiveGame.h"
#include "game/campaign/CampaignWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// Headless rounds that teach and reward: the objective box and the tutorial pages open over the table at their
// moments and close with their button, and achievements earned in play are listed in the state.

namespace
{
namespace fs = std::filesystem;

class TTeachRound
{
public:
    TTeachRound(const TTempFolder& folder, const std::string& options)
        : game(folder, options), statePath(folder.Root() + "state.json")
    {
    }

    std::string State()
    {
        game.Send("state " + statePath);
        return TTempFolder::Read(statePath);
    }
    bool Do(const std::string& command)
    {
        const std::string reply = game.Send(command);
        EXPECT_EQ(reply.rfind("ok ", 0), 0u) << command << " -> " << reply;
        return reply.rfind("ok ", 0) == 0;
    }
    int Quit() { return game.Quit(); }

private:
    TLiveGame game;
    std::string statePath;
};

// The dialog open over the table: "objective", "page N", or "" for none.
std::string OpenDialog(const std::string& state)
{
    std::smatch found;
    const std::regex page("\"tutorial\": \\{\"page\": ([0-9]+), \"buttons\": \\[\"ok\"\\]\\}");
    if (std::regex_search(state, found, page))
        return "page " + found[1].str();
    if (std::regex_search(state, std::regex("\"objective\": \\{\"stars\": [1-3], \"buttons\": \\[\"ok\"\\]\\}")))
        return "objective";
    return "";
}

bool Has(const std::string& state, const std::string& text)
{
    return state.find(text) != std::string::npos;
}

// Closes every dialog that opens, in turn, and answers what opened.
std::vector<std::string> CloseDialogs(TTeachRound& round)
{
    std::vector<std::string> opened;
    for (int step = 0; step < 10; ++step)
    {
        round.Do("settle 3000");
        const std::string state = round.State();
        const std::string dialog = OpenDialog(state);
        if (dialog.empty())
            break;
        opened.push_back(dialog);
        EXPECT_TRUE(Has(state, "\"phase\": \"paused\"")) << state;
        EXPECT_TRUE(Has(state, "\"canClick\": false")) << state;
        // While it is open only its button can be pressed.
        EXPECT_TRUE(Has(state, "\"buttons\": [{\"id\": \"ok\"")) << state;
        EXPECT_FALSE(Has(state, "\"id\": \"undo\"")) << state;
        round.Do("press ok");
    }
    return opened;
}

// The first valid play on the table, else the stock's top card: where a player clicks next ("" when neither).
std::string NextClick(const std::string& state)
{
    const std::regex card("\\{\"id\": [0-9]+, \"suit\": \"[a-z]+\", \"value\": [0-9]+, \"x\": (-?[0-9.]+), \"y\": "
                          "(-?[0-9.]+), [^}]*\"validPlay\": true");
    const size_t tableAt = state.find("\"table\": [");
    const std::string table = state.substr(tableAt, state.find("\"removed\"", tableAt) - tableAt);
    std::smatch found;
    if (std::regex_search(table, found, card))
        return "click " + found[1].str() + " " + found[2].str();
    const size_t stockAt = state.find("\"stock\": [");
    const std::string stock = state.substr(stockAt, state.find("\"discard\"", stockAt) - stockAt);
    const std::regex any("\"x\": (-?[0-9.]+), \"y\": (-?[0-9.]+)");
    std::string last;
    for (auto it = std::sregex_iterator(stock.begin(), stock.end(), any); it != std::sregex_iterator(); ++it)
        last = "click " + (*it)[1].str() + " " + (*it)[2].str();
    return last;
}

// Plays as a player would (a valid card, else a draw) until a dialog opens or the moves run out; answers it.
std::string PlayUntilDialog(TTeachRound& round, int moves)
{
    for (int move = 0; move < moves; ++move)
    {
        round.Do("settle 3000");
        const std::string state = round.State();
        if (!OpenDialog(state).empty())
            return OpenDialog(state);
        const std::string click = NextClick(state);
        if (click.empty() || !Has(state, "\"phase\": \"playing\""))
            return "";
        round.Do(click);
    }
    round.Do("settle 3000");
    return OpenDialog(round.State());
}

struct TTeachCase
{
    std::string options;
    std::vector<std::string> opened; // at the start of play, in order
    std::string firstCard;           // the dialog the first cards played open
};

// The data folder as links, with achievements.xml replaced: only the folders on its path are made.
void MirrorWithAchievements(const fs::path& source, const fs::path& target, const fs::path& relative,
                            const std::string& text)
{
    fs::create_directories(target);
    const std::string first = relative.begin()->string();
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
    {
        const std::string name = entry.path().filename().string();
        if (name != first)
            fs::create_symlink(entry.path(), target / name);
        else if (std::next(relative.begin()) == relative.end())
            TTempFolder::WriteFile((target / name).string(), text);
        else
            MirrorWithAchievements(entry.path(), target / name, relative.lexically_relative(first), text);
    }
}
} // namespace

// With the tutorial on, round 1 of a state opens the objective box and then page 0, each closed by its button,
// and play goes on; quick play opens its own page; the first card played opens page 12 in the campaign. Without
// the tutorial nothing opens.
TEST(TeachPlay, PagesAndTheObjectiveOpenAtTheirMomentsOnlyWithTheTutorial)
{
    const std::vector<TTeachCase> cases{
        {"--play tennessee-1 --tutorial", {"objective", "page 0"}, "page 12"},
        {"--play tennessee-2 --tutorial", {"page 0"}, "page 12"},
        {"--quick 1 --tutorial", {"page 17"}, ""},
        {"--play tennessee-1", {}, ""},
        {"--quick 3", {}, ""},
    };
    for (const TTeachCase& test : cases)
    {
        TTempFolder folder;
        TTeachRound round(folder, test.options + " --seed 5");
        EXPECT_EQ(CloseDialogs(round), test.opened) << test.options;
        const std::string playing = round.State();
        EXPECT_TRUE(Has(playing, "\"phase\": \"playing\"")) << test.options << ": " << playing;
        EXPECT_TRUE(Has(playing, "\"canClick\": true")) << test.options;
        EXPECT_TRUE(Has(playing, "\"tutorial\": null, \"objective\": null")) << test.options;
        EXPECT_EQ(PlayUntilDialog(round, 12), test.firstCard) << test.options;
        if (!test.firstCard.empty())
        {
            EXPECT_EQ(CloseDialogs(round), std::vector<std::string>{test.firstCard}) << test.options;
            EXPECT_TRUE(Has(round.State(), "\"phase\": \"playing\"")) << test.options;
        }
        EXPECT_EQ(round.Quit(), 0) << test.options;
    }
}

// Achievements earned by play are listed in the state as they come; a throw-away player saves no profile.
TEST(TeachPlay, AchievementsEarnedInPlayAreListed)
{
    TTempFolder folder;
    MirrorWithAchievements(fs::path(SAUCELARK_DATA_DIR), folder.Root() + "data/data", "xml/game/achievements.xml",
                           R"(<achievements>
      <achievement id="15" action="GET" what="CASH_ROUND" amount="10"
                   titleKey="ACH_CASH_ROUND" textKey="ACH_CASH_ROUND_TEXT"/>
      <achievement id="0" action="PERFORM" what="COMBO" amount="1"
                   titleKey="ACH_COMBO_10" textKey="ACH_COMBO_10_TEXT"/>
      <achievement id="1" action="PERFORM" what="COMBO" amount="20"
                   titleKey="ACH_COMBO_20" textKey="ACH_COMBO_20_TEXT"/>
    </achievements>)");
    TTeachRound round(folder, "--play tennessee-1 --seed 5 --data '" + folder.Root() + "data'");
    round.Do("settle 3000");
    EXPECT_TRUE(Has(round.State(), "\"achievementsEarned\": []"));
    std::string state = round.State();
    for (int move = 0; move < 12 && Has(state, "\"achievementsEarned\": []"); ++move)
    {
        round.Do(NextClick(state));
        round.Do("settle 3000");
        state = round.State();
    }
    // The first card played: a run of one and ten points, two achievements in the order of the list.
    EXPECT_TRUE(Has(state, "\"achievementsEarned\": [15,0]")) << state;
    EXPECT_TRUE(Has(state, "\"run\": 1,")) << state;
    EXPECT_EQ(round.Quit(), 0);
    EXPECT_FALSE(fs::exists(folder.Root() + "home/profiles") && !fs::is_empty(folder.Root() + "home/profiles"));
}

// A new player's first campaign round, reached through the title screen and the map: the objective box and page 0
// open, and an achievement earned by the first card is written to the player's profile at once, together with
// the pages seen so far.
TEST(TeachPlay, APlayersFirstRoundTeachesAndSavesWhatItEarned)
{
    TTempFolder folder;
    MirrorWithAchievements(fs::path(SAUCELARK_DATA_DIR), folder.Root() + "data/data", "xml/game/achievements.xml",
                           R"(<achievements>
      <achievement id="15" action="GET" what="CASH_ROUND" amount="10"
                   titleKey="ACH_CASH_ROUND" textKey="ACH_CASH_ROUND_TEXT"/>
    </achievements>)");
    TTeachRound round(folder, "--data '" + folder.Root() + "data'");
    // Past the intro, a name for the new player, Normal, the guide's greeting on the map, then Tennessee: unlock it
    // and choose round 1.
    for (const char* command : {"at 300", "key Return", "at 505", "type A", "at 510", "type n", "at 515", "type n",
                                "at 525", "key Return", "at 800", "press play", "at 950", "press normal", "at 1200",
                                "settle 3000", "press ok", "settle 3000", "at 2250"})
        round.Do(command);
    const std::string map = round.State();
    std::smatch marker;
    ASSERT_TRUE(std::regex_search(map, marker, std::regex("1\\|Tennessee\\|canunlock\\|(-?[0-9]+)\\|(-?[0-9]+)")))
        << map;
    const std::string at = marker[1].str() + " " + marker[2].str();
    for (const std::string& command : {"move " + at, std::string("at 2270"), "click " + at, std::string("at 2350"),
                                       std::string("click 392 514"), std::string("at 2430"),
                                       std::string("click 352 389")})
        round.Do(command);
    EXPECT_EQ(CloseDialogs(round), (std::vector<std::string>{"objective", "page 0"}));
    EXPECT_EQ(PlayUntilDialog(round, 12), "page 12");
    EXPECT_TRUE(Has(round.State(), "\"achievementsEarned\": [15]"));
    EXPECT_EQ(round.Quit(), 0);

    TCampaignWorld world;
    fs::copy_file(folder.Root() + "home/profiles/Ann.dat", world.ProfileFile("Ann"));
    auto profile = world.NewProfile("Ann");
    ASSERT_TRUE(profile->Load().Ok());
    EXPECT_EQ(profile->HintsShown[0], 1);
    EXPECT_EQ(world.player.SaveData.achievementsLocked[15], 0);
    EXPECT_EQ(world.player.SaveData.achievementsLocked[0], 1);
}

// The bot closes every page and the objective box as a player would, the auto-finish page over the round's end
// too, so its rounds with the tutorial on end as they do without it.
TEST(TeachPlay, TheBotClosesEveryDialogAndFinishesItsRounds)
{
    TTempFolder folder;
    const std::string command = std::string("'") + SAUCELARK_EXE + "' --headless --fixed-ticks 20 --home '" +
                                folder.Root() + "home' --max-ticks 100000 --play tennessee-1 --tutorial --bot 2 " +
                                "--seed 11 > '" + folder.Root() + "out.txt' 2> '" + folder.Root() + "err.txt'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TTempFolder::Read(folder.Root() + "err.txt");
    const std::string out = TTempFolder::Read(folder.Root() + "out.txt");
    EXPECT_NE(out.find("round=1 level=tennessee-1"), std::string::npos) << out;
    // The results lead on to the next round after a win, or deal the same one again.
    EXPECT_NE(out.find("round=2 level=tennessee-"), std::string::npos) << out;
}
