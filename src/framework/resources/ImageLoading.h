#pragma once

#include "framework/core/Image.h"
#include "framework/core/Result.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// Turning PNG and JPEG files into images on the drawing target. Paths are resolved without regard to letter case.
// Decoders never trust the file: a truncated or corrupt picture, or one of absurd size, is a failure result.

// Image flags, as the image list names them.
namespace ImageFlags
{
constexpr int Default = -1;
constexpr int Masked = 1;
constexpr int Filtered = 2;
constexpr int Mipmapped = 4;
constexpr int Dynamic = 8;
} // namespace ImageFlags

// Pictures wider or taller than this are refused before any pixel memory is taken.
constexpr int MaxImageSide = 16384;

TResult<TPixels> DecodePng(const std::vector<std::uint8_t>& bytes);
TResult<TPixels> DecodeJpeg(const std::vector<std::uint8_t>& bytes);
// Picks the decoder by the file's signature, not its extension.
TResult<TPixels> DecodeImageFile(const std::string& path);
// Masked images: pixels of the mask colour (pure black) become transparent.
void ApplyMask(TPixels& pixels);

// Uploads a file as a strip of count frames of frameWidth x frameHeight starting at frame first (no frame size and
// count < 2: the whole picture is one frame). New images are centred when the game object's automatic centring is on.
TResult<TImageRef> LoadImage(const std::string& path, int flags, int frameWidth = 0, int frameHeight = 0,
                             int first = 0, int count = 1);
// As LoadImage; a failure is fatal: "Error loading bitmap " + path.
TImageRef LoadImageOrFail(const std::string& path, int flags);
TImageRef LoadAnimImageOrFail(const std::string& path, int frameWidth, int frameHeight, int first, int count,
                              int flags);
