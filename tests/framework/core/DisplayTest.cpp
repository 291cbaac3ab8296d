/*
 * Opens the game's window on a pretend desktop and checks the chosen size, the scaling between
 * design and window, and the pointer mapping. TDesktop offers modes, records the window request
 * and any pointer warp, and reports an output size through its renderer. TDisplayWorld connects it
 * to a game with its own temporary folder. The display settings must be in place before
 * GraphicsCreate, which reads them; the tests then compare the recorded request with the game's
 * scale and offset fields.
 */
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/IniFile.h"
#include "framework/core/MousePointer.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace
{
// A desktop of a chosen size that offers the usual full-screen modes up to that size.
class TDesktop : public TFakeDisplay
{
public:
    TDesktop(int width, int height) : width(width), height(height) {}
    std::vector<TDisplayMode> Modes() override
    {
        std::vector<TDisplayMode> modes;
        for (TDisplayMode mode : {TDisplayMode{1920, 1080}, TDisplayMode{1366, 768}, TDisplayMode{1280, 720},
                                  TDisplayMode{1024, 768}, TDisplayMode{800, 600}, TDisplayMode{640, 480}})
            if (mode.width <= width && mode.height <= height)
                modes.push_back(mode);
        return modes;
    }
    int DesktopWidth() override { return width; }
    int DesktopHeight() override { return height; }
    TRenderer* Open(const TWindowRequest& request) override
    {
        // Kept so that tests can see what the game asked for; a later Open overwrites it.
        opened = request;
        // A full-screen window covers the desktop.
        renderer.SetOutputSize(request.fullScreen ? width : request.width,
                               request.fullScreen ? height : request.height);
        return &renderer;
    }
    void WarpMouse(int x, int y) override
    {
        warpX = x;
        warpY = y;
    }

    int width;
    int height;
    TWindowRequest opened;
    // -1 means the game has not moved the pointer, since the warps under test go to places on the
    // display.
    int warpX = -1;
    int warpY = -1;
};

struct TDisplayWorld
{
    TDisplayWorld(int width, int height, int fullScreen, int wide, int aspect) : desktop(width, height)
    {
        Game = &game;
        game.Display = &desktop;
        game.FullScreen = fullScreen;
        game.WideScreen = wide;
        game.AspectRatioMode = aspect;
        game.DataPrefix = folder.Root();
        game.SetSubPathWrapper(folder.Root() + "home/");
        game.Ini->FileName = game.SettingsFileBase();
        std::filesystem::create_directories(folder.Root() + "home/");
    }
    // The global is cleared before the members are destroyed, so it never points at a dead game.
    ~TDisplayWorld() { Game = nullptr; }

    // Members are destroyed in reverse order: the game goes first, while the desktop it points to
    // and the folder holding its settings still exist.
    TTempFolder folder;
    TDesktop desktop;
    TGame game;
};
} // namespace

TEST(Display, WindowSizeIsTheLargestCandidateThatFitsTheDesktop)
{
    struct TCase
    {
        int desktopWidth;
        int desktopHeight;
        int fullScreen;
        int wide;
        int windowWidth;
        int windowHeight;
        int scaled;
        float scaleX;
    };
    // The scale is the design width over the window width: 1024 / 800 = 1.28 in the second row. In
    // the third, the frame allowance of 5 x 30 leaves 1361 x 738, too small for 1366 x 768, so
    // 1280 x 720 is opened and scaled.
    const TCase cases[] = {
        {1920, 1080, 0, 0, 1024, 768, 0, 1.0f},
        // Room is left for the window frame: 1019 x 738 holds only 800 x 600.
        {1024, 768, 0, 0, 800, 600, 1, 1.28f},
        {1366, 768, 0, 1, 1280, 720, 1, 1366.0f / 1280.0f},
        {1920, 1080, 0, 1, 1366, 768, 0, 1.0f},
    };
    for (const TCase& test : cases)
    {
        TDisplayWorld world(test.desktopWidth, test.desktopHeight, test.fullScreen, test.wide, 0);
        world.game.GraphicsCreate();
        EXPECT_EQ(world.desktop.opened.width, test.windowWidth) << test.desktopWidth << "x" << test.desktopHeight;
        EXPECT_EQ(world.desktop.opened.height, test.windowHeight);
        EXPECT_EQ(world.game.UsingVirtualResolution, test.scaled);
        if (test.scaled)
        {
            EXPECT_FLOAT_EQ(world.game.VirtualScaleX, test.scaleX);
        }
    }
}

