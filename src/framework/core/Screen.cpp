/*
 * Gives screens their default life cycle. PreStart either loads and starts the screen or, with
 * StopInit set, runs CoreStart alone; both ways end with the screen current and pending input
 * flushed. Logic, Draw and ListButtons then pass the work to the menu when there is one, and Kill
 * drops what was loaded.
 */
#include "framework/core/Screen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/ImageLoading.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Sprite.h"

void TScreen::ImageLoad(const std::string& imageName, int flags, int /*preload*/)
{
    // Scaled drawing looks best with the default (filtered) flags.
    const int useFlags = Game->UsingVirtualResolution ? -1 : flags;
    Image = LoadImageOrFail(Game->ImagePath + imageName, useFlags);
    Image->SetHandle(0, 0);
}

void TScreen::HeaderLoad(const std::string& imageName, float x, float y, int /*preload*/)
{
    Header = TSprite::Create(x, y, Game->ImagePath + imageName + Ext);
}

void TScreen::PreStart()
{
    if (!StopInit)
    {
        Load();
        Start();
    }
    else
        CoreStart();
}

void TScreen::ResetStops()
{
    StopKill = 0;
    StopInit = 0;
}

void TScreen::Load() {}

void TScreen::Start()
{
    Game->Mouse->On();
    Game->IgnoreEscapeKey = 0;
    CoreStart();
}

void TScreen::CoreStart()
{
    Game->CurrentTScreen = this;
    if (Menu)
        Menu->ManageNoSound(0, 0);
    FlushKeys();
    FlushMouse();
    Game->FixedRateLogic->Init(Game->Millisecs());
}

void TScreen::PostFadeIn() {}

void TScreen::PostFadeOut() {}

void TScreen::Kill()
{
    Image.reset();
    Header.reset();
    // The menu is shared, so it is killed explicitly; another holder could keep its destructor
    // from running at the reset.
    if (Menu)
        Menu->Kill();
    Menu.reset();
}

void TScreen::Logic()
{
    if (Menu)
        Menu->Manage(0, 0);
}

void TScreen::Draw()
{
    TRenderer& target = *Game->Renderer();
    if (Image)
    {
        target.SetBlend(TBlend::Solid);
        // Centres the background over the wider view: a WideWidth of 1000 against a NormalWidth of
        // 800 gives x = -100.
        const float x = Game->WideScreen ? -static_cast<float>(Game->WideWidth - Game->NormalWidth) / 2.0f : 0.0f;
        DrawImageAt(*Image, x, 0, 0, 1);
    }
    else
        target.Clear();
    // The background is drawn solid; the header and menu go over it with alpha, so the blend must
    // change before them.
    target.SetBlend(TBlend::Alpha);
    if (Header)
        Header->Draw();
    if (Menu)
        Menu->Draw(0, 0);
}

int TScreen::SetEscDestination()
{
    Game->DestinationTScreen = Game->ExitScreen.get();
    return 0;
}

void TScreen::SpecificKeys() {}

void TScreen::DescribeState(TStateWriter& /*state*/) const {}

void TScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (Menu)
        Menu->ListButtons(buttons);
}
