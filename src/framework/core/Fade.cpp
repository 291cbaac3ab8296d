/*
 * Runs splash fades as blocking loops: each pass checks for a cut-off, reads the clock, works out
 * Ratio, moves the background and draws a frame. Ratio drives both the picture's alpha and the
 * channel's volume, so sound and picture fade together. FadeDo goes on from the current StartTime
 * and Elapsed, so Reset must come before each further fade; WaitForTime resets by itself.
 */
#include "framework/core/Fade.h"

#include "framework/core/Channel.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"

#include <algorithm>

void TFade::Init(float lengthMs, TImageRef image, std::shared_ptr<TChannel> channel)
{
    Length = lengthMs;
    Image = std::move(image);
    Channel = std::move(channel);
    Reset();
}

void TFade::Reset()
{
    StartTime = static_cast<float>(Game->Millisecs());
    Elapsed = 0;
    LastTime = StartTime;
}

void TFade::CentreImage()
{
    if (!Image)
        return;
    X = (Game->ScreenWidth - Image->FrameWidth()) / 2;
    Y = (Game->ScreenHeight - Image->FrameHeight()) / 2;
}

bool TFade::CutShort()
{
    Game->DoPeekEvent();
    // TerminatedEvent is left set here, so a close request also cuts short the fades that follow
    // until GameTerminated clears it.
    if (Game->Keys.AnyKeyHit() || Game->Mouse->GetMh(0) > 0 || Game->TerminatedEvent)
    {
        FlushKeys();
        FlushMouse();
        return true;
    }
    return false;
}

int TFade::FadeDo(int out)
{
    Out = out;
    FlushKeys();
    FlushMouse();
    // The test uses the previous frame's time, so the last frame drawn is past Length and shows
    // the clamped end value. A Length of 0 still draws a frame.
    while (Elapsed <= Length)
    {
        if (CutShort())
            return -1;
        const float now = static_cast<float>(Game->Millisecs());
        Elapsed = now - StartTime;
        // With Length 500 and Elapsed 125, Ratio is 0.25 fading in and 0.75 fading out.
        Ratio = Length > 0 ? std::clamp(Elapsed / Length, 0.0f, 1.0f) : 1.0f;
        if (Out == 1)
            Ratio = 1.0f - Ratio;
        if (Background)
            MoveBackground(now, Elapsed);
        Draw();
    }
    return 1;
}

void TFade::MoveBackground(float now, float elapsed)
{
    // Speeds are per second, so the drift does not depend on the frame rate.
    const float seconds = (now - LastTime) / 1000.0f;
    BackgroundX += BackgroundXSpeed * seconds;
    BackgroundY += BackgroundYSpeed * seconds;
    BackgroundZoom += BackgroundZoomSpeed * seconds;
    // With Length 1000 and BackgroundFadeTime 200, a fade-in reaches half alpha at 100 ms and a
    // fade-out at 900 ms. Out is -1 while WaitForTime holds the picture, which keeps the
    // background opaque.
    if (Out == -1 || BackgroundFadeTime <= 0)
        BackgroundAlpha = 1.0f;
    else if (Out == 0)
        BackgroundAlpha = std::min(elapsed / BackgroundFadeTime, 1.0f);
    else
        BackgroundAlpha = std::max(1.0f - (elapsed - (Length - BackgroundFadeTime)) / BackgroundFadeTime, 0.0f);
    LastTime = now;
}

int TFade::WaitForTime(float ms)
{
    Out = -1;
    Reset();
    Ratio = 1.0f;
    while (Elapsed <= ms)
    {
        if (CutShort())
            return -1;
        const float now = static_cast<float>(Game->Millisecs());
        Elapsed = now - StartTime;
        if (Background)
            MoveBackground(now, Elapsed);
        Draw();
    }
    return 1;
}

void TFade::Draw()
{
    TRenderer& target = *Game->Renderer();
    target.Clear();
    target.SetBlend(TBlend::Alpha);
    if (Background)
    {
        target.SetScale(BackgroundZoom, BackgroundZoom);
        target.SetAlpha(BackgroundAlpha);
        // BackgroundX and BackgroundY are in unzoomed picture pixels: 10 at zoom 2 moves the
        // picture 20 to the left.
        DrawImageAt(*Background, -BackgroundX * BackgroundZoom, -BackgroundY * BackgroundZoom, 0, 1);
        target.SetScale(1.0f, 1.0f);
    }
    if (Image)
    {
        target.SetAlpha(Ratio);
        const float handleX = Image->HandleX();
        const float handleY = Image->HandleY();
        // Adding the handle cancels the one DrawImageAt applies, so X and Y stay the top-left
        // corner.
        DrawImageAt(*Image, static_cast<float>(X) + handleX, static_cast<float>(Y) + handleY, 0, 1);
    }
    target.SetAlpha(1.0f);
    if (Channel)
        Channel->SetVolume(static_cast<float>(Game->SoundVolume) / 100.0f * Ratio);
    Game->ShowFrame(Game->FlipSync);
    Game->SleepMs(1);
}

void TFade::Full()
{
    Ratio = 1.0f;
    Draw();
}

void TFade::Zero()
{
    Ratio = 0.0f;
    Draw();
}
