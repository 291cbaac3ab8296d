#include "platform/Renderer.h"

#include <algorithm>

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
