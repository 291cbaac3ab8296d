#pragma once

#include <vector>

// Measures and sets the level of a rendered sound: RMS over the part that is not trailing silence, and peak,
// both in dBFS. Every effect and every tune is brought to its target RMS, with peaks held under a ceiling.
class TLoudness {
public:
    struct Level {
        double rmsDb = -120;
        double peakDb = -120;
    };

    static Level Measure(const std::vector<float>& samples, int channels);
    // Scales to the target RMS; peaks above the ceiling are rounded off by a soft limiter rather than clipped.
    static void Normalise(std::vector<float>& samples, int channels, double targetRmsDb, double ceilingDb);
};
