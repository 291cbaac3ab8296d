/*
 * Tests the teaching panels, that is the tutorial pages and the objective, as real widgets in a
 * TWidgetWorld. The helpers feed the shipped menu files to the world and put texts and fonts into
 * the shared Game object, which has to happen before a panel is created. The first tests use short
 * made-up texts and follow a page from its raising, through the mark in the profile, to its
 * closing by key. The later ones measure the finished panels: the order of title, text and button,
 * the picture sizes, and the fit of the shipped texts.
 */
#include "framework/core/KeyTables.h"
#include "framework/core/Screen.h"
#include "framework/widgets/Menu.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/Label.h"
#include "framework/resources/Profile.h"
#include "framework/widgets/WidgetWorld.h"
#include "game/play/TutorialDialog.h"

#include "framework/core/XmlDocument.h"
#include "framework/resources/GameImage.h"
#include "framework/resources/TextMap.h"
#include "game/play/TutorialPages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Reads a whole file below the data directory. A file that can't be opened gives an empty string
// rather than an error, so it shows up later, in whatever parses the text.
std::string Shipped(const std::string& relative)
{
    std::ifstream file(std::string(SAUCELARK_DATA_DIR) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The panels' menu files as the game ships them.
void PanelMenus(TWidgetWorld& world)
{
    for (const char* name : {"tutorialDialog.xml", "objectivesDialog.xml"})
        world.MenuFile(name, Shipped(std::string("xml/menus/") + name));
}

// Fills in short texts of known wording, so that the expectations below don't depend on the
// shipped ones.
void PageTexts(TWidgetWorld& world)
{
    PanelMenus(world);
    Game->GeneralText->Insert("TUTORIAL", "Chef's Tip");
    // The @1 stands for the value handed to the page: with "6" the caption becomes "Play 6 cards
    // in a row".
    Game->GeneralText->Insert("TUTORIAL_2", "Play @1 cards in a row");
    Game->GeneralText->Insert("TUTORIAL_12", "Nicely done");
    Game->GeneralText->Insert("TUTORIAL_17", "Three peaks of cards");
    Game->GeneralText->Insert("TUTORIAL_17_TITLE", "Three Peaks");
    Game->GeneralText->Insert("OBJECTIVES", "Today's Order");
    Game->GeneralText->Insert("COLLECT_CHEFS", "Collect the hats.");
    Game->GeneralText->Insert("OBTAIN_STAR", "Earn @1 star.");
    Game->GeneralText->Insert("OBTAIN_STARS", "Earn @1 stars.");
}

// The game's own font at the sizes of the panel's title and text, so the layout has real heights.
void PanelFonts()
{
    for (const auto& [name, size] : {std::pair{"MAINBUTTONFONT", 24}, std::pair{"SMALLBUTTONFONT", 16}})
    {
        auto loaded = TImageFont::Load(std::string(SAUCELARK_DATA_DIR) + "/fonts/gamefont.otf", size,
                                       TFontSmoothing::On);
        // A fatal assertion leaves only the function it stands in, so after a failed load the
        // calling test still runs on, already marked as failed. It also needs that function to
        // return void.
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        auto font = std::make_shared<TFont>();
        font->Name = name;
        font->ImageFont = loaded.Value();
        Game->NamedFonts[name] = font;
    }
}
} // namespace

TEST(TutorialDialog, APageShowsOncePerProfileAndNeverWithTheTutorialOff)
{
    TWidgetWorld world;
    PageTexts(world);
    TProfile profile;
    // Page 12 takes its body from TUTORIAL_12. The empty title key falls back to the general
    // TUTORIAL title, and the 1 says that the tutorial is switched on.
    auto first = TTutorialDialog::ShowTutorial(12, "", "", 1, profile);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Active, 1);
    EXPECT_EQ(first->Caption->Text, "Nicely done");
    EXPECT_EQ(first->TextHeader->Text, "Chef's Tip");
    EXPECT_EQ(profile.HintsShown[12], 1);
    // Raised again later in the round, or in another state with the same profile: not shown.
    EXPECT_FALSE(TTutorialDialog::ShowTutorial(12, "", "", 1, profile));
    // Another player has not seen it yet.
    TProfile other;
    EXPECT_TRUE(TTutorialDialog::ShowTutorial(12, "", "", 1, other));
    // With the tutorial off nothing shows and the page is not marked.
    TProfile quiet;
    // A fresh profile, so the refusal can only come from the switch and not from an earlier mark.
    EXPECT_FALSE(TTutorialDialog::ShowTutorial(12, "", "", 0, quiet));
    EXPECT_EQ(quiet.HintsShown[12], 0);
}

