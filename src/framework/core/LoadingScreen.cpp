/*
 * Shows a background, a progress bar and a caption while other code loads and reports its steps.
 * SpecialLoad sets up the pictures; when it is given a bar, SetSteps must follow it, because
 * setting up the bar resets the count. Each Progress call then moves the bar. Once Logic runs, it
 * starts a fade and names the destination screen. DrawLoading is a separate notice that reuses the
 * caption picture.
 */
#include "framework/core/LoadingScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/ImageLoading.h"
#include "platform/FileSystem.h"

namespace
{
// "gui/loadingbar.png" with "empty." in place of the extension's dot: gui/loadingbarempty.png.
std::string BarVariant(const std::string& bar, const std::string& word)
{
    const size_t dot = bar.rfind('.');
    if (dot == std::string::npos)
        return bar + word;
    return bar.substr(0, dot) + word + bar.substr(dot);
}

// A missing file gives null, which the bar accepts for its empty and final pictures.
TImageRef LoadIfPresent(const std::string& path)
{
    if (!FileSystem::Exists(FileSystem::ResolveNoCase(path)))
        return nullptr;
    return LoadImageOrFail(path, -1);
}
} // namespace

void TLoadingScreen::SpecialLoad(const std::string& background, const std::string& bar, const std::string& caption,
                                 int captionX, int captionY)
{
    name = "loading";
    ImageLoad(background, 0, 1);
    if (!bar.empty())
    {
        const std::string path = Game->ImagePath + bar;
        LoadingBar->Init(LoadImageOrFail(path, -1), LoadIfPresent(BarVariant(path, "empty")),
                         LoadIfPresent(BarVariant(path, "final")));
    }
    LoadingTextImage = LoadImageOrFail(Game->ImagePath + caption, -1);
    LoadingTextImage->MidHandle();
    // A coordinate of 0 stands for the screen centre, so the caption cannot be placed at exactly
    // 0.
    LoadingX = captionX != 0 ? captionX : Game->ScreenWidth / 2;
    LoadingY = captionY != 0 ? captionY : Game->ScreenHeight / 2;
    Finished = 0;
    Game->MusicNone();
}

void TLoadingScreen::SetSteps(int steps)
{
    LoadingBar->SetSteps(steps);
}

void TLoadingScreen::Start()
{
    TScreen::Start();
    if (!EscapeCloses)
        Game->IgnoreEscapeKey = 1;
}

void TLoadingScreen::Kill()
{
    TScreen::Kill();
    // A fresh bar drops the old pictures and keeps the pointer valid for SetSteps and Progress,
    // which use it without a check. LoadingTextImage is kept, so DrawLoading can still show it
    // later.
    LoadingBar = std::make_unique<TLoadingBar>();
    LoadingTextImage2.reset();
    if (CustomKillFunction)
        CustomKillFunction();
}

void TLoadingScreen::Logic()
{
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, FadeMusic ? Game->MusicChannel : nullptr, 0, 0,
                         nullptr);
    Game->DestinationTScreen = Destination;
}

void TLoadingScreen::Draw()
{
    TScreen::Draw();
    if (LoadingBar)
        LoadingBar->Draw();
    if (!Finished && LoadingTextImage)
    {
        Game->Renderer()->SetBlend(TBlend::Alpha);
        DrawImageAt(*LoadingTextImage, static_cast<float>(LoadingX), static_cast<float>(LoadingY), 0, 1);
    }
    if (CustomDrawFunction)
        CustomDrawFunction();
}

void TLoadingScreen::DrawLoading(int mode)
{
    TRenderer& target = *Game->Renderer();
    if (mode == 1)
        target.Clear();
    // This overwrites the caption position from SpecialLoad, so later Draw calls use the centre as
    // well.
    LoadingX = Game->ScreenWidth / 2;
    LoadingY = Game->ScreenHeight / 2;
    if (mode == 0 || (mode == 1 && Game->Music == 1))
    {
        const TImageRef& caption =
            DrawLoadingTextImage2 && LoadingTextImage2 ? LoadingTextImage2 : LoadingTextImage;
        if (caption)
        {
            target.SetBlend(TBlend::Alpha);
            DrawImageAt(*caption, static_cast<float>(LoadingX), static_cast<float>(LoadingY), 0, 1);
        }
    }
    if (mode == 1)
    {
        if (!Game->FadeMouse)
            Game->Mouse->Draw();
        Game->ShowFrame(1);
    }
}

void TLoadingScreen::Progress()
{
    LoadingBar->Progress();
    Finished = LoadingBar->Finished;
    if (Finished)
    {
        // Keys and clicks made during loading are thrown away so that they do not act on the next
        // screen.
        FlushKeys();
        FlushMouse();
        Game->Mouse->UpdateCoords();
    }
}
