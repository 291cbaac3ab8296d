// The main loop: fixed-rate logic ticks, event pumping, the framework's keys, pause and focus, drawing a frame.

#include "framework/core/Game.h"

#include "framework/core/Channel.h"
#include "framework/core/Drawing.h"
#include "framework/core/GameFade.h"
#include "framework/core/LoadingScreen.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"
#include "framework/core/Screen.h"
#include "platform/DesktopWindow.h"

#include <algorithm>
#include <cmath>

int TGame::MainLogicLoop()
{
    TFixedRateLogic& timer = *FixedRateLogic;
    // With FixedTicks set the clock is not consulted: each call runs exactly that many whole
    // ticks.
    if (FixedTicks > 0)
    {
        timer.NumTicks = FixedTicks;
        timer.Current = FixedTicks;
    }
    else
    {
        if (Display && !FullScreen)
        {
            // A dragged window stalls the loop; restart timing rather than catch up.
            int x = 0;
            int y = 0;
            Display->GetWindowPosition(x, y);
            if (x != WindowX || y != WindowY)
            {
                timer.Init(Millisecs());
                SetWindowCoords();
                SetClientCoords();
            }
        }
        timer.Calc(Millisecs(), Fast != 0, VSync == 1);
        if (NoTiming)
            timer.NumTicks = NoTimingTicks;
    }
    LogicTime->Start(Millisecs());
    const int wholeTicks = static_cast<int>(std::floor(timer.NumTicks));
    for (int i = 0; i < wholeTicks; ++i)
    {
        int result = 1;
        RunTick(1.0f, result);
        if (result == -1)
            return -1;
    }
    const double rest = std::fmod(timer.NumTicks, 1.0);
    if (rest > 0)
    {
        int result = 1;
        RunTick(static_cast<float>(rest), result);
        if (result == -1)
            return -1;
    }
    LogicTime->Calc(Millisecs());
    return 1;
}

// The delta is set before the hook and the logic run, so both work with this tick's share. Audio
// advances by the same span: 5 ms per tick at delta 0.4 pumps 2 ms. TickCount counts partial ticks
// as full ones.
void TGame::RunTick(float delta, int& result)
{
    FixedRateLogic->SetDelta(delta);
    ++TickCount;
    if (TickHook)
        TickHook();
    PumpAudio(static_cast<int>(std::lround(FixedRateLogic->MS * delta)));
    result = LogicWrapper();
}

// Answers -1 to leave the loop, 0 when paused or suspended, 1 when the logic ran. Events and keys
// are handled before the pause check, as otherwise no key or click could ever lift the pause.
int TGame::LogicWrapper()
{
    Mouse->ClearMouseHit();
    Mouse->Manage();
    DoPeekEvent();
    ReadKeys();
    if (InstantExit)
        return -1;
    if (Paused || Suspended)
        return 0;
    // The fade is managed before ScreenChange, so a fade-out that ends in this tick switches the
    // screen in the same tick, ahead of the Logic call.
    GameFade->Manage();
    if (!GameFade->Active || GameFade->AllowAnim)
    {
        ScreenChange();
        // Asked again after ScreenChange, because a fade may have been started during the switch.
        // If StopLogicWhenFading is set, such a fade holds the logic back unless it allows
        // animation.
        const bool fadeAllows = !GameFade->Active || GameFade->AllowAnim;
        if (CurrentTScreen && (StopLogicWhenFading == 0 || fadeAllows))
            CurrentTScreen->Logic();
        // With fades off, a fade-out requested by the screen's Logic is finished at once, so the
        // switch is made now instead of a tick later.
        if (!Fade)
            ScreenChange();
    }
    return 1;
}

