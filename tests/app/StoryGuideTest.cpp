#include "app/LiveGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
std::string Field(const std::string& state, const std::string& key)
{
    const std::regex pattern("\"" + key + "\": \"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(state, match, pattern) ? match[1].str() : std::string();
}

// The object written under "key": {...} (no nested objects in the parts read here), or "" when it is null.
std::string Object(const std::string& state, const std::string& key)
{
    const size_t start = state.find("\"" + key + "\": {");
    if (start == std::string::npos)
        return {};
    return state.substr(start, state.find('}', start) - start);
}

// A live headless game with a state file of its own.
class TRun
{
public:
    explicit TRun(const std::string& options) : game(folder, options) {}
    std::string State()
    {
        game.Send("state " + folder.Root() + "state.json");
        return TTempFolder::Read(folder.Root() + "state.json");
    }
    long long Do(const std::string& command) { return game.Do(command); }
    // A screenshot of the frame drawn now, kept in the test's folder.
    std::string Screenshot(const std::string& name)
    {
        const long long tick = game.Do("screenshot " + folder.Root() + name);
        game.Do("at " + std::to_string(tick + 8));
        return folder.Root() + name;
    }
    int Quit() { return game.Quit(); }

private:
    TTempFolder folder;
    TLiveGame game;
};
} // namespace

// A player who has just completed the first state starts round 1 of the next one: chapter 1 opens over the table
// with a recipe before the intro, the table waits, and OK closes it and lets the round begin.
TEST(StoryInPlay, TheFirstStateCompleteOpensChapterOneBeforeTheNextStatesFirstRound)
{
    TRun run("--play kentucky-1 --complete 1 --seed 4");
    run.Do("settle 3000");
    const std::string open = run.State();
    EXPECT_EQ(Field(open, "phase"), "story") << open;
    const std::string story = Object(open, "story");
    ASSERT_FALSE(story.empty()) << open;
    EXPECT_NE(story.find("\"storyChapter\": 1"), std::string::npos) << story;
    EXPECT_TRUE(std::regex_search(story, std::regex("\"storyRecipe\": \"RECIPE_[A-Z_]+\""))) << story;
    EXPECT_TRUE(std::regex_search(story, std::regex("\"storyIngredients\": \\[\"[A-Z_]+\""))) << story;
    EXPECT_NE(story.find("\"photo\": true"), std::string::npos) << story;
    EXPECT_NE(open.find("\"canClick\": false"), std::string::npos) << "the table waits";
    EXPECT_NE(open.find("\"id\": \"ok\""), std::string::npos) << open;
    EXPECT_NE(story.find("\"buttons\": [\"ok\"]"), std::string::npos) << story;
    run.Do("at " + std::to_string(run.Do("at 0") + 300)); // the photo lands, the lines fade in
    run.Screenshot("chapter1.png");

    run.Do("press ok");
    run.Do("settle 3000");
    const std::string playing = run.State();
    EXPECT_EQ(Object(playing, "story"), "") << playing;
    EXPECT_NE(playing.find("\"story\": null"), std::string::npos);
    EXPECT_EQ(Field(playing, "phase"), "playing") << playing;
    EXPECT_EQ(Field(playing, "level"), "kentucky-1");
    EXPECT_EQ(run.Quit(), 0);
}

// The same player's second round, and a count of complete states that is no milestone, start straight away.
TEST(StoryInPlay, NoChapterOnALaterRoundOrBetweenMilestones)
{
    for (const char* options : {"--play kentucky-2 --complete 1", "--play georgia-1 --complete 2 --states 3",
                                "--play kentucky-1"})
    {
        TRun run(std::string(options) + " --seed 4");
        run.Do("settle 3000");
        const std::string state = run.State();
        EXPECT_EQ(Field(state, "phase"), "playing") << options << "\n" << state;
        EXPECT_NE(state.find("\"story\": null"), std::string::npos) << options;
        EXPECT_EQ(run.Quit(), 0);
    }
}

// A fresh player's map: Hank comes up and says his first line in a bubble, the map waits without its buttons,
// and once the bubble is closed and he has gone, the first state can be unlocked.
TEST(MapGuide, AFreshPlayerIsGreetedAndThenUnlocksTheFirstState)
{
    TRun run("--screen map --seed 4");
    run.Do("settle 3000");
    const std::string greeting = run.State();
    const std::string guide = Object(greeting, "map.guide");
    ASSERT_FALSE(guide.empty()) << greeting;
    EXPECT_NE(guide.find("\"sequence\": 1"), std::string::npos) << guide;
    EXPECT_EQ(Field(guide, "stage"), "speaking");
    EXPECT_NE(Field(guide, "text").find("Hank"), std::string::npos) << guide;
    // Only the bubble's button while he speaks: the map's own are hidden.
    EXPECT_NE(greeting.find("{\"id\": \"ok\""), std::string::npos) << greeting;
    EXPECT_EQ(greeting.find("{\"id\": \"back\""), std::string::npos) << greeting;
    run.Screenshot("guide.png");

    run.Do("press ok");
    run.Do("settle 3000");
    const std::string gone = run.State();
    EXPECT_EQ(Field(Object(gone, "map.guide"), "stage"), "finished") << gone;
    EXPECT_NE(gone.find("{\"id\": \"back\""), std::string::npos) << gone;
    // Tennessee's marker, then UNLOCK (the button's middle in unlockDialog.xml).
    std::smatch tennessee;
    const std::string markers = Field(gone, "map.markers");
    ASSERT_TRUE(std::regex_search(markers, tennessee, std::regex("(^|;)1\\|[^|]*\\|[^|]*\\|(-?[0-9]+)\\|(-?[0-9]+)")));
    for (const std::string& place : {tennessee[2].str() + " " + tennessee[3].str(), std::string("392 514")})
    {
        run.Do("move " + place);
        run.Do("at " + std::to_string(run.Do("at 0") + 20));
        run.Do("click " + place);
        run.Do("at " + std::to_string(run.Do("at 0") + 80));
    }
    const std::string unlocked = run.State();
    EXPECT_EQ(Field(unlocked, "map.unlocked"), "1") << unlocked;
    EXPECT_EQ(Field(unlocked, "map.panel"), "round 1");
    EXPECT_EQ(run.Quit(), 0);
}

// The second line greets a player whose first state is complete and who can afford the next; others see no guide.
TEST(MapGuide, TheSecondLineAfterTheFirstStateAndNoneOtherwise)
{
    struct Case
    {
        const char* options;
        const char* guide; // the sequence, or "" for none
    };
    for (const Case& test : {Case{"--complete 1", "2"}, Case{"--states 1", ""}, Case{"--complete 1 --states 2", ""},
                             Case{"--complete 2", ""}})
    {
        TRun run(std::string("--screen map ") + test.options);
        run.Do("settle 3000");
        const std::string state = run.State();
        const std::string guide = Object(state, "map.guide");
        if (*test.guide == '\0')
            EXPECT_NE(state.find("\"map.guide\": null"), std::string::npos) << test.options << "\n" << state;
        else
        {
            EXPECT_NE(guide.find(std::string("\"sequence\": ") + test.guide), std::string::npos) << test.options;
            EXPECT_EQ(Field(guide, "stage"), "speaking") << test.options;
        }
        EXPECT_EQ(run.Quit(), 0);
    }
}
