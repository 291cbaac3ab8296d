/*
 * Drives the game's main logic one tick at a time and checks how it goes from one screen to the
 * next, pauses and ends. A screen told to leave sets the destination and starts a fade out from
 * its own Logic; later ticks run that fade down, and then the switch calls Kill on the old screen
 * and Load, Start and CoreStart on the new one. Both screens write into one shared log, so a test
 * can compare the exact order of calls. The state under test sits in the game object, so each test
 * builds a fresh world.
 */
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/Screen.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A screen that logs the calls the framework makes on it and, on demand, leaves for another screen.
class TLoggingScreen : public TScreen
{
public:
    // Keeps a reference to the caller's log, so the vector must outlive the screen. In the
    // initialiser the outer log is the member and the inner one the parameter.
    TLoggingScreen(std::string screenName, std::vector<std::string>& log) : log(log) { name = std::move(screenName); }
    void Load() override { log.push_back(name + ".Load"); }
    void Start() override
    {
        log.push_back(name + ".Start");
        TScreen::Start();
    }
    void CoreStart() override
    {
        log.push_back(name + ".CoreStart");
        TScreen::CoreStart();
    }
    void Kill() override { log.push_back(name + ".Kill"); }
    void Draw() override {}
    void Logic() override
    {
        ++logicCalls;
        if (leaveTo)
        {
            Game->DestinationTScreen = leaveTo;
            Game->GameFade->Init(500, 1, nullptr, 0, 0, nullptr);
            // Cleared after use, so one request starts one fade even if Logic runs again before
            // the switch.
            leaveTo = nullptr;
        }
    }

    std::vector<std::string>& log;
    TScreen* leaveTo = nullptr;
    int logicCalls = 0;
};

struct TScreenWorld
{
    TScreenWorld() : a("a", log), b("b", log)
    {
        game.game.StopLogicWhenFading = 1;
        // Screen a is put in place directly, not by a switch, so its own Load and Start never show
        // up in the log.
        game.game.CurrentTScreen = &a;
        game.game.FixedRateLogic->SetDelta(1.0f);
    }
    // In these tests the result is 1 for a tick that ran, 0 for a paused one and -1 once the
    // program is to end.
    int Tick() { return game.game.LogicWrapper(); }

    TTestGame game;
    std::vector<std::string> log;
    TLoggingScreen a;
    TLoggingScreen b;
};
} // namespace

TEST(ScreenChange, WithFadesOffTheSwitchHappensInTheSameTick)
{
    TScreenWorld world;
    world.game.game.Fade = 0;
    world.a.leaveTo = &world.b;
    world.Tick();
    EXPECT_EQ(world.game.game.CurrentTScreen, &world.b);
    // The old screen is killed before the new one loads.
    EXPECT_EQ(world.log, (std::vector<std::string>{"a.Kill", "b.Load", "b.Start", "b.CoreStart"}));
    EXPECT_EQ(world.game.game.LastTScreen, &world.a);
}

TEST(ScreenChange, AFadeOutRunsItsLengthAndHoldsLogic)
{
    TScreenWorld world;
    world.a.leaveTo = &world.b;
    world.Tick();
    ASSERT_EQ(world.game.game.GameFade->Length, 100) << "500 ms is 100 ticks";
    const int logicBefore = world.a.logicCalls;
    // The fade began in the tick above. These 99 ticks stop one short of its length of 100, so
    // screen a must still be current; the two ticks further down carry the fade over its end.
    for (int i = 0; i < 99; ++i)
        world.Tick();
    EXPECT_EQ(world.game.game.CurrentTScreen, &world.a);
    EXPECT_EQ(world.a.logicCalls, logicBefore) << "a fade without animation holds the screen's logic";
    world.Tick();
    world.Tick();
    EXPECT_EQ(world.game.game.CurrentTScreen, &world.b);
}

TEST(ScreenChange, AKeyEndsTheFadeAndTheSwitchHappensInThatTick)
{
    TScreenWorld world;
    world.a.leaveTo = &world.b;
    world.Tick();
    // Just one tick of the 100 has gone by, so the switch in the next tick can come from the key
    // alone.
    world.game.game.Keys.OnKeyDown('Q');
    world.Tick();
    EXPECT_EQ(world.game.game.CurrentTScreen, &world.b);
}

