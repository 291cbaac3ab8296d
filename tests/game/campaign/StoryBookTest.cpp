/*
 * Checks the story chapters and the recipes, both read from XML, first with small fixtures and
 * then with the shipped content. The chapter to show follows from the number of completed states,
 * the round and the mini-game, with 0 meaning none. Missing chapters come back empty and an empty
 * recipe list yields no pick, so neither case is an error; a wrong root element or a missing file
 * is. The content tests tie recipes.xml to levels.xml by comparing the order of their states.
 */
#include "framework/core/Random.h"
#include "framework/core/XmlDocument.h"
#include "game/campaign/StoryBook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string Content = std::string(SAUCELARK_SOURCE_DIR) + "/content/data/";

// On failure it records the error and returns an empty book, so the calling test goes on and its
// own checks fail instead of reading a value that isn't there.
TStoryBook ReadStory(const std::string& text)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(text, "fixture");
    EXPECT_TRUE(document.Ok());
    TResult<TStoryBook> book = TStoryBook::Read(document->Root());
    EXPECT_TRUE(book.Ok()) << book.Error();
    return book.Ok() ? *book : TStoryBook{};
}

TRecipeBook ReadRecipes(const std::string& text)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(text, "fixture");
    EXPECT_TRUE(document.Ok());
    TResult<TRecipeBook> book = TRecipeBook::Read(document->Root());
    EXPECT_TRUE(book.Ok()) << book.Error();
    return book.Ok() ? *book : TRecipeBook{};
}
} // namespace

