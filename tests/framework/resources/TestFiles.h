#pragma once

#include "framework/resources/PngWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small pictures for the resources tests, written into a TTempFolder.

// A picture whose pixel (x, y) is (x * 16, y * 16, 100, 200), so a test can tell the pixels apart.
inline TPixels GradientPixels(int width, int height)
{
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* pixel = pixels.Row(y) + x * 4;
            pixel[0] = static_cast<std::uint8_t>(x * 16);
            pixel[1] = static_cast<std::uint8_t>(y * 16);
            pixel[2] = 100;
            pixel[3] = 200;
        }
    return pixels;
}

inline std::vector<std::uint8_t> PngBytes(const TPixels& pixels, TPngChannels channels = TPngChannels::Rgba)
{
    auto encoded = EncodePng(pixels, channels);
    EXPECT_TRUE(encoded.Ok()) << encoded.Error();
    return encoded.Ok() ? encoded.Value() : std::vector<std::uint8_t>{};
}
