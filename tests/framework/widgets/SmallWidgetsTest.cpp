/*
 * Feeds simulated mouse and key input to a list box, a slider and a tool tip and checks the state
 * they end up in. The list box and slider read the input when Manage is called, so input has to be
 * set first; the tool tip is told through Collide, once per tick, whether it is hovered.
 */
#include "framework/widgets/ListBox.h"

#include "WidgetWorld.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/ToolTip.h"

#include <gtest/gtest.h>

TEST(ListBoxTest, EmptyListIgnoresInput)
{
    TWidgetWorld world;
    auto list = TListBox::Create(100, 100, 200, 200, 500);
    list->CalcLineHeight();
    world.Click(150, 110);
    world.PressKey(Key::Down);
    list->Manage();
    EXPECT_EQ(list->Index, -1);
    EXPECT_EQ(list->Value, "");
    list->Strings = {"a"};
    // A click is turned into a line by the line height, so 0 must be caught before it divides.
    list->LineHeight = 0; // no font yet
    list->Manage();
    EXPECT_EQ(list->Index, -1);
}

TEST(ListBoxTest, ClicksSelectAndDoubleClicksReportTheLineWhenScrolled)
{
    TWidgetWorld world;
    auto list = TListBox::Create(100, 100, 200, 60, 500);
    list->Strings = {"Ann", "Bob", "Cy", "Dee", "Eve"};
    list->LineHeight = 20;
    list->Limit = 3;
    // With three visible lines, index 4 scrolls the list to 4 - 3 + 1 = 2. The click at y 125 is
    // then line (125 - 100) / 20 = 1 below the top, index 3.
    list->SetIndex(4);
    EXPECT_EQ(list->TopIndex, 2);
    world.Click(150, 125); // second visible line
    list->Manage();
    EXPECT_EQ(list->Index, 3);
    EXPECT_EQ(list->Value, "Dee");
    EXPECT_EQ(list->GetDoubleClicked(), -1);
    world.Tick();
    list->Manage();
    world.Click(150, 125);
    list->Manage();
    EXPECT_EQ(list->GetDoubleClicked(), 3);
    world.Tick();
    world.PressKey(Key::Up);
    list->Manage();
    world.PressKey(Key::Up);
    list->Manage();
    EXPECT_EQ(list->Value, "Bob");
    EXPECT_EQ(list->TopIndex, 1);
    world.Click(150, 100); // the top edge itself is no line's
    list->Manage();
    EXPECT_EQ(list->Index, 1);
}

TEST(SliderTest, DragsClampAndANarrowBarDoesNothing)
{
    TWidgetWorld world;
    world.Picture("images/bar", 120, 10);
    world.Picture("images/dot", 10, 10);
    world.Picture("images/stub", 20, 10);
    auto slider = TSlider::CreateSpecial("bar", "dot", 100, 100, 10, "volume", 5);
    EXPECT_EQ(slider->Value, 50);
    EXPECT_EQ(slider->DotX, 100 + 10 + 50 - 5);
    struct TCase
    {
        int mouseX;
        int value;
    };
    // The 120 wide bar loses 10 at either end, so the track runs from 110 to 210 and the value is
    // mouseX - 110: 135 gives 25. Beyond the ends it clamps to 0 or 100.
    for (const TCase c : {TCase{50, 50}, TCase{95, 0}, TCase{225, 100}, TCase{160, 50}, TCase{135, 25}})
    {
        world.MoveMouse(c.mouseX, 104);
        Game->Mouse->b1 = c.mouseX != 50; // the first case is not held
        slider->Manage();
        EXPECT_EQ(slider->Value, c.value) << c.mouseX;
    }
    slider->SetValue(400);
    EXPECT_EQ(slider->Value, 100);

    // A 20 wide bar minus both ends leaves a track of length 0, on which no value can be worked
    // out, so the drag is ignored.
    auto stub = TSlider::CreateSpecial("stub", "dot", 100, 100, 10, "stub", 0);
    world.MoveMouse(105, 104);
    Game->Mouse->b1 = 1;
    EXPECT_EQ(stub->Manage(), 0);
    EXPECT_EQ(stub->Value, 50);
}

TEST(ToolTipTest, ShowsOnlyAfterTheHoverDelayAndFadesOut)
{
    TWidgetWorld world;
    TToolTip tip;
    tip.SetCollideCounterMax(100); // 20 ticks
    tip.SetText("Wooden spoon");
    for (int tick = 0; tick < 20; ++tick)
        tip.Collide(1);
    EXPECT_EQ(tip.Visible, 0);
    // One tick away restarts the count, so the next 20 ticks are again not enough and the 21st
    // shows the tip.
    tip.Collide(0);
    for (int tick = 0; tick < 20; ++tick)
        tip.Collide(1);
    EXPECT_EQ(tip.Visible, 0);
    tip.Collide(1);
    EXPECT_EQ(tip.Visible, 1);
    EXPECT_GT(tip.FadeLevel, 0.0f);
    tip.SetText("ignored while showing");
    EXPECT_EQ(tip.Text, "Wooden spoon");
    for (int tick = 0; tick < 100 && tip.Visible; ++tick)
        tip.Collide(0);
    EXPECT_EQ(tip.Visible, 0);
}