void TGame::DoPeekEvent()
{
    // An event source set in Events takes precedence over the display's own; with neither there is
    // nothing to poll.
    TEventSource* source = Events ? Events : (Display ? &Display->Events() : nullptr);
    if (!source)
        return;
    TPlatformEvent event;
    while (source->Poll(event))
    {
        switch (event.kind)
        {
        case TEventKind::MouseMove:
        {
            int x = 0;
            int y = 0;
            MapPointer(event.x, event.y, x, y);
            // Keeps a self-drawn pointer inside the full screen. At a width of 800, x = -3 becomes
            // 1 and x = 805 becomes 799, and DoMoveMouse is told the corrected place.
            if (FullScreen && !Mouse->useSystemPointer)
            {
                int width = 0;
                int height = 0;
                GetResolution(width, height);
                bool corrected = false;
                if (x < 0)
                    x = 1, corrected = true;
                if (x > width)
                    x = width - 1, corrected = true;
                if (y < 0)
                    y = 1, corrected = true;
                if (y > height)
                    y = height - 1, corrected = true;
                if (corrected)
                    DoMoveMouse(x, y);
            }
            Mouse->OnMove(x, y);
            break;
        }
        case TEventKind::MouseDown:
            Mouse->OnButtonDown(event.button);
            break;
        case TEventKind::MouseUp:
            Mouse->OnButtonUp(event.button);
            break;
        case TEventKind::MouseWheel:
            Mouse->OnWheel(event.wheel);
            break;
        case TEventKind::KeyDown:
            Keys.OnKeyDown(event.key);
            break;
        case TEventKind::KeyUp:
            Keys.OnKeyUp(event.key);
            break;
        case TEventKind::Character:
            Keys.OnCharacter(event.character);
            break;
        case TEventKind::Quit:
            TerminatedEvent = 1;
            break;
        // Focus events only record the wish in SuspendedEvent. CheckWindow compares it with
        // Suspended and does the actual work, so the callbacks do not run in the middle of
        // polling.
        case TEventKind::FocusLost:
            SuspendedEvent = 1;
            break;
        case TEventKind::FocusGained:
            SuspendedEvent = 0;
            break;
        }
    }
    // Covers a window that is active again although no FocusGained event arrived; without this the
    // game would stay suspended.
    if (!FullScreen && Suspended && SuspendedEvent && GetActiveWindowSafe())
        SuspendedEvent = 0;
}

void TGame::PollPlatformInput()
{
    DoPeekEvent();
}

// Answers -1 only when the game is to end. Suspending and resuming run once per change, because
// each handler brings Suspended in line with SuspendedEvent.
int TGame::CheckWindow()
{
    if (GameTerminated() == -1)
        return -1;
    if (!SuspendedEvent && Suspended)
        ResumeAfterSuspend();
    else if (SuspendedEvent && !Suspended)
        SuspendOnFocusLoss();
    // Skipped while paused or suspended, since a channel silenced for that reason could be
    // mistaken for a track that has ended.
    if (!Suspended && !Paused)
    {
        if (Music && !MusicLooped && MusicChannel && !MusicChannel->IsPlaying() && !MusicRestart)
            MusicStopped = 1;
        if (Speech && SpeechChannel && !SpeechChannel->IsPlaying())
            SpeechStopped = 1;
        MusicFadeInManage();
        MusicFadeOutManage();
    }
    // No game logic runs while suspended, so the thread gives up a little time instead of
    // spinning.
    if (Suspended)
        SleepMs(1);
    return 1;
}

void TGame::ResumeAfterSuspend()
{
    // A game that is still paused stays quiet here; UnPause later restores the sound from the same
    // saved states.
    if (!Paused)
    {
        if (PausedMusicState == 1)
            MusicOn();
        if (PausedSpeechState == 1)
            SpeechOn();
        SetPriority();
    }
    // Timing restarts from now, so the time spent without focus is not made up in a burst of
    // ticks.
    FixedRateLogic->Init(Millisecs());
    Suspended = 0;
    if (UserResumeFunction)
        UserResumeFunction();
    FlushKeys();
    FlushMouse();
}

void TGame::SuspendOnFocusLoss()
{
    // Either way music and speech go quiet and the game's pause callback runs; only the pause option also
    // leaves the game paused when the focus comes back.
    if (!Paused)
    {
        if (PauseOnLossOfFocus || (PauseOnLossOfFullScreenFocus && FullScreen))
            Paused = 1;
        Pause();
    }
    Suspended = 1;
    if (UserSuspendFunction)
        UserSuspendFunction();
}

