/*
 * Measures how loud a sound is and scales it to a wanted level. Normalise takes its gain from the
 * RMS that Measure finds, then applies gain and a soft limiter to each sample in one pass.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace {

double ToDb(double value)
{
    // The floor keeps log10 away from zero; 1e-6 is itself -120 dB.
    return value > 1e-6 ? 20 * std::log10(value) : -120;
}

} // namespace

TLoudness::Level TLoudness::Measure(const std::vector<float>& samples, int channels)
{
    Level level;
    size_t end = 0;
    double peak = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double magnitude = std::fabs(samples[i]);
        peak = std::max(peak, magnitude);
        if (magnitude > 0.003) {
            // Counts frames up to the last one above 0.003, about -50 dB. Pauses before it still
            // count towards the RMS.
            end = i / channels + 1;
        }
    }
    if (end == 0) {
        return level;
    }
    double sum = 0;
    for (size_t i = 0; i < end * channels; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    level.rmsDb = ToDb(std::sqrt(sum / (end * channels)));
    level.peakDb = ToDb(peak);
    return level;
}

void TLoudness::Normalise(std::vector<float>& samples, int channels, double targetRmsDb, double ceilingDb)
{
    const Level before = Measure(samples, channels);
    // Silence has no level to scale from and is left untouched.
    if (before.rmsDb <= -119) {
        return;
    }
    const double gain = std::pow(10.0, (targetRmsDb - before.rmsDb) / 20);
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    // The limiter is linear up to the knee and bends smoothly towards the ceiling above it.
    const double knee = ceiling * 0.7;
    for (float& sample : samples) {
        const double value = sample * gain;
        const double magnitude = std::fabs(value);
        double limited = magnitude;
        if (magnitude > knee) {
            // tanh starts with slope 1, so the curve leaves the knee without a corner. With a
            // ceiling of 1, a magnitude of 1 comes out at about 0.93.
            limited = knee + (ceiling - knee) * std::tanh((magnitude - knee) / (ceiling - knee));
        }
        sample = static_cast<float>(value < 0 ? -limited : limited);
    }
}