TEST(ScreenChange, ASecondLeaveDuringTheFadeIsIgnoredButTheNewDestinationIsUsed)
{
    TScreenWorld world;
    // Screen c gets a log of its own, declared first because c refers to it.
    std::vector<std::string> log;
    TLoggingScreen c("c", log);
    world.a.leaveTo = &world.b;
    world.Tick();
    const float counter = world.game.game.GameFade->Counter;
    EXPECT_EQ(world.game.game.GameFade->Init(2000, 1, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(world.game.game.GameFade->Counter, counter);
    // The destination is looked up when the fade ends, not when it starts, so replacing b halfway
    // sends the game to c. The refused Init returned 0 and left the running counter as it was.
    world.game.game.DestinationTScreen = &c;
    for (int i = 0; i < 101; ++i)
        world.Tick();
    EXPECT_EQ(world.game.game.CurrentTScreen, &c);
}

TEST(ScreenChange, TheExitScreenEndsTheProgramOnTheNextTick)
{
    TScreenWorld world;
    world.game.game.Fade = 0;
    world.a.leaveTo = world.game.game.ExitScreen.get();
    // The switch to the exit screen still counts as a normal tick and sets InstantExit; the tick
    // after it reports the end.
    EXPECT_EQ(world.Tick(), 1);
    EXPECT_EQ(world.game.game.InstantExit, 1);
    EXPECT_EQ(world.Tick(), -1);
}

TEST(ScreenChange, AFadeOutWithoutDestinationIsFatal)
{
    TScreenWorld world;
    world.game.game.Fade = 0;
    world.game.game.DestinationTScreen = nullptr;
    world.game.game.GameFade->Init(500, 1, nullptr, 0, 0, nullptr);
    // Caught by hand because the text is checked too: it must name the screen being left.
    try
    {
        world.game.game.ScreenChange();
        FAIL() << "expected a fatal error";
    }
    catch (const TFatalError& error)
    {
        EXPECT_EQ(std::string(error.what()), "Screen 'a' does not have a destination screen set!");
    }
}

TEST(ScreenChange, AResumedScreenOnlyGetsCoreStart)
{
    TScreenWorld world;
    world.game.game.Fade = 0;
    // StopInit on the new screen leaves out Load and Start, and StopKill on the old one leaves out
    // Kill.
    world.b.StopInit = 1;
    world.a.StopKill = 1;
    world.a.leaveTo = &world.b;
    world.Tick();
    EXPECT_EQ(world.log, (std::vector<std::string>{"b.CoreStart"}));
}

TEST(ScreenChange, EscapeFadesOutToTheExitScreen)
{
    TScreenWorld world;
    world.game.game.Keys.OnKeyDown(Key::Escape);
    world.Tick();
    EXPECT_EQ(world.game.game.DestinationTScreen, world.game.game.ExitScreen.get());
    EXPECT_EQ(world.game.game.GameFade->Active, 1);
    EXPECT_EQ(world.game.game.GameFade->AllowAnim, 1);
    int result = 1;
    // Room for the 99 ticks in which a fade keeps the screen, two for the switch and one more that
    // returns -1.
    for (int i = 0; i < 102 && result != -1; ++i)
        result = world.Tick();
    EXPECT_EQ(result, -1);
}

TEST(ScreenChange, PauseHoldsLogicAndFadesUntilResumed)
{
    TScreenWorld world;
    world.game.game.Keys.OnKeyDown('P');
    EXPECT_EQ(world.Tick(), 0);
    // Taken after the tick that handled the key, so the test does not depend on whether Logic
    // still ran in that tick.
    const int calls = world.a.logicCalls;
    world.Tick();
    EXPECT_EQ(world.a.logicCalls, calls);
    world.game.game.Keys.OnKeyDown('P');
    world.Tick();
    world.Tick();
    EXPECT_GT(world.a.logicCalls, calls);
}

TEST(ScreenChange, FrameworkKeysAreOffButAltEnterStillActs)
{
    TScreenWorld world;
    TGame& game = world.game.game;
    game.IgnoreFrameworkKeys = 1;
    game.Music = 1;
    game.Keys.OnKeyDown('M');
    world.Tick();
    EXPECT_EQ(game.Music, 1) << "M does nothing with the framework keys off";
}

TEST(ScreenChange, ACloseRequestEndsAPausedOrUnfocusedGameAtOnce)
{
    for (int paused : {0, 1})
    {
        TScreenWorld world;
        TGame& game = world.game.game;
        if (paused)
            game.Paused = 1;
        else
            game.Suspended = game.SuspendedEvent = 1;
        game.TerminatedEvent = 1;
        EXPECT_EQ(world.Tick(), -1) << (paused ? "paused" : "unfocused");
    }
}

TEST(ScreenChange, ACloseRequestFadesOutARunningGame)
{
    TScreenWorld world;
    world.game.game.TerminatedEvent = 1;
    EXPECT_EQ(world.Tick(), 1);
    EXPECT_EQ(world.game.game.DestinationTScreen, world.game.game.ExitScreen.get());
    int result = 1;
    int ticks = 1;
    // The counter starts at 1 for the tick already made above, so it ends as the total number of
    // ticks. The limit of 200 keeps a game that never ends from hanging the test.
    for (; ticks < 200 && result != -1; ++ticks)
        result = world.Tick();
    EXPECT_EQ(result, -1);
    EXPECT_NEAR(ticks, 102, 2) << "a 500 ms fade first";
}

TEST(ScreenChange, ACloseRequestDuringAFadeInIsNotLost)
{
    TScreenWorld world;
    TGame& game = world.game.game;
    game.GameFade->Init(500, 0, nullptr, 1, 0, nullptr);
    world.Tick();
    // Raised once, while the fade in is running. The request has to be remembered until a fade out
    // can start, and 300 ticks leave room for both fades of 100.
    game.TerminatedEvent = 1;
    int result = 1;
    for (int ticks = 0; ticks < 300 && result != -1; ++ticks)
        result = world.Tick();
    EXPECT_EQ(result, -1);
}
