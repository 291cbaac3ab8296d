// narrate: turns a spoken WAV into a narration file of the game.
//   narrate <in.wav> <out.ogg> [--title T]
// The voice is levelled to the loudness of the game's sound effects, with a short fade at both ends, and encoded
// with a fixed stream serial so that the same speech always gives the same bytes.
#include "Loudness.h"
#include "OggWriter.h"
#include "OutputFile.h"
#include "WavReader.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {
constexpr double NarrationRmsDb = -18;
constexpr double CeilingDb = -1;

void FadeEnds(std::vector<float>& samples, int sampleRate)
{
    const std::size_t length = std::min(samples.size() / 2, static_cast<std::size_t>(sampleRate / 100));
    for (std::size_t i = 0; i < length; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(length);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}
} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--title"))
            throw std::runtime_error("usage: narrate <in.wav> <out.ogg> [--title T]");
        TWavReader::Sound sound = TWavReader::Read(argv[1]);
        if (sound.samples.empty())
            throw std::runtime_error(std::string(argv[1]) + " holds no speech");
        FadeEnds(sound.samples, sound.sampleRate);
        TLoudness::Normalise(sound.samples, 1, NarrationRmsDb, CeilingDb);
        const std::string title = argc == 5 ? argv[4] : "narration";
        TOutputFile::Write(argv[2], TOggWriter::Encode(sound.samples, 1, sound.sampleRate, 0.4f, title));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "narrate: " << error.what() << "\n";
        return 1;
    }
}
