#pragma once

#include "Pixmap.h"

#include <string>
#include <vector>

// Reading and writing the picture files of the data folder. The writers are deterministic: fixed zlib level and
// filters for PNG, no time chunk, fixed quality and no metadata for JPEG. All failures throw std::runtime_error.
namespace ImageFiles {

TPixmap ReadPng(const std::string& path);
std::vector<unsigned char> EncodePng(const TPixmap& pixmap);
// JPEG has no alpha: the picture is composed over opaque black first.
std::vector<unsigned char> EncodeJpeg(const TPixmap& pixmap, int quality);
// Chooses PNG or JPEG from the extension (".png", ".jpg" or ".jpeg"); writes atomically.
void Write(const std::string& path, const TPixmap& pixmap, int jpegQuality = 90);

} // namespace ImageFiles
