/*
 * Holds the colour and scale that back ends read when drawing; colours are clamped on entry, while
 * scale is stored unchecked because negative values mirror.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int AlphaByte(float alpha) { return static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

int OvalSegments(float width, float height)
{
    const float perimeter = std::numbers::pi_v<float> * (std::abs(width) + std::abs(height)) / 2.0f;
    // Written as a negated test so that NaN also lands here, before the cast to int.
    if (!(perimeter < 4096.0f)) // far, endless or broken: as many as ever
        return 256;
    // 100x100 gives 314 / 4, so 78 segments; 10x10 gives 7, raised to 12.
    return std::clamp(static_cast<int>(perimeter / 4.0f), 12, 256);
}

void TRenderer::SetColor(int red, int green, int blue)
{
    colorRed = std::clamp(red, 0, 255);
    colorGreen = std::clamp(green, 0, 255);
    colorBlue = std::clamp(blue, 0, 255);
}

void TRenderer::GetColor(int& red, int& green, int& blue) const
{
    red = colorRed;
    green = colorGreen;
    blue = colorBlue;
}

void TRenderer::SetScale(float x, float y)
{
    scaleX = x;
    scaleY = y;
}
