// Screen switches: when a fade-out ends, the old screen is killed and the destination started.

#include "framework/core/Game.h"

#include "framework/core/Fatal.h"
#include "framework/core/GameFade.h"
#include "framework/core/LoadingScreen.h"
#include "framework/core/Screen.h"

void TGame::ScreenChange()
{
    // GetDone comes first and clears the mark even after a fade-in, so that mark cannot trigger a
    // switch later.
    if (!GameFade->GetDone() || !GameFade->Out)
        return;
    if (CurrentTScreen && !CurrentTScreen->StopKill)
        CurrentTScreen->Kill();
    if (!DestinationTScreen)
        RaiseFatal("Screen '" + (CurrentTScreen ? CurrentTScreen->name : std::string()) +
                   "' does not have a destination screen set!");
    LastTScreen = CurrentTScreen;
    // The exit screen is not started. InstantExit makes LogicWrapper answer -1 on the next tick,
    // since this tick's check has already passed.
    if (DestinationTScreen == ExitScreen.get())
    {
        InstantExit = 1;
        CurrentTScreen = ExitScreen.get();
    }
    else
        DestinationTScreen->PreStart();
    FlushKeys();
    FlushMouse();
}

int TGame::Fading() const
{
    return GameFade->Active;
}

void TGame::MoveBar()
{
    LoadingScreen->Progress();
    LoadingScreen->Draw();
    ShowFrame(FlipSync);
}
