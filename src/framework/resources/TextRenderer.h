#pragma once

#include <memory>
#include <string>

class TImageFont;

// Drawing text in game coordinates with the current image font: plain, aligned and with a drop shadow. Every
// routine adds the wide-screen offset to x and uses the renderer's colour, alpha and scale.

// Alignment codes of aligned text.
namespace TextAlignment
{
constexpr int Left = 0;   // x is the left edge
constexpr int Centre = 1; // x is the centre
constexpr int Right = 2;  // x is the right edge
} // namespace TextAlignment

void SetImageFont(std::shared_ptr<TImageFont> font);
std::shared_ptr<TImageFont> GetImageFont();
// Width of the text and line height in the current font at scale 1; 0 without a font.
float CurrentTextWidth(const std::string& text);
float CurrentTextHeight();

// The text's top-left at (x, y); nothing without a current font.
void DrawTextAt(const std::string& text, float x, float y);
// Aligned text, optionally shadowed and rounded to whole pixels; an unknown alignment draws nothing.
void DrawAlignedText(const std::string& text, float x, float y, int shadow, int alignment, int round);
// The shadow (black at TextShadowAlpha x TextAlpha, offset by TextShadowX/Y), then the text at TextAlpha; the
// colour and blend are restored and the alpha is left at TextAlpha.
void DrawShadowedText(float x, float y, const std::string& text);
