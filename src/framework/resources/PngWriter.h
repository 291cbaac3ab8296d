#pragma once

#include "framework/core/Result.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// Writing pictures as PNG files: screenshots, the headless script's captures and test fixtures. The output holds
// no time stamp, so the same pixels always give the same bytes.

enum class TPngChannels
{
    Rgb,  // alpha dropped, as screenshots are saved
    Rgba
};

TResult<std::vector<std::uint8_t>> EncodePng(const TPixels& pixels, TPngChannels channels, int compression = 9);
// Encodes and writes the file atomically; the old file survives any failure.
TStatus SavePng(const TPixels& pixels, const std::string& path, TPngChannels channels = TPngChannels::Rgb);
