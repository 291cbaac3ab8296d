/*
 * Works out a virtual area with the window's shape that contains the whole picture, then maps
 * points between window and picture through it.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

TLetterbox TLetterbox::Fit(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight)
{
    TLetterbox box;
    box.pictureWidth = pictureWidth;
    box.pictureHeight = pictureHeight;
    // At least 1, so a window of zero size does not cause a division by zero here or in ToPicture.
    box.outputWidth = std::max(outputWidth, 1);
    box.outputHeight = std::max(outputHeight, 1);
    // Compared as cross products, so a window of exactly the picture's shape gets no bar at all.
    const long long wideness = static_cast<long long>(box.outputWidth) * pictureHeight;
    const long long pictureWideness = static_cast<long long>(pictureWidth) * box.outputHeight;
    // A 640x480 picture in a 1920x1080 window compares 921600 with 691200 and takes the other
    // branch: the virtual area is 853x480 and originX is (853 - 640) / 2 = 106.
    if (wideness <= pictureWideness)
    {
        box.virtualWidth = pictureWidth;
        box.virtualHeight = static_cast<int>(
            std::lround(static_cast<double>(box.outputHeight) * pictureWidth / box.outputWidth));
        box.virtualHeight = std::max(box.virtualHeight, pictureHeight);
    }
    else
    {
        box.virtualHeight = pictureHeight;
        box.virtualWidth = static_cast<int>(
            std::lround(static_cast<double>(box.outputWidth) * pictureHeight / box.outputHeight));
        box.virtualWidth = std::max(box.virtualWidth, pictureWidth);
    }
    box.originX = (box.virtualWidth - pictureWidth) / 2;
    box.originY = (box.virtualHeight - pictureHeight) / 2;
    return box;
}

void TLetterbox::ToPicture(int windowX, int windowY, int& pictureX, int& pictureY) const
{
    // With that example, window x 960 gives floor(426.7) - 106 = 320. floor also rounds negative
    // positions downwards, where a bare cast would round towards zero.
    pictureX = static_cast<int>(std::floor((windowX + 0.5) * virtualWidth / outputWidth)) - originX;
    pictureY = static_cast<int>(std::floor((windowY + 0.5) * virtualHeight / outputHeight)) - originY;
}

void TLetterbox::ToWindow(int pictureX, int pictureY, int& windowX, int& windowY) const
{
    windowX = static_cast<int>(std::floor((pictureX + originX + 0.5) * outputWidth / virtualWidth));
    windowY = static_cast<int>(std::floor((pictureY + originY + 0.5) * outputHeight / virtualHeight));
}
