#include "framework/core/KeyTables.h"
#include "framework/core/Random.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Label.h"
#include "framework/widgets/WidgetWorld.h"
#include "game/campaign/StoryBook.h"
#include "game/campaign/StoryDialog.h"

#include <gtest/gtest.h>

namespace
{
template <typename TBook>
TBook Read(const std::string& xml)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(xml, "fixture");
    return *TBook::Read(document->Root());
}

void Texts()
{
    Game->GeneralText->Insert("STORY_CHAPTER", "Chapter @1");
    Game->GeneralText->Insert("STORY_RECIPE", "Recipe of the road");
    Game->GeneralText->Insert("RECIPE_MAINE", "Blueberry Muffins");
    Game->GeneralText->Insert("FOOD_BLUEBERRIES", "Blueberries");
    Game->GeneralText->Insert("FOOD_FLOUR", "Flour");
}
} // namespace

TEST(StoryPage, LinesFadeInOneAfterAnotherAndAKeyShowsThemAll)
{
    TStoryPage page;
    page.SetLines({"one", "two", "three"});
    EXPECT_EQ(page.textAlpha, (std::vector<float>{1, 0, 0}));
    page.Update(1);
    EXPECT_GT(page.textAlpha[1], 0);
    EXPECT_EQ(page.textAlpha[2], 0); // waits for the line before it to pass 0.2
    for (int tick = 0; tick < 140; ++tick)
        page.Update(1);
    EXPECT_GT(page.textAlpha[2], 0);
    EXPECT_FALSE(page.AllShown());
    page.ShowAll();
    EXPECT_TRUE(page.AllShown());
}

TEST(StoryDialog, ShowsTheChapterWithItsRecipeAndAMissingChapterEmpty)
{
    TWidgetWorld world;
    Texts();
    const auto story = Read<TStoryBook>(R"(<story><stages><stage id="1">Off we go.
Second line.</stage></stages></story>)");
    const auto recipes = Read<TRecipeBook>(R"(<recipes><recipe><name id="RECIPE_MAINE"/>
        <foods><food id="FOOD_BLUEBERRIES"/><food id="FOOD_FLOUR"/></foods></recipe></recipes>)");
    TRandom random(3);
    auto dialog = TStoryDialog::Create(1, story, recipes, random, *Game->GeneralText);
    EXPECT_EQ(dialog->TextHeader->Text, "Chapter 1");
    EXPECT_EQ(dialog->page.recipeKey, "RECIPE_MAINE");
    EXPECT_EQ(dialog->page.text.size(), 2u);
    EXPECT_NE(dialog->Caption->Text.find("Blueberry Muffins"), std::string::npos);
    EXPECT_NE(dialog->Caption->Text.find("Flour"), std::string::npos);
    TStateWriter state;
    dialog->page.DescribeState(state);
    EXPECT_NE(state.Json().find("\"storyRecipe\": \"RECIPE_MAINE\""), std::string::npos) << state.Json();

    // A chapter the file lacks, and no recipes: an empty page without a recipe.
    const auto none = Read<TRecipeBook>("<recipes/>");
    auto empty = TStoryDialog::Create(7, story, none, random, *Game->GeneralText);
    EXPECT_TRUE(empty->page.text.empty());
    EXPECT_TRUE(empty->page.recipeKey.empty());
    EXPECT_EQ(empty->Caption->Text.find("Recipe"), std::string::npos);

    // Space first shows every line; Escape then closes.
    dialog->Start();
    int result = 0;
    bool shownBeforeClose = false;
    for (int tick = 0; tick < 600 && result == 0; ++tick)
    {
        if (tick == 100)
            world.PressKey(Key::Space);
        if (tick == 101)
            shownBeforeClose = dialog->page.AllShown();
        if (tick > 120 && tick % 20 == 0)
            world.PressKey(Key::Escape);
        result = dialog->Manage();
        world.Tick();
    }
    EXPECT_TRUE(shownBeforeClose);
    EXPECT_EQ(result, 1);
}
