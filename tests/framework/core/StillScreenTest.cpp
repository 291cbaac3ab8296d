#include "framework/core/Game.h"
#include "framework/core/IniFile.h"
#include "framework/core/Screen.h"
#include "platform/DesktopWindow.h"
#include "platform/DrawListRenderer.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace
{
// A screen whose one rectangle slides for a number of ticks and then stands still.
class TSlidingScreen : public TScreen
{
public:
    void Logic() override
    {
        if (ticksToMove > 0)
        {
            --ticksToMove;
            x += 1;
        }
    }
    void Draw() override
    {
        Game->Renderer()->Clear();
        Game->Renderer()->FillRect(x, 100, 50, 50);
    }

    int ticksToMove = 40;
    float x = 0;
};

// A desktop window for tests: it draws through a frame list as the real one does, counts the waits for the next
// frame instead of sleeping, can be minimised, and keeps a placement.
class TTestWindow : public TFakeDisplay, public TDesktopWindow
{
public:
    TRenderer* Open(const TWindowRequest&) override { return &frames; }
    TRenderer* Renderer() override { return &frames; }
    bool IsVisible() override { return visible; }
    void WaitForNextFrame() override { ++waits; }
    void GetPlacement(int& w, int& h, bool& m) override
    {
        w = width;
        h = height;
        m = maximised;
    }
    void SetPlacement(int w, int h, bool m) override
    {
        width = w;
        height = h;
        maximised = m;
    }
    bool PlacementChanged() override { return false; }
    long long FramesDrawn() override { return frames.FramesDrawn(); }
    long long FramesPresented() override { return frames.FramesPresented(); }
    std::size_t TextureBytes() override { return 0; }

    TDrawListRenderer frames{renderer};
    bool visible = true;
    int waits = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;
};

struct TStillWorld
{
    TStillWorld()
    {
        Game = &game;
        game.Display = &window;
        game.FixedTicks = 10; // a frame is ten ticks, and nothing sleeps
        game.CurrentTScreen = &screen;
    }
    ~TStillWorld() { Game = nullptr; }

    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            ASSERT_EQ(game.MainLogicLoop(), 1);
            game.ScreenDraw();
        }
    }

    TTestWindow window;
    TGame game;
    TSlidingScreen screen;
};
} // namespace

// Counted where the frames reach the window, not timed: once the screen stands still, no frame is shown again.
TEST(StillScreen, PresentsNothingNewOnceNothingMoves)
{
    TStillWorld world;
    world.RunFrames(4); // 40 ticks: the rectangle moves in every frame
    EXPECT_EQ(world.window.FramesPresented(), 4);
    world.RunFrames(200);
    EXPECT_EQ(world.window.FramesDrawn(), 204);
    EXPECT_EQ(world.window.FramesPresented(), 4) << "the rectangle came to rest in the fourth frame";
    // The logic kept its ticks all along, and runs with fixed ticks never wait for the display.
    EXPECT_EQ(world.game.TickCount, 2040);
    EXPECT_FLOAT_EQ(world.screen.x, 40.0f);
    EXPECT_EQ(world.window.waits, 0);
}

TEST(StillScreen, AMinimisedWindowDrawsNothingWhileTheLogicRunsOn)
{
    TStillWorld world;
    world.screen.ticksToMove = 1000;
    world.RunFrames(3);
    world.window.visible = false;
    world.RunFrames(20);
    EXPECT_EQ(world.window.FramesDrawn(), 3);
    EXPECT_EQ(world.window.FramesPresented(), 3);
    EXPECT_EQ(world.game.TickCount, 230);
    world.window.visible = true;
    world.RunFrames(1);
    EXPECT_EQ(world.window.FramesPresented(), 4);
    EXPECT_FLOAT_EQ(world.screen.x, 240.0f);
}

// Without fixed ticks, every frame of the main loop waits for the display's next frame, however it ended.
TEST(StillScreen, EveryFrameWaitsForTheDisplay)
{
    TStillWorld world;
    TManualClock clock;
    world.game.Clock = &clock;
    world.game.FixedTicks = 0;
    world.game.FixedRateLogic->Init(clock.Millisecs());
    for (int frame = 0; frame < 30; ++frame)
    {
        clock.Advance(17);
        ASSERT_EQ(world.game.MainLogicLoop(), 1);
        world.game.ScreenDraw();
    }
    EXPECT_EQ(world.window.waits, 30);
    EXPECT_LT(world.window.FramesPresented(), 30);
}

// The window's size the player chose goes into the settings file and comes back from it.
TEST(StillScreen, TheWindowPlacementIsKeptInTheSettings)
{
    struct TCase
    {
        int width;
        int height;
        bool maximised;
        int readWidth; // what the next start asks the window for
        int readHeight;
    };
    const TCase cases[] = {
        {1600, 900, false, 1600, 900},
        {1280, 1000, true, 1280, 1000},
        {0, 0, false, 0, 0},      // never resized: the game's own choice
        {200, 900, false, 0, 0},  // too small to be a sensible window
        {99999, 900, false, 0, 0} // nonsense from a damaged file
    };
    for (const TCase& test : cases)
    {
        TTempFolder folder;
        TStillWorld world;
        world.game.Ini->FileName = folder.Root() + "settings";
        world.window.SetPlacement(test.width, test.height, test.maximised);
        world.game.IniUpdate(0);
        TStillWorld next;
        next.game.Ini->FileName = folder.Root() + "settings";
        next.game.IniFill();
        ASSERT_TRUE(next.game.Ini->Load().Ok());
        next.game.IniExtract();
        EXPECT_EQ(next.window.width, test.readWidth) << test.width;
        EXPECT_EQ(next.window.height, test.readHeight) << test.width;
        EXPECT_EQ(next.window.maximised, test.maximised) << test.width;
    }
}
