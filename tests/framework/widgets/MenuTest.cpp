/*
 * Takes menus from their XML file through layout, input and drawing. The fixture registers the
 * pictures the XML names, because loading a menu with a missing one is fatal. Tests set the mouse
 * or keys first, call Manage to let the menu take them in, and then ask for clicks or hovering by
 * name; the world's Tick ends the input of that tick. Coordinates follow from a 1024-wide screen
 * and buttons of 100 x 40.
 */
#include "framework/widgets/Menu.h"

#include "WidgetWorld.h"
#include "framework/core/Fatal.h"
#include "framework/core/GameFade.h"
#include "framework/core/KeyTables.h"
#include "framework/resources/Label.h"

#include <gtest/gtest.h>

namespace
{
class MenuTest : public testing::Test
{
protected:
    MenuTest()
    {
        // A button needs its picture and a second one with MO added for the mouse-over look.
        // "lonely" gets no second picture so that its failure can be tested, and only "opts" has
        // the optional disabled look.
        for (const char* name : {"play", "opts", "quit"})
        {
            world.Picture(std::string("menus/") + name, 100, 40);
            world.Picture(std::string("menus/") + name + "MO", 100, 40);
        }
        world.Picture("menus/opts_disabled", 100, 40);
        world.Picture("menus/lonely", 100, 40);
    }

    std::shared_ptr<TMenu> Load(const std::string& xml)
    {
        world.MenuFile("m.xml", xml);
        return LoadMenuFile("m.xml");
    }

    std::shared_ptr<TMenu> ThreeButtons()
    {
        // The buttons differ in how they treat the menu's shadow: the first takes it, the second
        // declines it, the third turns it off. They lie at x 462 to 562 with tops at 100, 150 and
        // 200, so clicks at x 520 and y 110, 160 or 210 hit them in that order.
        return Load(R"(<menu y="100" shadow="1" shadowx="3" shadowy="3" shadowalpha="0.5"><buttons>
            <b image="play" action="play">Play</b>
            <b image="opts" addShadow="FaLsE"/>
            <b image="quit" action="OK" shadow="0"/></buttons></menu>)");
    }

    // The texture of the first textured quad drawn.
    TTextureId DrawnTexture(TButton& button)
    {
        world.Renderer().calls.clear();
        button.Draw();
        const auto quads = world.Renderer().CallsOf(TRecordingRenderer::TCallKind::DrawTexture);
        // The last textured quad counts, since a shadow would be drawn before the picture.
        // NoTexture means that nothing was drawn.
        return quads.empty() ? NoTexture : quads.back().texture;
    }

    TWidgetWorld world;
};
} // namespace

