#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes interleaved float samples (-1..1) as an OGG Vorbis file. The stream serial number is fixed and no
// tags but the title are written, so the same samples always give the same bytes.
class TOggWriter {
public:
    // quality: the Vorbis VBR quality, -0.1 .. 1.0. Throws std::runtime_error when the encoder refuses the setup.
    static std::vector<unsigned char> Encode(const std::vector<float>& samples, int channels, int sampleRate,
        float quality, const std::string& title);

    static constexpr int32_t StreamSerial = 0x5a0ce1a7;
};
