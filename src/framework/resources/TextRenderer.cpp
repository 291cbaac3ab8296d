/*
 * Draws text with the font held in Game->CurrentImageFont. DrawAlignedText turns an anchor point
 * into a left edge, then goes through DrawLine to either DrawShadowedText or DrawTextAt. Both ways
 * end in DrawTextAt, which alone adds the wide-screen offset and calls the font, so callers pass
 * positions without that offset.
 */
#include "framework/resources/TextRenderer.h"

#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/resources/ImageFont.h"

#include <cmath>

namespace
{
void DrawLine(const std::string& text, float x, float y, int shadow)
{
    if (shadow)
        DrawShadowedText(x, y, text);
    else
        DrawTextAt(text, x, y);
}

void RoundPosition(float& x, float& y, int round)
{
    if (!round)
        return;
    x = static_cast<float>(Round(x));
    y = static_cast<float>(Round(y));
}
} // namespace

void SetImageFont(std::shared_ptr<TImageFont> font)
{
    Game->CurrentImageFont = std::move(font);
}

std::shared_ptr<TImageFont> GetImageFont()
{
    return Game->CurrentImageFont;
}

float CurrentTextWidth(const std::string& text)
{
    return Game->CurrentImageFont ? Game->CurrentImageFont->TextWidth(text) : 0.0f;
}

float CurrentTextHeight()
{
    return Game->CurrentImageFont ? Game->CurrentImageFont->TextHeight() : 0.0f;
}

void DrawTextAt(const std::string& text, float x, float y)
{
    if (Game->CurrentImageFont)
        Game->CurrentImageFont->Draw(text, x + Game->WideScreenOffSetX, y);
}

void DrawAlignedText(const std::string& text, float x, float y, int shadow, int alignment, int round)
{
    if (!Game->Renderer())
        return;
    TRenderer& target = *Game->Renderer();
    switch (alignment)
    {
    case TextAlignment::Left:
        break;
    case TextAlignment::Centre:
    {
        // The measured width is for scale 1, so it is scaled before halving: a width of 100 at
        // scale 2 moves x left by 100.
        float width = CurrentTextWidth(text);
        if (target.GetScaleX() != 1.0f)
            width *= target.GetScaleX();
        x -= width / 2;
        if (target.GetScaleY() != 1.0f)
        {
            const float height = CurrentTextHeight();
            // Moves the text up by half its growth so that it stays centred on its unscaled
            // middle. A height of 20 at scale 1.5 grows by 10, so y drops by 5.
            y -= (height * target.GetScaleY() - height) / 2;
        }
        break;
    }
    case TextAlignment::Right:
        // Rounded before the width is taken off, and the width is the unscaled one.
        RoundPosition(x, y, round);
        x -= CurrentTextWidth(text);
        DrawLine(text, x, y, shadow);
        return;
    default:
        return;
    }
    RoundPosition(x, y, round);
    DrawLine(text, x, y, shadow);
}

void DrawShadowedText(float x, float y, const std::string& text)
{
    if (!Game->Renderer())
        return;
    TRenderer& target = *Game->Renderer();
    // Blend and colour are saved before the shadow changes them: the colour is needed again for
    // the text itself, the blend for the caller.
    const TBlend blend = target.GetBlend();
    int red = 255;
    int green = 255;
    int blue = 255;
    target.GetColor(red, green, blue);
    target.SetBlend(TBlend::Alpha);
    target.SetColor(0, 0, 0);
    // The two opacities multiply so that the shadow fades with its text: 0.5 with a text alpha of
    // 0.8 gives 0.4.
    target.SetAlpha(Game->TextShadowAlpha * Game->TextAlpha);
    // The shadow goes first so that the text covers it where they overlap.
    DrawTextAt(text, x + Game->TextShadowX, y + Game->TextShadowY);
    target.SetColor(red, green, blue);
    target.SetAlpha(Game->TextAlpha);
    DrawTextAt(text, x, y);
    target.SetBlend(blend);
}