TEST(StoryBook, ChaptersOpenAtTheirMilestonesOnRoundOneOutsideMiniGames)
{
    struct Case
    {
        int completeStates, round, miniGame, chapter;
    };
    // Chapters 1 to 11 open at 1, 4, 8, 12, 16, 21, 25, 30, 35, 40 and 44 completed states. Counts
    // in between give 0, and so does a milestone on a later round or inside a mini-game, as with
    // 44 states on round 10.
    const std::vector<Case> cases = {
        {0, 1, 0, 0},   {1, 1, 0, 1},   {1, 2, 0, 0},  {2, 1, 0, 0},   {4, 1, 0, 2},   {8, 1, 0, 3},
        {12, 1, 0, 4},  {16, 1, 0, 5},  {21, 1, 0, 6}, {22, 1, 0, 0},  {25, 1, 0, 7},  {30, 1, 0, 8},
        {35, 1, 0, 9},  {40, 1, 0, 10}, {44, 1, 0, 11}, {44, 10, 0, 0}, {45, 1, 0, 0},  {48, 1, 0, 0},
        {21, 1, 1, 0},  {1, 1, 3, 0},   {-1, 1, 0, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(TStoryBook::ChapterToShow(test.completeStates, test.round, test.miniGame), test.chapter)
            << test.completeStates << " states, round " << test.round << ", mini-game " << test.miniGame;
}

TEST(StoryBook, ReadsStagesAndGivesAnEmptyChapterForAMissingId)
{
    // The root may be written Story or story, but the stage elements must match in case. Spaces
    // around the text are trimmed, and a missing attribute becomes an empty string.
    const TStoryBook book = ReadStory(R"(<Story><stages>
        <stage id="1" file="one.ogg" image="one.png">  Off we go.  </stage>
        <stage id="2">Quiet chapter.</stage>
        <Stage id="3">wrong case, skipped</Stage>
      </stages><other><stage id="4">not in stages</stage></other></Story>)");
    EXPECT_EQ(book.Count(), 2u);
    EXPECT_EQ(book.Chapter(1).text, "Off we go.");
    EXPECT_EQ(book.Chapter(1).file, "one.ogg");
    EXPECT_EQ(book.Chapter(1).image, "one.png");
    EXPECT_EQ(book.Chapter(2).file, "");
    EXPECT_EQ(book.Chapter(2).image, "");
    for (int missing : {3, 4, 11})
    {
        EXPECT_EQ(book.Chapter(missing).text, "") << missing;
        EXPECT_EQ(book.Chapter(missing).file, "") << missing;
    }
}

TEST(StoryBook, WrongRootsAndMissingFilesAreFailures)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse("<recipes/>", "fixture");
    ASSERT_TRUE(document.Ok());
    // Each reader is given the other one's root element, so well-formed XML alone is not enough.
    EXPECT_EQ(TStoryBook::Read(document->Root()).Error(), "Not a story file!");
    TResult<TXmlDocument> story = TXmlDocument::Parse("<story/>", "fixture");
    EXPECT_EQ(TRecipeBook::Read(story->Root()).Error(), "Not a recipes file!");
    EXPECT_EQ(TStoryBook::Load("/nonexistent/storyText.xml").Error(), "Can not load file: /nonexistent/storyText.xml");
    EXPECT_EQ(TRecipeBook::Load("/nonexistent/recipes.xml").Error(), "Can not load file: /nonexistent/recipes.xml");
}

TEST(RecipeBook, PicksEveryRecipeInKeyOrderAndNoneFromAnEmptyList)
{
    const TRecipeBook book = ReadRecipes(R"(<recipes>
        <recipe><name id="RECIPE_B"/><foods><food id="FOOD_1"/><food id="FOOD_2"/></foods></recipe>
        <recipe><name id="RECIPE_A"/><foods><food id="FOOD_3"/></foods></recipe>
        <recipe><foods><food id="FOOD_4"/></foods></recipe>
      </recipes>)");
    // The third recipe has no name and is left out.
    ASSERT_EQ(book.Recipes().size(), 2u);
    EXPECT_EQ(book.Ingredients("RECIPE_B"), (std::vector<std::string>{"FOOD_1", "FOOD_2"}));
    EXPECT_TRUE(book.Ingredients("RECIPE_C").empty());
    TRandom random(7);
    std::map<std::string, int> picks;
    // An even choice gives about 200 picks each, so the limit of 120 leaves ample room for chance.
    // A failed pick would be counted as "none" and make a third entry in the map.
    for (int i = 0; i < 400; ++i)
        ++picks[book.Pick(random).value_or("none")];
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_GT(picks["RECIPE_A"], 120);
    EXPECT_GT(picks["RECIPE_B"], 120);

    const TRecipeBook empty = ReadRecipes("<recipes/>");
    EXPECT_FALSE(empty.Pick(random).has_value());
}

TEST(StoryBook, TheShippedStoryHasElevenChaptersWithNarrationAndAPhotoEach)
{
    TResult<TStoryBook> book = TStoryBook::Load(Content + "text/storyText.xml");
    ASSERT_TRUE(book.Ok()) << book.Error();
    EXPECT_EQ(book->Count(), 11u);
    for (int chapter = 1; chapter <= TStoryBook::ChapterCount; ++chapter)
    {
        // The size is in bytes and only guards against empty or cut-off chapters.
        EXPECT_GT(book->Chapter(chapter).text.size(), 200u) << chapter;
        EXPECT_EQ(book->Chapter(chapter).file, "chapter" + std::to_string(chapter) + ".ogg");
        EXPECT_EQ(book->Chapter(chapter).image, "chapter" + std::to_string(chapter) + ".png");
    }
}

TEST(RecipeBook, TheShippedListHasOneDishPerStateInTheStatesOrder)
{
    // The states in campaign order, from levels.xml.
    std::ifstream levels(Content + "text/levels.xml");
    std::stringstream levelText;
    levelText << levels.rdbuf();
    std::vector<std::string> states;
    // The match iterators point into this string and use the expression below, so both are named
    // variables that outlive the loop.
    const std::string text = levelText.str();
    const std::regex fileName("filename=\"([a-z]+)\"");
    // Group 1 is the name between the quotes, made of lower-case letters only.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), fileName); it != std::sregex_iterator(); ++it)
        states.push_back((*it)[1]);
    // An unreadable levels.xml gives an empty text and no states, which stops the test here.
    ASSERT_EQ(states.size(), 48u);

    TResult<TXmlDocument> document = TXmlDocument::Load(Content + "xml/game/recipes.xml");
    ASSERT_TRUE(document.Ok());
    std::vector<std::string> order;
    // The order is taken from the document itself, because the recipe book is looked up by key and
    // does not show the state attribute.
    for (const TXmlElement& recipe : document->Root().Children())
        order.push_back(recipe.Attribute("state"));
    EXPECT_EQ(order, states);

    TResult<TRecipeBook> book = TRecipeBook::Read(document->Root());
    ASSERT_TRUE(book.Ok());
    // A recipe without a name would be dropped while reading and lower this count.
    EXPECT_EQ(book->Recipes().size(), 48u);
    for (const auto& [key, ingredients] : book->Recipes())
    {
        EXPECT_GE(ingredients.size(), 3u) << key;
        EXPECT_LE(ingredients.size(), 6u) << key;
    }
}