TEST(Display, FullScreenWideOnASmallDesktopScalesTheWideDesign)
{
    TDisplayWorld world(1280, 720, 1, 1, 0);
    world.game.GraphicsCreate();
    EXPECT_TRUE(world.desktop.opened.fullScreen);
    EXPECT_EQ(world.desktop.opened.width, 1280);
    EXPECT_EQ(world.game.WideScreen, 1);
    // The normal 1024-wide area is centred in the 1366-wide design: (1366 - 1024) / 2 = 171.
    EXPECT_FLOAT_EQ(world.game.WideScreenOffSetX, 171.0f);
    EXPECT_EQ(world.desktop.renderer.VirtualWidth(), 1366);
    EXPECT_FLOAT_EQ(world.game.VirtualScaleX, 1366.0f / 1280.0f);
}

TEST(Display, AspectRatioBarsKeepThePictureAndMapThePointer)
{
    TDisplayWorld world(1920, 1080, 1, 0, 1);
    world.game.GraphicsCreate();
    TGame& game = world.game;
    // A 768-high design on a 1920 x 1080 screen is 768 * 1920 / 1080 = 1365.33 wide, cut to 1365
    // here. The 1024-wide picture leaves 341.33 over, so each bar is 170.67 design units, or 240
    // desktop pixels.
    EXPECT_EQ(world.desktop.renderer.VirtualWidth(), 1365);
    EXPECT_NEAR(game.vxoff, 170.67f, 0.01f);
    // The left edge of the picture, in desktop pixels, is game x = 0.
    const int leftEdge = static_cast<int>(game.vxoff / game.VirtualScaleX + 0.5f);
    int x = -1;
    int y = -1;
    game.MapPointer(leftEdge, 0, x, y);
    EXPECT_EQ(x, 0);
    // The right edge of the picture sits about 1680 desktop pixels in; beyond it is the right bar.
    game.MapPointer(1679, 1079, x, y);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 767);
}

TEST(Display, FullScreenWithoutAnyModeFallsBackToAWindow)
{
    struct TNoModes : TDesktop
    {
        TNoModes() : TDesktop(1920, 1080) {}
        std::vector<TDisplayMode> Modes() override { return {}; }
    };
    TDisplayWorld world(1920, 1080, 1, 0, 0);
    TNoModes noModes;
    world.game.Display = &noModes;
    world.game.GraphicsCreate();
    // The game's own setting must change too, not just the request, so that it agrees with the
    // window actually opened.
    EXPECT_EQ(world.game.FullScreen, 0);
    EXPECT_FALSE(noModes.opened.fullScreen);
    EXPECT_EQ(noModes.opened.width, 1024);
}

TEST(Display, ForcedWindowedModeRefusesFullScreen)
{
    TDisplayWorld world(1920, 1080, 0, 0, 0);
    world.game.GraphicsCreate();
    // Set only after the window is open, so the refusal has to come from ToggleFullScreen itself.
    world.game.ForceWindowedMode = 1;
    world.game.ToggleFullScreen();
    EXPECT_EQ(world.game.FullScreen, 0);
    EXPECT_FALSE(world.desktop.opened.fullScreen);
}

TEST(Display, PointerStaysInsideTheFullScreenDisplay)
{
    TDisplayWorld world(1024, 768, 1, 0, 0);
    world.game.GraphicsCreate();
    struct TEvents : TEventSource
    {
        std::vector<TPlatformEvent> events;
        bool Poll(TPlatformEvent& event) override
        {
            // Returning false on an empty queue tells the caller that there is nothing more to
            // read.
            if (events.empty())
                return false;
            event = events.front();
            events.erase(events.begin());
            return true;
        }
    } events;
    TPlatformEvent move;
    move.kind = TEventKind::MouseMove;
    // Both coordinates lie outside the 1024 x 768 display: x is pulled up to 1 and y down to 767.
    // The real pointer is warped as well, so it agrees with the stored position.
    move.x = -5;
    move.y = 2000;
    events.events.push_back(move);
    world.game.Events = &events;
    world.game.DoPeekEvent();
    EXPECT_EQ(world.game.Mouse->x, 1);
    EXPECT_EQ(world.game.Mouse->y, 767);
    EXPECT_EQ(world.desktop.warpX, 1);
}

TEST(Display, WideScreenPointerReadsInNormalAreaCoordinates)
{
    TDisplayWorld world(1920, 1080, 0, 1, 0);
    world.game.GraphicsCreate();
    // The stored x counts from the left of the 1366-wide design, while GetX takes off the 171 side
    // offset, so the normal area begins at 0.
    world.game.Mouse->x = 171;
    EXPECT_EQ(world.game.Mouse->GetX(), 0);
}
