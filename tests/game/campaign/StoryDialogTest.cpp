/*
 * Checks the story dialog from the fading lines of one page to the whole book with its buttons. A
 * widget world supplies the folder, the pictures and the input, and the fonts and texts are put
 * into the global Game before a dialog is created. A test then starts the dialog and alternates
 * Manage and Tick, with Manage giving 0 while the book stays open. Two tests use small fixtures,
 * and one measures the shipped chapters and recipes against the space on the page.
 */
#include "framework/core/KeyTables.h"
#include "framework/core/Random.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Label.h"
#include "framework/widgets/WidgetWorld.h"
#include "game/campaign/StoryBook.h"
#include "game/campaign/StoryDialog.h"

#include "framework/resources/Font.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// A file that can't be opened gives an empty string here, so the failure shows up later where the
// text is used.
std::string Shipped(const std::string& relative)
{
    std::ifstream file(std::string(SAUCELARK_DATA_DIR) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The book's layout and menu as the game ships them, a stand-in book picture and the page-turn buttons.
void Book(TWidgetWorld& world)
{
    world.folder.Write("data/xml/layouts/storyLayout.xml", Shipped("xml/layouts/storyLayout.xml"));
    world.MenuFile("storyMenu.xml", Shipped("xml/menus/storyMenu.xml"));
    world.Picture("images/gui/book", 880, 580);
    // The page-turn buttons need two pictures each, the second with the suffix MO, all 52 pixels
    // square.
    for (const char* name : {"mapLEFT", "mapLEFTMO", "mapRIGHT", "mapRIGHTMO"})
        world.Picture(std::string("menus/") + name, 52, 52);
}

// The game's own font at the sizes the layout names.
void BookFonts()
{
    // The fonts are stored under these names because the layout and the tests look them up by
    // name. The world has to be built first, since this writes to Game.
    for (const auto& [name, size] : {std::pair{"MAINBUTTONFONT", 26}, std::pair{"STORYFONT", 22}})
    {
        auto loaded = TImageFont::Load(std::string(SAUCELARK_DATA_DIR) + "/fonts/gamefont.otf", size,
                                       TFontSmoothing::On);
        // ASSERT leaves only this helper and not the test that called it, so a failed font is
        // missing from the table afterwards.
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        auto font = std::make_shared<TFont>();
        font->Name = name;
        font->ImageFont = loaded.Value();
        Game->NamedFonts[name] = font;
    }
}

// Hidden buttons are not in the list, so comparing it also shows which buttons are visible. The
// ids come out in lower case, while FindButton is called with OK or RIGHT.
std::vector<std::string> ButtonIds(const TStoryDialog& dialog)
{
    std::vector<TButtonSpot> spots;
    dialog.Menu->ListButtons(spots);
    std::vector<std::string> ids;
    for (const TButtonSpot& spot : spots)
        ids.push_back(spot.id);
    return ids;
}
// Neither result is checked, so the XML has to parse and have the root element that TBook expects.
template <typename TBook>
TBook Read(const std::string& xml)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(xml, "fixture");
    return *TBook::Read(document->Root());
}

void Texts()
{
    // The chapter number takes the place of @1, which gives "Chapter 1" in the header.
    Game->GeneralText->Insert("STORY_CHAPTER", "Chapter @1");
    Game->GeneralText->Insert("RECIPE_MAINE", "Blueberry Muffins");
    Game->GeneralText->Insert("FOOD_BLUEBERRIES", "Blueberries");
    Game->GeneralText->Insert("FOOD_FLOUR", "Flour");
}
} // namespace