int TGame::ReadKeys()
{
    if (CheckWindow() == -1)
    {
        // A paused or unfocused game runs no fades, so a fade-out would never end: such a game closes at once. So
        // does a game still loading, whose loading screen would send the fade on to the first screen instead.
        if (!FadeOnExit || Paused || Suspended || (CurrentTScreen && CurrentTScreen == LoadingScreen.get()))
            return -1;
        // InstantExit has to be 0 here, or LogicWrapper would leave the loop before the fade-out
        // is seen. ScreenChange sets it again once the exit screen is reached.
        InstantExit = 0;
        // A fade-in would swallow the fade-out request and the close would be lost: finish it first. A running
        // fade-out simply ends at the exit screen.
        if (GameFade->Active && !GameFade->Out)
            GameFade->Finish();
        GameFade->Init(static_cast<float>(FadeTime), 1, MusicChannel, 1, 0, nullptr);
        DestinationTScreen = ExitScreen.get();
    }
    if (Paused && Mouse->h1 > 0)
        TogglePause();
    // BlockKeys stops the keyboard handling below, but closing the game and lifting a pause by
    // click still work.
    if (BlockKeys)
        return 0;
    if (!IgnorePauseKey && Keys.KeyHit(KeyPause))
        TogglePause();
    if (Keys.KeyHit(Key::Escape))
        HandleEscape();
    if ((Keys.KeyDown(Key::LeftAlt) || Keys.KeyDown(Key::RightAlt)) && Keys.KeyHit(Key::Enter))
    {
        ToggleFullScreen();
        // Flushed so that the same Enter is not also taken by the checks below or by the screen's
        // SpecificKeys.
        FlushKeys();
    }
    if (!IgnoreFrameworkKeys)
        ReadFrameworkKeys();
    if (!IgnoreDebugKey && Keys.KeyHit('D'))
    {
        Debug = !Debug;
        if (Debug)
        {
            DebugReset();
            LogicTime->Start(Millisecs());
            DebugShowFPSOnly = Keys.KeyDown(Key::LeftShift) || Keys.KeyDown(Key::RightShift);
        }
    }
    if (GraphicPlacement)
    {
        gpX += Keys.KeyHit(Key::Right) - Keys.KeyHit(Key::Left);
        gpY += Keys.KeyHit(Key::Down) - Keys.KeyHit(Key::Up);
    }
    if (!Paused && !Suspended && CurrentTScreen)
        CurrentTScreen->SpecificKeys();
    return 1;
}

// One press does one thing, in this order: end a running fade, lift a pause, leave the key to the
// screen, or start the fade-out towards the screen's Escape destination.
void TGame::HandleEscape()
{
    if (GameFade->Active)
    {
        if (!GameFade->Out)
        {
            // Set before Finish, which reads FadeInAborted to decide whether to keep the counter
            // reached so far.
            GameFade->FadeInAborted = 1;
            GameFade->AbortKey = 0;
        }
        GameFade->Finish();
        return;
    }
    if (Paused)
    {
        Paused = 0;
        UnPause();
        FlushKeys();
        FlushMouse();
        return;
    }
    if (IgnoreEscapeKey)
    {
        // The screen reads Escape itself.
        Keys.RestoreHit(Key::Escape);
        return;
    }
    EscapeSoundPlay();
    int length = CurrentTScreen ? CurrentTScreen->SetEscDestination() : 0;
    // A length of 0, from the screen or because there is none, means the default FadeTime.
    if (length == 0)
        length = FadeTime;
    // With FadeMusic at 0 the fade gets no music channel, so the music keeps its volume. That
    // lasts for this one Escape; the flag then returns to 1.
    const bool fadeMusic = FadeMusic != 0;
    GameFade->Init(static_cast<float>(length), 1, fadeMusic ? MusicChannel : nullptr, 1, 0, nullptr);
    FadeMusic = 1;
}