TEST(TutorialDialog, PagesTakeTheirValueAndTitleAndTheObjectiveItsStars)
{
    TWidgetWorld world;
    PageTexts(world);
    TProfile profile;
    auto combo = TTutorialDialog::ShowTutorial(2, "6", "", 1, profile);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->Caption->Text, "Play 6 cards in a row");
    // The title key is in lower case while the text was inserted under an upper-case one, so this
    // also checks that case makes no difference on the way to the title.
    auto quick = TTutorialDialog::ShowTutorial(17, "", "tutorial_17_title", 1, profile);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->TextHeader->Text, "Three Peaks");
    // The OK button closes a page.
    int result = 0;
    // Enter is pressed on ticks 19, 39 and so on up to 399, so the test doesn't depend on the
    // exact tick at which the panel starts to take keys. The limit of 400 turns a page that never
    // closes into a failed check instead of an endless loop.
    for (int tick = 0; tick < 400 && result == 0; ++tick)
    {
        if (tick % 20 == 19)
            world.PressKey(Key::Enter);
        result = quick->Manage();
        world.Tick();
    }
    EXPECT_EQ(result, 1);

    // One star takes the singular text OBTAIN_STAR, three take OBTAIN_STARS. Each sentence ends
    // with a line break, the last one too.
    EXPECT_EQ(TObjectiveDialog::CreateObjective(1)->Caption->Text, "Collect the hats.\nEarn 1 star.\n");
    EXPECT_EQ(TObjectiveDialog::CreateObjective(3)->Caption->Text, "Collect the hats.\nEarn 3 stars.\n");
    EXPECT_EQ(TObjectiveDialog::CreateObjective(3)->TextHeader->Text, "Today's Order");
}

// Inside its panel a page reads from the top down: the title, then the whole text, then the OK button, with
// nothing overlapping, however long the text.
TEST(TutorialDialog, TheTitleTextAndButtonStackInsideThePanel)
{
    TWidgetWorld world;
    PageTexts(world);
    PanelFonts();
    // Long enough to wrap, so the stacking is tried with a caption of several lines.
    Game->GeneralText->Insert("TUTORIAL_0", "a long page of words that wraps over several lines of the panel "
                                                "and keeps going for a while longer still");
    TProfile profile;
    const std::vector<std::shared_ptr<TTeachingPanel>> panels{TTutorialDialog::ShowTutorial(0, "", "", 1, profile),
                                                              TObjectiveDialog::CreateObjective(2)};
    // Only the objective is started by hand: ShowTutorial returns a page that is already active,
    // as the first test checks.
    panels[1]->Start();
    for (const auto& panel : panels)
    {
        ASSERT_TRUE(panel);
        std::vector<TButtonSpot> buttons;
        panel->Menu->ListButtons(buttons);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].id, "ok");
        // Y grows downwards, so the top is the smaller number. Texts and buttons are compared with
        // the panel's own x and y directly, all in the same coordinates.
        const float top = static_cast<float>(panel->y);
        const float bottom = top + static_cast<float>(panel->h);
        const float titleBottom = panel->TextHeader->Y + panel->TextHeader->CalcHeight();
        const float textBottom = panel->Caption->Y + panel->Caption->CalcHeight();
        // Texts without height would pass the order checks below without proving anything, so both
        // must first have a real size.
        ASSERT_GT(panel->TextHeader->CalcHeight(), 10.0f);
        ASSERT_GT(panel->Caption->CalcHeight(), 40.0f) << "two lines or more";
        EXPECT_GE(panel->TextHeader->Y, top);
        EXPECT_LE(titleBottom, panel->Caption->Y);
        EXPECT_LE(textBottom, buttons[0].y);
        EXPECT_LE(buttons[0].y + static_cast<float>(buttons[0].h), bottom);
        // The X of both texts is the middle of the panel, not a left edge.
        EXPECT_FLOAT_EQ(panel->TextHeader->X, static_cast<float>(panel->x) + static_cast<float>(panel->w) / 2);
        EXPECT_FLOAT_EQ(panel->Caption->X, panel->TextHeader->X);
    }
}

