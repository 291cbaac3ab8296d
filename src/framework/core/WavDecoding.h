#pragma once

#include "framework/core/Result.h"
#include "framework/core/Sample.h"

#include <cstdint>
#include <vector>

// Reading RIFF WAVE files: 8-bit unsigned or 16-bit signed PCM, mono or stereo, any rate. Every header field is
// checked against the buffer, so a damaged file gives a failure and is never read past its end.

bool LooksLikeWav(const std::vector<std::uint8_t>& bytes);
TResult<TPcmData> DecodeWav(const std::vector<std::uint8_t>& bytes);
