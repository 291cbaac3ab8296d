#pragma once

#include <string>
#include <vector>

// The synthesiser's instruments. Each renders one note (or drum hit) into a stereo buffer that wraps around at
// its end, so that tails of the last notes of a loop sound over its beginning and the loop joins without a seam.
class TInstrument {
public:
    enum class Patch { Tine, Marimba, Flute, Pluck, Bass, Pad, Kick, Snare, Hat, Shaker, Clap };

    struct Note {
        double start = 0;     // seconds
        double length = 0;    // seconds the key is held
        double frequency = 0; // Hz (drums ignore it)
        double velocity = 1;
        double pan = 0;       // -1 left .. 1 right
        unsigned seed = 1;
    };

    // Throws std::runtime_error for an unknown patch name.
    static Patch PatchByName(const std::string& name);

    TInstrument(Patch patch, double gain, int sampleRate);

    // Adds the note into interleaved stereo `buffer`, wrapping past its end.
    void Render(const Note& note, std::vector<float>& buffer) const;

private:
    double Sample(const Note& note, double t, double phase, double& noiseState, class TRandom& random) const;
    double Envelope(const Note& note, double t) const;
    double TailSeconds() const;

    Patch patch;
    double gain;
    int sampleRate;
};