void TGame::ReadFrameworkKeys()
{
    // Keys are flushed after an action, so a hit that has been acted on is not handled again
    // further down.
    auto act = [](bool hit, auto action) {
        if (!hit)
            return;
        action();
        FlushKeys();
    };
    act(Keys.KeyHit(Key::F1), [this] { MouseLagFix = !MouseLagFix; });
    act(Keys.KeyHit(Key::Minus), [this] {
        SoundChangeVolume(-10);
        MusicChangeVolume(-10, 1);
        SpeechChangeVolume(-10);
    });
    act(Keys.KeyHit(Key::Equals), [this] {
        SoundChangeVolume(10);
        MusicChangeVolume(10, 1);
        SpeechChangeVolume(10);
    });
    const bool control = Keys.KeyDown(Key::LeftControl) || Keys.KeyDown(Key::RightControl);
    // Leaves without a fade: LogicWrapper returns -1 right after the keys are read. The profile is
    // saved only from the screen named "game".
    act(control && Keys.KeyDown('X'), [this] {
        InstantExit = 1;
        if (CurrentProfile && CurrentTScreen && CurrentTScreen->name == "game" && SaveCurrentProfile)
            SaveCurrentProfile();
    });
    act(Keys.KeyHit('F'), [this] { ToggleFullScreen(); });
    act(Keys.KeyHit('B'), [this] {
        if (Display)
            Display->Minimise();
    });
    act(Keys.KeyHit('M'), [this] { ToggleMusic(); });
    act(Keys.KeyHit('S'), [this] { ToggleSound(); });
    // Debug is tested first, so outside debug mode the key hit is not read here and stays
    // available to the screen.
    act(Debug && Keys.KeyHit('T'), [this] {
        if (Fast)
            FastOff();
        else
        {
            SlowMotionOff();
            FastOn();
        }
    });
    act(Debug && Keys.KeyHit('L'), [this] {
        if (SlowMotion)
            SlowMotionOff();
        else
        {
            FastOff();
            SlowMotionOn();
        }
    });
    act(Keys.KeyHit(Key::F12), [this] { TakeScreenshot(); });
    // Cycles through -1, 0 and 1: from 1 the next step would be 2, which wraps to -1.
    act(Debug && Keys.KeyHit('I'), [this] { FlipSync = FlipSync + 1 == 2 ? -1 : FlipSync + 1; });
    act(Debug && Keys.KeyHit('N'), [this] { NoTiming = !NoTiming; });
    act(Keys.KeyHit('V'), [this] { ToggleVSync(); });
    act(Keys.KeyHit('G'), [this] {
        if (SetDriver(Driver ? 0 : 1) && Driver == 1)
            DriverDX9 = 0;
    });
    act(Keys.KeyHit('H'), [this] {
        // Steps round the three drivers; a name that matches neither of the first two leads back
        // to FreeAudio.
        const std::string next = SoundDriver == "FreeAudio"     ? "DirectSound"
                                 : SoundDriver == "DirectSound" ? "OpenAL Generic Software"
                                                                : "FreeAudio";
        ChangeSoundDriver(next, 1);
    });
}

// The drawing order decides what the fade darkens. The pause picture lies over a running fade so
// that it stays readable, and the pointer goes under the black only when FadeMouse is set.
void TGame::ScreenDraw()
{
    DrawTime->Start(Millisecs());
    // NoDraw skips a single frame and resets itself.
    if (NoDraw)
    {
        NoDraw = 0;
        return;
    }
    // Minimised or hidden: nothing is drawn; the logic runs on at its ticks.
    TDesktopWindow* window = dynamic_cast<TDesktopWindow*>(Display);
    if (window && !window->IsVisible())
    {
        // With no frame to present, this wait paces the loop; runs with fixed ticks go on without
        // it.
        if (FixedTicks == 0)
            window->WaitForNextFrame();
        return;
    }
    if (CurrentTScreen)
        CurrentTScreen->Draw();
    if (!GameFade->Active)
        ShowPaused();
    if (FadeMouse)
        Mouse->Draw();
    GameFade->Draw();
    if (GameFade->Active)
        ShowPaused();
    if (!FadeMouse)
        Mouse->Draw();
    DrawTime->Calc(Millisecs());
    DebugPrint();
    PostDraw();
}

void TGame::PostDraw()
{
    // Reading back a pixel and flushing the compositor cut input lag on some drivers; SDL needs neither.
    UsingLagFix = 0;
    UsingAeroLagFix = 0;
    ShowFrame(FlipSync);
    // A desktop window spaces frames at the display's refresh rate, also where the flip does not wait for it or
    // an unchanged frame was not shown at all; fast mode and automated runs with fixed ticks do not wait.
    TDesktopWindow* window = dynamic_cast<TDesktopWindow*>(Display);
    if (window && FlipSync != 0 && !Fast && FixedTicks == 0)
        window->WaitForNextFrame();
    else
        SleepMs(1);
}

void TGame::ShowFrame(int sync)
{
    if (FrameHook)
        FrameHook();
    Renderer()->Present(FixedTicks > 0 ? 0 : sync);
    // The virtual clock moves only when a frame is shown, by the time its ticks stand for: 3 fixed
    // ticks of 5 ms add 15 ms. It advances by at least 1 ms, so time cannot stand still.
    if (VirtualClock)
        VirtualClock->Advance(std::max<std::int64_t>(1, std::lround(FixedRateLogic->MS * std::max(FixedTicks, 1))));
}