TEST_F(MenuTest, FileFailuresAreFatalWithTheirMessages)
{
    struct TCase
    {
        const char* xml; // null: no file at all
        std::string message;
    };
    // The messages contain the temporary folder's path, so they are built when the test runs. The
    // gap of 'NaN' reads as 0 and passes, which leaves the button's y as the error. An empty
    // string differs from null: it writes an empty file.
    const TCase cases[] = {
        {nullptr, "Can not load menu file: " + world.folder.Root() + "data/xml/menus/m.xml"},
        {"<menu><buttons>", "Can not load menu file: " + world.folder.Root() + "data/xml/menus/m.xml"},
        {"<dialog/>", "Not a menu file!"},
        {"<menu gap='NaN'><buttons><b image='play' y='-1e300'/></buttons></menu>",
         "Menu file " + world.folder.Root() + "data/xml/menus/m.xml: button 1: y=\"-1e300\" is outside -10000..10000"},
        {"<menu><buttons><b image='nosuchpicture'/></buttons></menu>",
         "Error loading bitmap " + world.folder.Root() + "menus/nosuchpicture.png"},
        // A picture without its mouse-over look, or a check box whose tick picture is missing.
        {"<menu><buttons><b image='play'/><b image='lonely'/></buttons></menu>",
         "Error loading bitmap " + world.folder.Root() + "menus/lonelyMO.png"},
        {"<menu><buttons><b image='play' imagecheckfile='notick'/></buttons></menu>",
         "Error loading bitmap " + world.folder.Root() + "menus/notick.png"},
        {"", "Can not load menu file: " + world.folder.Root() + "data/xml/menus/m.xml"},
    };
    for (const TCase& c : cases)
    {
        // Clears the menu of the round before, so that the null case really has no file.
        std::filesystem::remove(world.folder.Root() + "data/xml/menus/m.xml");
        if (c.xml)
            world.MenuFile("m.xml", c.xml);
        try
        {
            // A fatal error arrives here as an exception. Coming back normally is the failure,
            // even if the menu looks usable.
            LoadMenuFile("m.xml");
            ADD_FAILURE() << "no error for " << (c.xml ? c.xml : "a missing file");
        }
        catch (const TFatalError& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(MenuTest, ButtonsStackFromTheTopWithTheGapAndTheirSettings)
{
    auto menu = ThreeButtons();
    ASSERT_EQ(menu->Buttons.size(), 3u);
    const auto& play = menu->Buttons[0];
    EXPECT_EQ(play->name, "PLAY");
    EXPECT_EQ(menu->Buttons[1]->name, "OPTS"); // no action: the image name
    // Without an x the button is centred, at 462. From the y of 100, each next top is 40 of height
    // and 10 of gap lower.
    EXPECT_FLOAT_EQ(play->x, (1024 - 100) / 2);
    EXPECT_FLOAT_EQ(play->y, 100);
    EXPECT_FLOAT_EQ(menu->Buttons[1]->y, 150);
    EXPECT_FLOAT_EQ(menu->Buttons[2]->y, 200);
    EXPECT_EQ(menu->CalcHeight(), 140); // three of 40 and two gaps of 10
    EXPECT_EQ(play->Shadow, 1);
    EXPECT_EQ(menu->Buttons[1]->Shadow, 0); // addShadow false
    EXPECT_EQ(menu->Buttons[2]->Shadow, 0); // shadow="0" after the menu shadow
    EXPECT_TRUE(menu->Buttons[1]->ImageDisabled != nullptr);
    EXPECT_TRUE(play->ImageDisabled == nullptr);
    // The action "OK" is what marks the button that Enter and Space press.
    EXPECT_EQ(menu->Buttons[2]->OKButton, 1);
    EXPECT_EQ(play->OKButton, 0);
    ASSERT_TRUE(play->Caption);
    EXPECT_EQ(play->Caption->Text, "Play");
    // The caption is anchored at the middle of the 100-wide button, 462 + 50 = 512.
    EXPECT_FLOAT_EQ(play->Caption->X, play->x + 50);
    // The XML gives no colour, so the game's menu text colour is used.
    EXPECT_EQ(play->Caption->Color->r, Game->MenuTextColour.r);
}

TEST_F(MenuTest, RootXMovesTheWholeMenu)
{
    auto menu = Load(R"(<menu x="30" y="60" gap="0"><buttons><b image="play"/><b image="quit" moveByX="20"/>
        </buttons></menu>)");
    // The root x replaces the centring, and moveByX shifts a single button from there: 30 + 20 =
    // 50. With no gap the second top is 60 + 40 = 100.
    EXPECT_FLOAT_EQ(menu->Buttons[0]->x, 30);
    EXPECT_FLOAT_EQ(menu->Buttons[1]->x, 50);
    EXPECT_FLOAT_EQ(menu->Buttons[1]->y, 100);
}

TEST_F(MenuTest, ClickedFindsTheNameInAnyCaseOnce)
{
    auto menu = ThreeButtons();
    world.Click(520, 110);
    EXPECT_EQ(menu->Manage(0, 0), 1);
    EXPECT_EQ(menu->MouseOverName, "PLAY");
    // Asking for another name leaves the click in place; only a matching name uses it up.
    EXPECT_EQ(menu->Clicked("quit"), 0);
    EXPECT_EQ(menu->Clicked("play"), 1);
    EXPECT_EQ(menu->Clicked("PLAY"), 0); // consumed
    world.Tick();
    menu->Manage(0, 0);
    EXPECT_EQ(menu->Clicked("play"), 0); // the click belonged to one tick
    // The mouse has not moved, so hovering goes on although the click is over.
    EXPECT_EQ(menu->MouseOver("Play"), 1);
}

TEST_F(MenuTest, DisabledButtonsReportClicksUnlessRefused)
{
    auto menu = ThreeButtons();
    auto opts = menu->FindButton("opts");
    opts->Disabled = 1;
    world.Click(520, 160);
    menu->Manage(0, 0);
    EXPECT_EQ(menu->ClickedName, "OPTS");
    // The order matters: ClickedEnabled refuses the disabled button without using up the click, so
    // Clicked can still report it.
    EXPECT_EQ(menu->ClickedEnabled("opts"), 0);
    EXPECT_EQ(menu->Clicked("opts"), 1);

    // With ClickDisabled at 0 the disabled button takes neither the click nor the hover.
    opts->ClickDisabled = 0;
    world.Tick();
    world.Click(520, 160);
    menu->Manage(0, 0);
    EXPECT_EQ(menu->Clicked("opts"), 0);
    EXPECT_EQ(opts->MouseOver, 0);
}

TEST_F(MenuTest, EachStateDrawsItsLook)
{
    auto menu = ThreeButtons();
    auto opts = menu->FindButton("opts");
    // The corner is away from all buttons, so the plain look is drawn.
    world.MoveMouse(0, 0);
    menu->Manage(0, 0);
    EXPECT_EQ(DrawnTexture(*opts), opts->image->image->Texture());
    world.MoveMouse(520, 160);
    menu->Manage(0, 0);
    EXPECT_EQ(DrawnTexture(*opts), opts->ImageMouseOver->image->Texture());
    opts->Disabled = 1;
    // The mouse is still over the button. Refusing input also refuses the hover, so the disabled
    // look is drawn and not the mouse-over one.
    opts->ClickDisabled = 0;
    menu->Manage(0, 0);
    EXPECT_EQ(DrawnTexture(*opts), opts->ImageDisabled->image->Texture());

    // Drawn at the menu's offset, shadow first.
    auto play = menu->FindButton("play");
    world.MoveMouse(0, 0);
    menu->Manage(0, 0);
    world.Renderer().calls.clear();
    menu->Draw(5, 7);
    const auto quads = world.Renderer().CallsOf(TRecordingRenderer::TCallKind::DrawTexture);
    ASSERT_GE(quads.size(), 2u);
    // The shadow is black and lies at 462 + 5 + 3 = 470; the picture follows at 467, with y at
    // 107.
    EXPECT_FLOAT_EQ(quads[0].x, play->x + 5 + 3);
    EXPECT_EQ(quads[0].red, 0);
    EXPECT_FLOAT_EQ(quads[1].x, play->x + 5);
    EXPECT_FLOAT_EQ(quads[1].y, play->y + 7);
    EXPECT_FLOAT_EQ(play->x, (1024 - 100) / 2); // the offset is not kept
}

TEST_F(MenuTest, EnterClicksTheOKButtonOncePerPress)
{
    auto menu = ThreeButtons();
    // The mouse is kept off the menu, so a click can come only from the key.
    world.MoveMouse(0, 0);
    world.PressKey(Key::Enter);
    menu->Manage(0, 0);
    EXPECT_EQ(menu->Clicked("ok"), 1);
    // The press lasts one tick. Managing again without a new press must not click a second time.
    world.Tick();
    menu->Manage(0, 0);
    EXPECT_EQ(menu->Clicked("ok"), 0);
    world.PressKey(Key::Space);
    menu->Manage(0, 0);
    EXPECT_EQ(menu->Clicked("ok"), 1);
}

TEST_F(MenuTest, HoverGlowHoldsThenFadesInFiftyTicks)
{
    auto menu = ThreeButtons();
    auto play = menu->FindButton("play");
    world.MoveMouse(520, 110);
    menu->Manage(0, 0);
    menu->Manage(0, 0);
    // While hovered, the glow holds at 0.25. It then falls by 0.25 / 50 = 0.005 a tick, so a
    // little is left after 49 ticks and the fiftieth brings it to zero within rounding.
    EXPECT_FLOAT_EQ(play->Glow, 0.25f);
    world.MoveMouse(0, 0);
    for (int tick = 0; tick < 49; ++tick)
        menu->Manage(0, 0);
    EXPECT_GT(play->Glow, 0.0f);
    menu->Manage(0, 0);
    EXPECT_NEAR(play->Glow, 0.0f, 1e-5f);
}

TEST_F(MenuTest, FadeOrFrozenMenuIgnoresClicksAndKeepsTheLastName)
{
    auto menu = ThreeButtons();
    world.Click(520, 110);
    menu->Manage(0, 0);
    EXPECT_EQ(menu->ClickedName, "PLAY");
    world.Tick();
    // During a fade Manage answers 0 and leaves the menu as it was. That is why ClickedName still
    // says PLAY although the mouse now clicks the third button.
    Game->GameFade->Active = 1;
    world.Click(520, 210);
    EXPECT_EQ(menu->Manage(0, 0), 0);
    EXPECT_EQ(menu->ClickedName, "PLAY");
    Game->GameFade->Active = 0;
    // AcceptInput at 0 has the same effect without a fade, and the button under the mouse stays
    // unclicked.
    menu->AcceptInput = 0;
    EXPECT_EQ(menu->Manage(0, 0), 0);
    EXPECT_EQ(menu->FindButton("ok")->Clicked, 0);
}

TEST_F(MenuTest, RowLayouts)
{
    auto menu = TMenu::Create("", "", 0, 0, 10);
    for (int i = 0; i < 8; ++i)
        menu->AddQuick("play", "b" + std::to_string(i));
    // Eight buttons in fours make two rows: 430 wide and 90 high, centred from x 297. The fifth
    // button starts the second row, directly under the first.
    menu->MakeRows(10, 4);
    EXPECT_EQ(menu->CalcWidth(), 4 * 100 + 3 * 10);
    EXPECT_EQ(menu->CalcHeight(), 2 * 40 + 10);
    EXPECT_FLOAT_EQ(menu->Buttons[4]->y, menu->Buttons[0]->y + 50);
    EXPECT_FLOAT_EQ(menu->Buttons[4]->x, menu->Buttons[0]->x);
    EXPECT_FLOAT_EQ(menu->Buttons[0]->x, (1024 - 430) / 2);

    const float before = menu->Buttons[5]->x;
    // A row length of zero or less is ignored and leaves the layout as it was.
    menu->MakeRows(10, 0);
    menu->MakeRows(10, -3);
    EXPECT_FLOAT_EQ(menu->Buttons[5]->x, before);

    menu->MakeRow(0, 700);
    // The two 700s have different sources. This one is seven buttons of 100 without a gap; the one
    // below is the y passed to MakeRow.
    EXPECT_FLOAT_EQ(menu->Buttons[7]->x - menu->Buttons[0]->x, 700);
    EXPECT_FLOAT_EQ(menu->Buttons[3]->y, 700);
}
