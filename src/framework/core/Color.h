#pragma once

// A colour with 0-255 channels and an alpha from 0 to 1, as menus, fonts and sprites store it.
struct TColor
{
    int r = 255;
    int g = 255;
    int b = 255;
    float a = 1.0f;
};
