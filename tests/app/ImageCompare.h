#pragma once

#include "platform/Types.h"

#include <string>

// Compares a screenshot with a reviewed reference picture, pixel by pixel with a small tolerance per channel,
// and paints a diff: the reference dimmed to grey, every pixel beyond the tolerance in red.
struct TImageComparison
{
    bool sameSize = false;
    long long pixelsOff = 0; // pixels with a channel further off than the tolerance
    int largestDifference = 0;
    int firstX = -1; // the first pixel off, in reading order
    int firstY = -1;
    TPixels diff;
};

TImageComparison CompareImages(const TPixels& reference, const TPixels& actual, int tolerance);
