/*
 * Walks two equally sized pictures once, row by row, and fills the counters and the diff picture
 * in the same pass.
 */
#include "app/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

TImageComparison CompareImages(const TPixels& reference, const TPixels& actual, int tolerance)
{
    TImageComparison result;
    result.sameSize = reference.width == actual.width && reference.height == actual.height;
    // On a size mismatch pixelsOff stays 0 and diff stays empty, so a zero count means a match
    // only when sameSize is true.
    if (!result.sameSize)
        return result;
    result.diff.width = reference.width;
    result.diff.height = reference.height;
    result.diff.rgba.resize(reference.rgba.size());
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
        {
            const std::uint8_t* want = reference.Row(y) + x * 4;
            const std::uint8_t* got = actual.Row(y) + x * 4;
            int difference = 0;
            // The worst channel decides, alpha included: differences of 3, 0, 5 and 0 give 5,
            // which still passes at tolerance 5.
            for (int channel = 0; channel < 4; ++channel)
                difference = std::max(difference, std::abs(int(want[channel]) - int(got[channel])));
            result.largestDifference = std::max(result.largestDifference, difference);
            std::uint8_t* paint = result.diff.Row(y) + x * 4;
            if (difference > tolerance)
            {
                if (result.pixelsOff++ == 0)
                {
                    result.firstX = x;
                    result.firstY = y;
                }
                paint[0] = 255;
                paint[1] = 0;
                paint[2] = 0;
            }
            else
            {
                // Squeezes the average into 40 to 125 (white: 765 / 3 / 3 + 40 = 125), so red
                // stands out.
                const auto grey = static_cast<std::uint8_t>((want[0] + want[1] + want[2]) / 3 / 3 + 40);
                paint[0] = paint[1] = paint[2] = grey;
            }
            paint[3] = 255;
        }
    return result;
}