// The pictures are the size the panels lay their texts out for.
TEST(TutorialDialog, ThePicturesHaveThePanelsSizes)
{
    TWidgetWorld world;
    // The layout works from the numbers in Art and not from the picture, so a picture redrawn at
    // another size has to fail here until the numbers follow.
    for (const TTeachingArt& art : {TTutorialDialog::Art, TObjectiveDialog::Art})
    {
        const auto picture = TGameImage::Create(std::string(SAUCELARK_DATA_DIR) + "/graphics/gui/" + art.picture +
                                                    ".png", -1, 0);
        ASSERT_TRUE(picture) << art.picture;
        EXPECT_EQ(picture->w, art.width) << art.picture;
        EXPECT_EQ(picture->h, art.height) << art.picture;
    }
}

// Every page the game ships, and the objective for one and for three stars, fits on its panel's paper between
// the title band and the button, in the game's own font and words.
TEST(TutorialDialog, EveryShippedPageFitsOnThePaper)
{
    TWidgetWorld world;
    // Only the menus are needed here, because the whole text table is replaced by the shipped one
    // below.
    PanelMenus(world);
    PanelFonts();
    auto document = TXmlDocument::Parse(Shipped("text/generalText.xml"), "generalText.xml");
    ASSERT_TRUE(document);
    auto texts = ReadTextTable(*document);
    ASSERT_TRUE(texts) << texts.Error();
    *Game->GeneralText = std::move(*texts);
    std::vector<std::shared_ptr<TTeachingPanel>> panels;
    // CreateTutorial takes no profile, so the pages can be built in a row without the once-only
    // rule. The "6" is there for texts that hold @1. A newly shipped page has to be added to this
    // list to be measured.
    for (int page : {0, 1, 2, 4, 5, 6, 7, 12, 14, 17, 18, 19, 25})
        panels.push_back(TTutorialDialog::CreateTutorial(page, "6", TTutorialPages::TitleKeyOf(page)));
    panels.push_back(TObjectiveDialog::CreateObjective(1));
    panels.push_back(TObjectiveDialog::CreateObjective(3));
    for (const auto& panel : panels)
    {
        // Started before measuring, so that the checks see the panel as it is when shown.
        panel->Start();
        const std::string& text = panel->Caption->Text;
        // textTop and textBottom are offsets from the panel's upper edge, so the panel's y is
        // added to compare them with the caption.
        const float top = static_cast<float>(panel->y + panel->art.textTop);
        const float bottom = static_cast<float>(panel->y + panel->art.textBottom);
        EXPECT_GE(panel->Caption->Y, top) << text;
        EXPECT_LE(panel->Caption->Y + panel->Caption->CalcHeight(), bottom) << text;
        // TextArray holds the caption's wrapped lines. Each is measured alone, since one word too
        // long to wrap could stick out while the total height still fits. The 60 units leave 30
        // free on either side of a centred line.
        for (const std::string& line : panel->Caption->TextArray)
            EXPECT_LE(panel->Caption->ImageFont->TextWidth(line), static_cast<float>(panel->art.width - 60))
                << line;
        EXPECT_LE(panel->TextHeader->CalcWidth(), static_cast<float>(panel->art.titleWidth))
            << "on the plate";
        std::vector<TButtonSpot> buttons;
        panel->Menu->ListButtons(buttons);
        ASSERT_EQ(buttons.size(), 1u);
        // The button may begin exactly where the text area ends but not above it, so even a text
        // that fills the area stays clear of it.
        EXPECT_GE(buttons[0].y, bottom) << "under the text";
        EXPECT_LE(buttons[0].y + static_cast<float>(buttons[0].h), static_cast<float>(panel->y + panel->h));
        EXPECT_GE(buttons[0].x, static_cast<float>(panel->x));
        EXPECT_LE(buttons[0].x + static_cast<float>(buttons[0].w), static_cast<float>(panel->x + panel->w));
    }
}