TEST(StoryPage, LinesFadeInOneAfterAnotherAndAKeyShowsThemAll)
{
    TStoryPage page;
    page.SetLines({"one", "two", "three"});
    // The first line is fully visible at once; only the later ones fade in.
    EXPECT_EQ(page.textAlpha, (std::vector<float>{1, 0, 0}));
    page.Update(1);
    EXPECT_GT(page.textAlpha[1], 0);
    EXPECT_EQ(page.textAlpha[2], 0); // waits for the line before it to pass 0.2
    // After 141 updates in all, the third line has begun to show but the page isn't finished,
    // which leaves something for ShowAll to do.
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
    Book(world);
    Texts();
    // The line break inside the stage text is kept and splits the chapter into two lines.
    const auto story = Read<TStoryBook>(R"(<story><stages><stage id="1">Off we go.
Second line.</stage></stages></story>)");
    const auto recipes = Read<TRecipeBook>(R"(<recipes><recipe><name id="RECIPE_MAINE"/>
        <foods><food id="FOOD_BLUEBERRIES"/><food id="FOOD_FLOUR"/></foods></recipe></recipes>)");
    // With a single recipe in the book the random pick can only give RECIPE_MAINE, whatever the
    // seed.
    TRandom random(3);
    auto dialog = TStoryDialog::Create(1, story, recipes, random, *Game->GeneralText);
    EXPECT_EQ(dialog->TextHeader->Text, "Chapter 1");
    EXPECT_EQ(dialog->page.recipeKey, "RECIPE_MAINE");
    EXPECT_EQ(dialog->page.text.size(), 2u);
    EXPECT_EQ(dialog->page.ingredients, (std::vector<std::string>{"FOOD_BLUEBERRIES", "FOOD_FLOUR"}));
    TStateWriter state;
    dialog->page.DescribeState(state);
    EXPECT_NE(state.Json().find("\"storyRecipe\": \"RECIPE_MAINE\""), std::string::npos) << state.Json();

    // A chapter the file lacks, and no recipes: an empty page without a recipe.
    const auto none = Read<TRecipeBook>("<recipes/>");
    auto empty = TStoryDialog::Create(7, story, none, random, *Game->GeneralText);
    EXPECT_TRUE(empty->page.text.empty());
    EXPECT_TRUE(empty->page.recipeKey.empty());

    // Space first shows every line; Escape then closes.
    dialog->Start();
    int result = 0;
    bool shownBeforeClose = false;
    // The loop ends as soon as Manage returns something other than 0, and 600 ticks is the limit
    // if the book never closes.
    for (int tick = 0; tick < 600 && result == 0; ++tick)
    {
        if (tick == 100)
            world.PressKey(Key::Space);
        // Read before this tick's Manage, so it shows the effect of the Space pressed one tick
        // earlier.
        if (tick == 101)
            shownBeforeClose = dialog->page.AllShown();
        // Escape is first pressed at tick 140 and again every 20 ticks until the book closes.
        if (tick > 120 && tick % 20 == 0)
            world.PressKey(Key::Escape);
        result = dialog->Manage();
        world.Tick();
    }
    EXPECT_TRUE(shownBeforeClose);
    EXPECT_EQ(result, 1);
}

// In the game's font every shipped chapter fits on the story page, so the page-turn buttons stay hidden; the
// lines stay inside the page, and each recipe's name and ingredients fit on the card of the recipe page.
TEST(StoryDialog, EveryShippedChapterAndRecipeFitsInTheBook)
{
    // The order matters: the world first, then layout, fonts and the real texts, since the dialogs
    // and the width checks below depend on them.
    TWidgetWorld world;
    Book(world);
    BookFonts();
    auto document = TXmlDocument::Parse(Shipped("text/generalText.xml"), "generalText.xml");
    ASSERT_TRUE(document);
    auto texts = ReadTextTable(*document);
    ASSERT_TRUE(texts) << texts.Error();
    *Game->GeneralText = std::move(*texts);
    auto storyDocument = TXmlDocument::Parse(Shipped("text/storyText.xml"), "storyText.xml");
    auto recipeDocument = TXmlDocument::Parse(Shipped("xml/game/recipes.xml"), "recipes.xml");
    ASSERT_TRUE(storyDocument && recipeDocument);
    const auto story = *TStoryBook::Read(storyDocument->Root());
    const auto recipes = *TRecipeBook::Read(recipeDocument->Root());
    TRandom random(1);
    for (int chapter = 1; chapter <= 11; ++chapter)
    {
        auto dialog = TStoryDialog::Create(chapter, story, recipes, random, *Game->GeneralText);
        dialog->Start();
        // Guards the checks below, which would pass easily on an empty or nearly empty page.
        ASSERT_GT(dialog->page.text.size(), 3u) << chapter;
        EXPECT_EQ(dialog->Leaves(), 1) << chapter;
        EXPECT_EQ(ButtonIds(*dialog), std::vector<std::string>{"ok"}) << chapter;
        const float textTop = dialog->LabelY("TEXT");
        // The bottom edge of the last line, from the top of the text plus one line height for each
        // line.
        const float lastBottom = textTop + dialog->LineHeight() * static_cast<float>(dialog->page.text.size());
        // TextBottom is measured from the top of the dialog, so the dialog's own y is added to
        // compare screen positions.
        EXPECT_LE(lastBottom, static_cast<float>(dialog->y + TStoryDialog::TextBottom)) << chapter;
        const auto ok = dialog->Menu->FindButton("OK");
        // The OK button may touch the last line but not overlap it.
        EXPECT_GE(ok->y, lastBottom) << chapter;
        const float textLeft = dialog->LabelX("TEXT");
        const auto font = Game->NamedFonts["STORYFONT"]->ImageFont;
        // A margin of 40 pixels stays free at the right edge of the dialog.
        for (const std::string& line : dialog->page.text)
            EXPECT_LE(textLeft + font->TextWidth(line), static_cast<float>(dialog->x + dialog->w - 40)) << line;
    }
    // The card holds six ruled lines (the name and five ingredients) and is 320 px wide right of the name's start.
    const float cardRight = 320;
    // Every recipe is measured, not just the ones the random picks above happened to show.
    for (const auto& [key, ingredients] : recipes.Recipes())
    {
        EXPECT_LE(Game->NamedFonts["STORYFONT"]->ImageFont->TextWidth(Game->GeneralText->Find(key)), cardRight)
            << key;
        // The ingredients are stacked at a fixed step, so their number alone decides whether they
        // fit in the height.
        EXPECT_LE(TStoryDialog::IngredientStep * static_cast<float>(ingredients.size()), 178.0f) << key;
        // Ingredients are indented, so they have less of the card's width than the recipe's name.
        for (const std::string& food : ingredients)
            EXPECT_LE(TStoryDialog::IngredientIndent +
                          Game->NamedFonts["STORYFONT"]->ImageFont->TextWidth(Game->GeneralText->Find(food)),
                      cardRight)
                << food;
    }
}

