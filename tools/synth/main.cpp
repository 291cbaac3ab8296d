// synth: makes the game's sound effects and music from text recipes, as OGG Vorbis files.
//   synth effect <recipe.sfx> <out.ogg>
//   synth song <recipe.song> <out.ogg> [--min-seconds S]
// Each run prints the file's duration and loudness (RMS and peak in dBFS) for the build log.
#include "EffectRecipe.h"
#include "Loudness.h"
#include "Sequencer.h"
#include "SongRecipe.h"

#include "OggWriter.h"
#include "OutputFile.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr int SampleRate = 44100;
// Every effect sits at one loudness, every tune at another a little lower, both with a ceiling under full scale.
constexpr double EffectRmsDb = -18;
constexpr double SongRmsDb = -20;
constexpr double CeilingDb = -1;

void Report(const std::string& path, const std::vector<float>& samples, int channels)
{
    const TLoudness::Level level = TLoudness::Measure(samples, channels);
    std::printf("synth: %-28s %6.2f s  RMS %6.1f dBFS  peak %5.1f dBFS\n",
        std::filesystem::path(path).filename().c_str(), static_cast<double>(samples.size()) / channels / SampleRate,
        level.rmsDb, level.peakDb);
}

} // namespace

int main(int argc, char** argv)
{
    std::string input = "?";
    try {
        if (argc < 4) {
            throw std::runtime_error("usage: synth effect|song <recipe> <out.ogg> [--min-seconds S]");
        }
        const std::string mode = argv[1];
        input = argv[2];
        const std::string output = argv[3];
        double minimumSeconds = 0;
        for (int i = 4; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "--min-seconds" && i + 1 < argc) {
                minimumSeconds = std::stod(argv[++i]);
            } else {
                throw std::runtime_error("unknown option " + argument);
            }
        }
        const std::string title = std::filesystem::path(output).stem().string();
        if (mode == "effect") {
            std::vector<float> samples = TEffectRecipe::Read(input).Render(SampleRate);
            TLoudness::Normalise(samples, 1, EffectRmsDb, CeilingDb);
            TOutputFile::Write(output, TOggWriter::Encode(samples, 1, SampleRate, 0.5f, title));
            Report(output, samples, 1);
        } else if (mode == "song") {
            const TSongRecipe recipe = TSongRecipe::Read(input);
            const TSequencer sequencer(recipe, SampleRate);
            if (sequencer.LengthSeconds() < minimumSeconds) {
                throw std::runtime_error("the loop lasts " + std::to_string(sequencer.LengthSeconds())
                    + " s, it must last at least " + std::to_string(minimumSeconds) + " s");
            }
            std::vector<float> samples = sequencer.Render();
            TLoudness::Normalise(samples, 2, SongRmsDb, CeilingDb);
            TOutputFile::Write(output, TOggWriter::Encode(samples, 2, SampleRate, 0.4f, recipe.title.empty() ? title : recipe.title));
            Report(output, samples, 2);
        } else {
            throw std::runtime_error("the first argument is effect or song, not " + mode);
        }
        return 0;
    } catch (const std::exception& error) {
        // Recipe errors already carry the file and line.
        const std::string message = error.what();
        if (message.rfind(input, 0) == 0) {
            std::fprintf(stderr, "synth: %s\n", message.c_str());
        } else {
            std::fprintf(stderr, "synth: %s: %s\n", input.c_str(), message.c_str());
        }
        return 1;
    }
}
