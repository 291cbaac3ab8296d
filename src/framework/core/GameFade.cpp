/*
 * Drives a timed fade in which one value, Ratio, sets both the brightness and the volume: 1 is
 * full picture and sound, 0 is black and silent. Init starts a fade; Manage then advances Counter
 * once per call, CalcRatio turns it into Ratio, FadeChannels passes that to the sound channels,
 * and Draw lays black over the picture. Natural ends, aborts and disabled fades all pass through
 * Finish, which sets Done for GetDone to hand out once.
 */
#include "framework/core/GameFade.h"

#include "framework/core/Channel.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/Game.h"
#include "framework/core/GameChannel.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"
#include "framework/core/Screen.h"

#include <algorithm>

int TGameFade::Init(float lengthMs, int out, std::shared_ptr<TChannel> channel, int allowAnim, int startCounter,
                    std::shared_ptr<TGameChannel> channel2)
{
    if (Active)
        return 0;
    // Length counts logic ticks, not milliseconds: 500 ms at 5 ms per tick and normal speed gives
    // 100.
    Length = TruncToInt(Game->CalcAnimLengthFromFloat(lengthMs));
    Counter = static_cast<float>(startCounter);
    Active = 1;
    Out = out;
    FlushKeys();
    FlushMouse();
    Done = 0;
    Channel = std::move(channel);
    Channel2 = std::move(channel2);
    AllowAnim = allowAnim;
    FadeInAborted = 0;
    FadeCounterBeforeAbort = 0;
    SetToFullOnAbort = 1;
    AbortKey = -1;
    if (out)
        Game->FadeMusic = 1;
    Ratio = out ? 1.0f : 0.0f;
    if (startCounter > 0)
        CalcRatio();
    // With fades disabled the fade ends inside Init: it still returns 1, but Active is 0 again and
    // Done is already set.
    if (!Game->Fade || Game->NoFade)
        Finish();
    return 1;
}

void TGameFade::Finish()
{
    Active = 0;
    Done = 1;
    if (!Out)
    {
        if (SetToFullOnAbort)
            Ratio = 1.0f;
        if (FadeInAborted)
            FadeCounterBeforeAbort = Counter;
    }
    else
        Ratio = 0.0f;
    FadeChannels();
    if (Out)
    {
        if (Channel2)
        {
            // The second channel is stopped before its pointer is reset, and only after a
            // fade-out.
            if (Channel2IsGameChannelArray && Game->Channels)
                Game->Channels->StopGameChannel(Channel2);
            else
                Channel2->Kill();
            Channel2.reset();
        }
        Game->SpeechStop();
    }
    if (!Out)
    {
        if (Game->CurrentTScreen)
            Game->CurrentTScreen->PostFadeIn();
    }
    else
    {
        if (Game->Fade && !Game->NoFade && Game->Renderer())
        {
            // One black frame between two screens.
            Game->Renderer()->Clear();
            if (!Game->FadeMouse)
                Game->Mouse->Draw();
            Game->ShowFrame(1);
        }
        if (Game->CurrentTScreen)
            Game->CurrentTScreen->PostFadeOut();
    }
    // NoFade holds for one fade only, so it is cleared at each end.
    Game->NoFade = 0;
    FlushKeys();
    FlushMouse();
}

int TGameFade::Manage()
{
    if (!Active)
        return 0;
    const int key = Game->Keys.FirstKeyHit();
    const bool clicked = Game->Mouse->h1 > 0;
    // Input cuts the fade short and answers -1, a natural end answers 1. AbortKey stays -1 when a
    // click did it.
    if (key >= 0 || clicked)
    {
        if (!Out)
        {
            FadeInAborted = 1;
            AbortKey = key >= 0 ? key : -1;
        }
        Finish();
        return -1;
    }
    Counter += Delta();
    CalcRatio();
    FadeChannels();
    if (Counter >= static_cast<float>(Length))
    {
        Finish();
        return 1;
    }
    return 0;
}

void TGameFade::CalcRatio()
{
    // Counter 30 of Length 120 gives 0.25 fading in and 0.75 fading out. A zero Length counts as
    // complete, which avoids dividing by zero.
    Ratio = Length > 0 ? std::clamp(Counter / static_cast<float>(Length), 0.0f, 1.0f) : 1.0f;
    if (Out)
        Ratio = 1.0f - Ratio;
}

void TGameFade::FadeChannels()
{
    if (Channel)
        Channel->SetVolume(Ratio * static_cast<float>(Game->GetMusicVolume()) / 100.0f);
    if (Channel2 && Channel2->Channel)
        Channel2->Channel->SetVolume(static_cast<float>(Game->SoundVolume) / 100.0f * Ratio);
    if (Game->SpeechChannel)
        Game->SpeechChannel->SetVolume(static_cast<float>(Game->SpeechVolume) / 100.0f * Ratio);
}

void TGameFade::Draw()
{
    if (!Active)
        return;
    TRenderer& target = *Game->Renderer();
    int width = 0;
    int height = 0;
    Game->GetResolution(width, height);
    target.SetBlend(TBlend::Alpha);
    target.SetColor(0, 0, 0);
    target.SetAlpha(1.0f - Ratio);
    // The whole design area with a 1-pixel margin, from the left edge of the visible area.
    target.FillRect(-1.0f, -1.0f, static_cast<float>(width + 2), static_cast<float>(height + 2));
    target.SetColor(255, 255, 255);
    target.SetAlpha(1.0f);
}

int TGameFade::GetDone()
{
    const int done = Done;
    Done = 0;
    return done;
}