// A chapter longer than the page turns over: RIGHT shows on the first leaf, LEFT on the last, each turns the
// page, and a click on them does not count as hurrying the lines.
TEST(StoryDialog, ALongChapterTurnsOverWithLeftAndRight)
{
    TWidgetWorld world;
    Book(world);
    BookFonts();
    Texts();
    std::string longText;
    // Thirty numbered lines. If each stays on one line, three leaves mean 10 to 14 lines on a
    // leaf, as 15 would need only two.
    for (int line = 0; line < 30; ++line)
        longText += "Line " + std::to_string(line) + " of a chapter that goes on and on.\n";
    const auto story = Read<TStoryBook>("<story><stages><stage id=\"2\">" + longText + "</stage></stages></story>");
    const auto recipes = Read<TRecipeBook>("<recipes/>");
    TRandom random(1);
    auto dialog = TStoryDialog::Create(2, story, recipes, random, *Game->GeneralText);
    dialog->Start();
    ASSERT_EQ(dialog->Leaves(), 3) << dialog->LinesPerLeaf();
    // The clicks below wait until the opening transition is over, with a limit of 400 ticks.
    for (int tick = 0; tick < 400 && dialog->Transitioning; ++tick) // opened
    {
        dialog->Manage();
        world.Tick();
    }
    EXPECT_EQ(ButtonIds(*dialog), (std::vector<std::string>{"ok", "right"}));
    // Clicks a button as a player would and checks that the book stays open. The button is looked
    // up anew on each call, and the point 10 pixels inside its corner lies well within the 52
    // pixel picture.
    auto press = [&](const char* id) {
        const auto button = dialog->Menu->FindButton(id);
        const int atX = static_cast<int>(button->x) + 10;
        const int atY = static_cast<int>(button->y) + 10;
        world.MoveMouse(atX, atY);
        // The pointer rests on the button for a few ticks before the click, so the menu has seen
        // it there.
        for (int tick = 0; tick < 5; ++tick)
        {
            dialog->Manage();
            world.Tick();
        }
        world.Click(atX, atY);
        // Thirty ticks give the click time to take effect; a result other than 0 would mean that
        // it closed the book.
        for (int tick = 0; tick < 30; ++tick)
        {
            EXPECT_EQ(dialog->Manage(), 0);
            world.Tick();
        }
    };
    press("RIGHT");
    // Leaves count from 0, so this is the middle one of three and shows both page-turn buttons.
    EXPECT_EQ(dialog->leaf, 1);
    // Had the click counted as a hurry, all thirty lines would be visible by now.
    EXPECT_FALSE(dialog->page.AllShown()) << "turning is no hurry";
    EXPECT_EQ(ButtonIds(*dialog), (std::vector<std::string>{"ok", "left", "right"}));
    press("RIGHT");
    // Leaf 2 is the last, so RIGHT disappears and only LEFT remains beside OK.
    EXPECT_EQ(dialog->leaf, 2);
    EXPECT_EQ(ButtonIds(*dialog), (std::vector<std::string>{"ok", "left"}));
    press("LEFT");
    EXPECT_EQ(dialog->leaf, 1);
}
