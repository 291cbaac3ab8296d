/*
 * Shows the game's name centred over the first background while the title music plays. Load
 * prepares music and picture, Start begins the music and a fade, and Draw paints the name over
 * what TScreen::Draw has put down.
 */
#include "app/WelcomeScreen.h"

#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/resources/Font.h"
#include "framework/resources/NamedFonts.h"

void TWelcomeScreen::Load()
{
    // The title music, as the title screen will play it: streamed from its file, looping.
    Game->MusicLoad("title", 1);
    if (!Game->BackgroundFiles.empty())
        ImageLoad("backgrounds/" + Game->BackgroundFiles.front() + ".jpg", -1, 1);
}

void TWelcomeScreen::Start()
{
    TScreen::Start();
    Game->MusicPlay(1, 0, 0);
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

void TWelcomeScreen::Draw()
{
    TScreen::Draw();
    const std::shared_ptr<TFont> named = FindNamedFont("XLARGEBUTTONFONT");
    if (!named)
        return;
    TFont& font = *named;
    TRenderer& target = *Game->Renderer();
    // Half the leftover width centres the name: a width of 800 and a text of 300 give 250 before
    // the wide-screen offset.
    const float x = (static_cast<float>(Game->NormalWidth) - font.TextWidth(Game->GameName)) / 2.0f + Game->WideScreenOffSetX;
    const float y = static_cast<float>(Game->NormalHeight) / 2.0f - font.TextHeight() / 2.0f;
    target.SetBlend(TBlend::Alpha);
    // The dark, translucent copy goes first, shifted by 3 both ways, so the light name lies on
    // top.
    target.SetColor(60, 35, 20);
    target.SetAlpha(0.6f);
    font.Draw(Game->GameName, x + 3, y + 3);
    target.SetColor(255, 244, 222);
    target.SetAlpha(1.0f);
    font.Draw(Game->GameName, x, y);
    target.SetColor(255, 255, 255);
}
