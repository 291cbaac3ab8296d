/*
 * Pushes a font bundle's colour, shadow and image font into the shared text drawing state. That
 * state lies outside the bundle, so applying another font replaces the current one. Init ends by
 * measuring, which needs the image font stored first and also makes it current. Draw, TextWidth
 * and TextHeight go straight to the image font instead, and draw nothing or give 0 without one.
 */
#include "framework/resources/Font.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextRenderer.h"

namespace
{
void ApplyColor(const TColor& color)
{
    SetColor(color.r, color.g, color.b);
    SetAlpha(color.a);
}
} // namespace

void TFont::Apply()
{
    if (Color)
        ApplyCustomColor(*Color);
    else
    {
        // Without a colour of its own the font sets neither colour nor alpha itself.
        if (Shadow)
            Shadow->ApplyToText();
        SetImageFont(ImageFont);
    }
}

void TFont::ApplyCustomColor(const TColor& color)
{
    ApplyColor(color);
    if (Shadow)
    {
        Shadow->ApplyToText();
        // Written only for a font with a shadow; without one this method leaves TextAlpha alone.
        Game->TextAlpha = color.a;
    }
    SetImageFont(ImageFont);
}

void TFont::ApplyInverse()
{
    // The shadow is not applied here, and without an inverse colour only the image font is set.
    if (InverseColor)
        ApplyColor(*InverseColor);
    SetImageFont(ImageFont);
}

void TFont::ApplyScale(float scale)
{
    SetScale(scale, scale);
}

float TFont::CalcHeight()
{
    SetImageFont(ImageFont);
    H = ImageFont ? ImageFont->TextHeight() : 0.0f;
    return H;
}

std::shared_ptr<TFont> TFont::Create(std::shared_ptr<TImageFont> imageFont, std::shared_ptr<TColor> color,
                                     std::shared_ptr<TShadow> shadow, int fixedWidth,
                                     std::shared_ptr<TColor> inverseColor, const std::string& name)
{
    auto font = std::make_shared<TFont>();
    font->Init(std::move(imageFont), std::move(color), std::move(shadow), fixedWidth, std::move(inverseColor),
               name);
    return font;
}

void TFont::Kill()
{
    // Gives up this bundle's shares only; Name, FixedWidth and H keep their values.
    ImageFont.reset();
    Color.reset();
    InverseColor.reset();
    Shadow.reset();
}

void TFont::Init(std::shared_ptr<TImageFont> imageFont, std::shared_ptr<TColor> color,
                 std::shared_ptr<TShadow> shadow, int fixedWidth, std::shared_ptr<TColor> inverseColor,
                 const std::string& name)
{
    ImageFont = std::move(imageFont);
    Color = std::move(color);
    Shadow = std::move(shadow);
    FixedWidth = fixedWidth;
    InverseColor = std::move(inverseColor);
    Name = name;
    CalcHeight();
}

void TFont::RestoreScale()
{
    // Goes back to 1, not to the scale in force before ApplyScale.
    SetScale(1.0f, 1.0f);
}

void TFont::Draw(const std::string& text, float x, float y) const
{
    if (ImageFont)
        ImageFont->Draw(text, x, y);
}

float TFont::TextWidth(const std::string& text) const
{
    return ImageFont ? ImageFont->TextWidth(text) : 0.0f;
}

float TFont::TextHeight() const
{
    return ImageFont ? ImageFont->TextHeight() : 0.0f;
}
