/*
 * Drives a tooltip from a hover clock and two fade levels, one for the background and one for the
 * text. SetText wraps the text ahead of time; Collide, called each tick, advances the clock,
 * places the tooltip and moves the fades; Draw paints the result. Visible stays set during the
 * fade-out, so the tooltip is still drawn after the pointer leaves.
 */
#include "framework/widgets/ToolTip.h"

#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/TextLayout.h"
#include "framework/resources/TextRenderer.h"

#include <algorithm>

void TToolTip::SetCollideCounterMax(int ms)
{
    CollideCounterMax = Game->CalcAnimLength(ms);
}

// Wrapping measures with the current font, so Font, TextDrawWidth and FontScale must be set first.
// A call refused during a fade is not remembered; the caller has to repeat it.
void TToolTip::SetText(const std::string& text)
{
    if (FadeLevel > 0 || FadeTextLevel > 0)
        return;
    Text = text;
    const std::shared_ptr<TImageFont> imageFont = Font ? Font->ImageFont : nullptr;
    const TTextMeasure measure = [imageFont](const std::string& line) {
        return imageFont ? imageFont->TextWidth(line) : 0.0f;
    };
    TextWrapped = WordWrapLines(SplitLines(text), TextDrawWidth, measure, FontScale);
}

void TToolTip::Place()
{
    const TMousePointer& mouse = *Game->Mouse;
    const float imageW = image ? static_cast<float>(image->w) : 0.0f;
    const float imageH = image ? static_cast<float>(image->h) : 0.0f;
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(mouse.y);
    const float screenH = static_cast<float>(Game->ScreenHeight);
    const float below = mouseY + static_cast<float>(mouse.h + GapFromMouse);
    // Flips above the pointer when the picture would reach the bottom edge. With the mouse at 700,
    // height 32, gap 5, picture 60 and screen 768, below is 737, 797 is too far, and y becomes
    // 635.
    y = AlwaysShowAboveMouse || below + imageH >= screenH ? mouseY - static_cast<float>(GapFromMouse) - imageH : below;
    // The visible area runs from -margin to the screen width + margin in wide mode.
    const float margin = Game->WideScreenOffSetX;
    const float rightEdge = static_cast<float>(Game->ScreenWidth) + margin;
    x = mouseX + static_cast<float>(XOffset);
    if (x + imageW > rightEdge)
        x = rightEdge - imageW;
    // Applied after the right-edge shift, so a picture wider than the visible area lines up with
    // the left edge.
    x = std::max(x, -margin);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // picture taller than the screen starts at 0.
    y = std::clamp(y, 0.0f, std::max(0.0f, screenH - imageH));
}

void TToolTip::Collide(int overTarget)
{
    bool showing = false;
    if (!overTarget)
        CollideCounter = 0;
    else
    {
        CollideCounter += Delta();
        if (CollideCounter > CollideCounterMax)
        {
            // Read before Visible is set. Coming back during a fade-out is not an appearance, so
            // there is no second sound and, with SetCoordsOnceOnly, no new position.
            const bool appearing = !Visible;
            if (appearing && ToolTipSound && Game->Channels)
                Game->Channels->PlayGameSound(ToolTipSound.get(), nullptr, 1.0f, 0.0f);
            Visible = 1;
            showing = true;
            if (DrawUnderMouseCursor && (!SetCoordsOnceOnly || appearing))
                Place();
        }
    }
    if (showing)
    {
        // At the default 0.02 and a Delta of 1, a full fade-in takes 50 ticks.
        FadeLevel = Fade ? std::min(MaxFade, FadeLevel + FadeInSpeed * Delta()) : MaxFade;
        FadeTextLevel = Fade ? std::min(MaxTextFade, FadeTextLevel + FadeInSpeed * Delta()) : MaxTextFade;
        return;
    }
    if (!Fade)
    {
        FadeLevel = FadeTextLevel = 0;
        Visible = 0;
        return;
    }
    FadeLevel = std::max(0.0f, FadeLevel - FadeOutSpeed * Delta());
    FadeTextLevel = std::max(0.0f, FadeTextLevel - FadeOutSpeed * Delta());
    if (FadeTextLevel <= 0)
        Visible = 0;
}

void TToolTip::Draw()
{
    if (!Visible)
        return;
    SetBlend(TBlend::Alpha);
    SetColor(255, 255, 255);
    SetAlpha(FadeLevel);
    if (image)
        image->Draw(x, y, 0);
    if (Font)
    {
        Font->Apply();
        SetAlpha(FadeTextLevel);
        // A LineGap of 0 selects 10 pixels; otherwise the fraction is dropped, so 12.7 gives 12.
        const float gap = LineGap != 0 ? static_cast<float>(static_cast<int>(LineGap)) : 10.0f;
        for (size_t line = 0; line < TextWrapped.size(); ++line)
            DrawAlignedText(TextWrapped[line], x + TextXOffset + 5,
                            y + TextYOffset + 5 + static_cast<float>(line) * gap, Font->Shadow ? 1 : 0, 0,
                            RoundedCoords);
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void TToolTip::Kill()
{
    image.reset();
    Font.reset();
    ToolTipSound.reset();
    TextWrapped.clear();
    Visible = 0;
}
