#include "game/campaign/MapScroll.h"

#include <gtest/gtest.h>

namespace
{
// A 1024 x 768 screen over the 2048 map: x from -1024 to 0, y from 768 - 1753 to -335.
TMapScroll Scroll()
{
    TMapScroll scroll;
    scroll.SetBorders(0, -1024, -335, 768 - 1753);
    return scroll;
}
} // namespace

TEST(MapScroll, CentringAndDraggingStayInsideTheBorders)
{
    struct Case
    {
        float pointX, pointY;
        float x, y;
    };
    const Case cases[] = {
        {1024, 1024, -512, -640},  // the middle of the map
        {0, 0, 0, -335},           // the top-left corner cannot come to the middle
        {2048, 2048, -1024, -985}, // nor the bottom-right one
    };
    for (const Case& c : cases)
    {
        TMapScroll scroll = Scroll();
        scroll.CentreOn(c.pointX, c.pointY, 1024, 768);
        EXPECT_EQ(scroll.x, c.x) << c.pointX;
        EXPECT_EQ(scroll.y, c.y) << c.pointY;
    }
    TMapScroll scroll = Scroll();
    scroll.CentreOn(1024, 1024, 1024, 768);
    scroll.Drag(5000, -5000);
    EXPECT_EQ(scroll.x, 0);
    EXPECT_EQ(scroll.y, -985);
}

TEST(MapScroll, AFastDragCarriesOnAndComesToRestOnWholePixels)
{
    TMapScroll scroll = Scroll();
    scroll.CentreOn(1024, 1024, 1024, 768);
    scroll.Drag(-40, 3);
    EXPECT_EQ(scroll.momentumX, -5); // a drag of 40 leaves an eighth of it
    EXPECT_EQ(scroll.momentumY, 0);  // integer division: 3 / 8 is 0
    const float afterDrag = scroll.x;
    for (int tick = 0; tick < 1000; ++tick)
        scroll.Step(1);
    EXPECT_LT(scroll.x, afterDrag - 100);
    EXPECT_EQ(scroll.momentumX, 0);
    EXPECT_EQ(scroll.x, static_cast<float>(static_cast<int>(scroll.x)));
}

TEST(MapScroll, ATweenEndsOnItsClampedTargetAndADragCancelsIt)
{
    TMapScroll scroll = Scroll();
    scroll.CentreOn(1024, 1024, 1024, 768);
    scroll.TweenTo(-900, 200); // y beyond the top border
    int ticks = 0;
    while (scroll.Tweening() && ticks < 1000)
    {
        scroll.Step(1);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 200, 1); // 0.005 of the way per tick
    EXPECT_EQ(scroll.x, -900);
    EXPECT_EQ(scroll.y, -335);
    scroll.TweenTo(0, -600);
    scroll.Step(1);
    scroll.Drag(1, 1);
    EXPECT_FALSE(scroll.Tweening());
}
