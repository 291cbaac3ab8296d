/*
 * Loads the whole file into memory and walks its chunks until it reaches the sound data, which it
 * mixes down to mono. The format chunk has to come before the data chunk, because its channel
 * count and bit depth decide how the data is split. Other chunks are skipped by their size.
 */
#include "WavReader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
// Starts at the last byte, so the first ends up lowest: 0x44 0xAC gives 0xAC44 = 44100. The caller
// makes sure that the bytes exist.
std::uint32_t Little(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}
} // namespace

TWavReader::Sound TWavReader::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        throw std::runtime_error(path + " is not a WAV file");
    Sound sound;
    int channels = 0;
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Every read inside the chunk relies on this check.
        if (body + size > bytes.size())
            throw std::runtime_error(path + " is cut short");
        if (id == "fmt " && size >= 16) {
            if (Little(bytes, body, 2) != 1)
                throw std::runtime_error(path + " is not PCM");
            channels = static_cast<int>(Little(bytes, body + 2, 2));
            sound.sampleRate = static_cast<int>(Little(bytes, body + 4, 4));
            bits = static_cast<int>(Little(bytes, body + 14, 2));
        } else if (id == "data") {
            // Both values are still 0 if no format chunk came first, so that case fails here too.
            if (bits != 16 || channels < 1)
                throw std::runtime_error(path + " is not 16-bit PCM");
            // Rounds down, dropping an incomplete last frame: 10 bytes in stereo give 2 frames.
            const std::size_t frames = size / (2u * static_cast<std::size_t>(channels));
            sound.samples.resize(frames);
            for (std::size_t frame = 0; frame < frames; ++frame) {
                float sum = 0;
                for (int channel = 0; channel < channels; ++channel) {
                    const std::size_t offset = body + (frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)) * 2;
                    // The cast restores the sign: 0xC000 becomes -16384 and then -0.5.
                    sum += static_cast<float>(static_cast<std::int16_t>(Little(bytes, offset, 2))) / 32768.0f;
                }
                sound.samples[frame] = sum / static_cast<float>(channels);
            }
            return sound;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(path + " has no sound data");
}
