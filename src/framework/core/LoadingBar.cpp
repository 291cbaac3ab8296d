/*
 * Keeps the bar's progress as a pixel width and draws the bar picture cut off at that width. Init
 * must come first, because it takes the size from the picture and resets the step counts; Centre
 * and SetSteps then work from that width. Each Progress call moves the width on by one step up to
 * the full bar, and Draw changes to the final picture, if there is one, once the steps are done.
 */
#include "framework/core/LoadingBar.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"

#include <algorithm>

void TLoadingBar::Init(TImageRef image, TImageRef emptyImage, TImageRef finalImage)
{
    Image = std::move(image);
    EmptyImage = std::move(emptyImage);
    FinalImage = std::move(finalImage);
    // The pictures are placed by their top left corner. Images are shared, so the new handle holds
    // for their other users too.
    for (const TImageRef& picture : {Image, EmptyImage, FinalImage})
        if (picture)
            picture->SetHandle(0, 0);
    x = y = 0;
    w = Image ? Image->FrameWidth() : 0;
    h = Image ? Image->FrameHeight() : 0;
    Position = 0;
    Steps = 0;
    StepSize = 0;
    CurrentStep = 0;
    Finished = 0;
}

void TLoadingBar::Centre(int centreY)
{
    x = (Game->ScreenWidth - w) / 2;
    y = centreY;
}

void TLoadingBar::SetSteps(int steps)
{
    Steps = static_cast<float>(steps);
    // A 300-pixel bar with 4 steps moves 75 pixels a step. With no steps, the first Progress call
    // fills and finishes the bar.
    StepSize = steps > 0 ? static_cast<float>(w) / static_cast<float>(steps) : static_cast<float>(w);
}

void TLoadingBar::SetBackgroundColour(int r, int g, int b)
{
    BgR = r;
    BgG = g;
    BgB = b;
}

void TLoadingBar::SetBorderColour(int r, int g, int b)
{
    BorderR = r;
    BorderG = g;
    BorderB = b;
}

void TLoadingBar::Progress()
{
    ++CurrentStep;
    // More steps than declared must not draw past the bar.
    Position = std::min(static_cast<float>(CurrentStep) * StepSize, static_cast<float>(w));
    if (static_cast<float>(CurrentStep) >= Steps)
        Finished = 1;
}

int TLoadingBar::Draw()
{
    if (Mode == 1 && !Image)
        return 0;
    TRenderer& target = *Game->Renderer();
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    if (Finished && FinalImage)
    {
        target.SetBlend(TBlend::Alpha);
        if (DrawEmptyUnderFinal && EmptyImage)
            DrawImageAt(*EmptyImage, left, top, 0, 1);
        DrawImageAt(*FinalImage, left, top, 0, 1);
        target.SetBlend(TBlend::Solid);
        return 1;
    }
    if (Mode == 0)
    {
        target.SetBlend(TBlend::Solid);
        target.SetColor(BorderR, BorderG, BorderB);
        // A rectangle one pixel larger on each side; the background drawn over it leaves the
        // border showing.
        DrawRectAt(left - 1, top - 1, static_cast<float>(w + 2), static_cast<float>(h + 2));
        target.SetColor(BgR, BgG, BgB);
        DrawRectAt(left, top, static_cast<float>(w), static_cast<float>(h));
        target.SetColor(255, 255, 255);
    }
    else if (Mode == 1 && EmptyImage)
    {
        target.SetBlend(TBlend::Alpha);
        DrawImageAt(*EmptyImage, left, top, 0, 1);
    }
    // Below one whole pixel there is nothing to reveal, as the width is cut to whole pixels.
    if (Image && Position >= 1)
    {
        target.SetBlend(TBlend::Alpha);
        DrawImageRectAt(*Image, left, top, 0, 0, static_cast<float>(static_cast<int>(Position)),
                        static_cast<float>(h), 0);
    }
    target.SetBlend(TBlend::Solid);
    return 1;
}