void TGame::ShowPaused()
{
    if (!(Paused || Suspended) || !SpritePaused)
        return;
    TRenderer& target = *Renderer();
    if (DimWhenPaused)
    {
        int width = 0;
        int height = 0;
        GetResolution(width, height);
        target.SetBlend(TBlend::Alpha);
        target.SetColor(0, 0, 0);
        target.SetAlpha(0.5f);
        DrawRectAt(-WideScreenOffSetX, 0, static_cast<float>(width), static_cast<float>(height));
    }
    target.SetColor(255, 255, 255);
    target.SetAlpha(1.0f);
    target.SetBlend(TBlend::Alpha);
    DrawImageAt(*SpritePaused, static_cast<float>(NormalWidth) / 2, static_cast<float>(NormalHeight) / 2, 0, 1);
}

void TGame::SpritePausedCreate(TImageRef image)
{
    SpritePaused = std::move(image);
    // ShowPaused draws at the centre of the design area, so the image's handle must be its middle.
    // A null image turns the whole pause overlay off, dimming included.
    if (SpritePaused)
        SpritePaused->MidHandle();
}

void TGame::TogglePause()
{
    Paused = !Paused;
    if (Paused)
        Pause();
    else
        UnPause();
    // The key or click that toggled the pause is dropped, so the game does not react to it as
    // well.
    FlushKeys();
    FlushMouse();
}

void TGame::Pause()
{
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    if (Music)
        MusicOff();
    if (Speech)
        SpeechOff();
    if (PausedUserFunction)
        PausedUserFunction();
}

// Brings back only what was on when Pause ran, and restarts timing so the pause is not caught up.
void TGame::UnPause()
{
    if (PausedMusicState == 1)
        MusicOn();
    if (PausedSpeechState == 1)
        SpeechOn();
    SetPriority();
    FixedRateLogic->Init(Millisecs());
}

void TGame::FastOn()
{
    Fast = 1;
    // Must not run while already fast, or the saved value would be the 0 set below and the former
    // sync would be lost.
    LastFlipSync = FlipSync;
    FlipSync = 0;
    FixedRateLogic->Init(Millisecs());
    FixedRateLogic->HistoryClear();
}

void TGame::FastOff()
{
    // SlowMotionOn's key handler calls this even when fast mode is off; without the check,
    // FlipSync would be overwritten by an old saved value.
    if (!Fast)
        return;
    Fast = 0;
    FlipSync = LastFlipSync;
    FixedRateLogic->Init(Millisecs());
    FixedRateLogic->HistoryClear();
}

void TGame::SlowMotionOn()
{
    SlowMotion = 1;
    CurrentSpeed = SlowMotionSpeed;
    // Slow motion lowers the tick rate itself: a default of 200 at speed 0.5 gives 100. CalcMS
    // must follow, since MS depends on the rate.
    FixedRateLogic->Framerate = FixedRateLogic->FramerateDefault * SlowMotionSpeed;
    FixedRateLogic->CalcMS();
    FixedRateLogic->Init(Millisecs());
}

void TGame::SlowMotionOff()
{
    SlowMotion = 0;
    CurrentSpeed = 1.0f;
    FixedRateLogic->Framerate = static_cast<float>(FixedRateLogic->FramerateDefault);
    FixedRateLogic->CalcMS();
    FixedRateLogic->Init(Millisecs());
}

void TGame::SetFlipSync()
{
    FlipSync = VSync ? 1 : 0;
}

float TGame::CalcAnimLength(int milliseconds) const
{
    return CalcAnimLengthFromFloat(static_cast<float>(milliseconds));
}

float TGame::CalcAnimLengthFromFloat(float milliseconds) const
{
    const float ms = FixedRateLogic->MS > 0 ? FixedRateLogic->MS : 5.0f;
    return milliseconds / ms / CurrentSpeed;
}

// The reverse conversion, cut to whole milliseconds: 200 ticks of 10 ms at speed 0.5 give 1000.
int TGame::CalcMilliSecsFromFrames(int ticks) const
{
    return TruncToInt(static_cast<double>(FixedRateLogic->MS) * CurrentSpeed * ticks);
}

void TGame::SetGP(int x, int y)
{
    gpX = x;
    gpY = y;
}
