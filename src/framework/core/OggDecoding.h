#pragma once

#include "framework/core/Result.h"
#include "framework/core/Sample.h"

#include <cstdint>
#include <memory>
#include <vector>

// Reading OGG Vorbis files held in memory through libvorbisfile: whole (sound effects) or a little at a time while
// playing (music). A file whose pages are cut short or damaged gives a failure, never a read past its end.

struct TOggInfo
{
    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;
};

bool LooksLikeOgg(const std::vector<std::uint8_t>& bytes);
// Checks the page structure and the Vorbis headers without decoding the sound.
TResult<TOggInfo> InspectOgg(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes);
TResult<TPcmData> DecodeOgg(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes);
// A reader that decodes as it goes; null when the file cannot be opened.
std::unique_ptr<TSampleReader> OpenOggReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool looped);
