#include "platform/Letterbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// For window sizes of every shape: where the bars go, which window pixels the corners of the picture land on, and
// that the pointer maps back to the very picture point it was moved to.
TEST(Letterbox, WindowSizesMapToPictureCoordinatesAndBack)
{
    struct TCase
    {
        int pictureWidth;
        int pictureHeight;
        int windowWidth;
        int windowHeight;
        int virtualWidth;
        int virtualHeight;
        int originX;
        int originY;
    };
    const TCase cases[] = {
        {1024, 768, 1024, 768, 1024, 768, 0, 0},     // the picture's own size: pixel for pixel
        {1024, 768, 2048, 1536, 1024, 768, 0, 0},    // twice as large, same shape
        {1024, 768, 800, 600, 1024, 768, 0, 0},      // smaller, same shape
        {1024, 768, 1920, 1080, 1365, 768, 170, 0},  // wide: bars at the sides
        {1024, 768, 1920, 1200, 1229, 768, 102, 0},  // 16:10
        {1024, 768, 1024, 1000, 1024, 1000, 0, 116}, // tall: bars at the top and bottom
        {1024, 768, 1600, 768, 1600, 768, 288, 0},   // wider, same height: no scaling, only bars
        {1024, 768, 1023, 769, 1024, 770, 0, 1},     // one pixel off the picture's shape
        {1366, 768, 1280, 720, 1366, 768, 0, 0},     // a wide picture in a slightly smaller window
        {1366, 768, 1024, 768, 1366, 1025, 0, 128},  // a wide picture in a 4:3 window
        {1024, 768, 3000, 800, 2880, 768, 928, 0},    // very wide
    };
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.windowWidth) + "x" + std::to_string(test.windowHeight));
        const TLetterbox box =
            TLetterbox::Fit(test.pictureWidth, test.pictureHeight, test.windowWidth, test.windowHeight);
        EXPECT_EQ(box.virtualWidth, test.virtualWidth);
        EXPECT_EQ(box.virtualHeight, test.virtualHeight);
        EXPECT_EQ(box.originX, test.originX);
        EXPECT_EQ(box.originY, test.originY);

        // The window's first and last pixels: the picture's corners, or beyond them over the bars.
        int x = 0;
        int y = 0;
        box.ToPicture(0, 0, x, y);
        EXPECT_EQ(x, -test.originX);
        EXPECT_EQ(y, -test.originY);
        box.ToPicture(test.windowWidth - 1, test.windowHeight - 1, x, y);
        EXPECT_EQ(x, test.virtualWidth - test.originX - 1);
        EXPECT_EQ(y, test.virtualHeight - test.originY - 1);

        // The picture's corners are on screen, inside the window.
        int windowX = 0;
        int windowY = 0;
        box.ToWindow(0, 0, windowX, windowY);
        EXPECT_GE(windowX, 0);
        EXPECT_GE(windowY, 0);
        box.ToWindow(test.pictureWidth - 1, test.pictureHeight - 1, windowX, windowY);
        EXPECT_LT(windowX, test.windowWidth);
        EXPECT_LT(windowY, test.windowHeight);

        // Where the picture is enlarged every picture point comes back exactly; where it is shrunk a window pixel
        // stands for more than one point, and the one read back is a neighbour at worst.
        const bool enlarged = test.windowWidth >= test.virtualWidth;
        for (int pictureX = 0; pictureX < test.pictureWidth; ++pictureX)
        {
            box.ToWindow(pictureX, 0, windowX, windowY);
            box.ToPicture(windowX, windowY, x, y);
            if (enlarged)
            {
                ASSERT_EQ(x, pictureX);
                ASSERT_EQ(y, 0);
            }
            else
            {
                ASSERT_LE(std::abs(x - pictureX), 1);
            }
        }
    }
}
