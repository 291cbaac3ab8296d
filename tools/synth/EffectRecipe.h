#pragma once

#include <string>
#include <vector>

// A short sound effect as written in content/sounds/*.sfx: a few voices (tones or filtered noise with pitch
// glides and envelopes) laid over each other, and an optional echo. Read checks every key and value.
class TEffectRecipe {
public:
    struct Voice {
        std::string wave = "sine";  // sine, triangle, square, saw, noise, bell
        double start = 0;           // seconds
        double duration = 0.1;      // seconds, envelope included
        double frequency = 440;     // Hz at the start ...
        double frequencyEnd = 0;    // ... and at the end (0: no glide)
        double attack = 0.002;      // seconds
        double decay = 0.1;         // seconds of exponential fall after the attack
        double gain = 0.5;
        double pan = 0;
        std::string filter;         // "", lowpass, highpass, bandpass
        double cutoff = 2000;
        double cutoffEnd = 0;
        double resonance = 0.7;
    };

    // Throws std::runtime_error("file:line: message") on any mistake.
    static TEffectRecipe Read(const std::string& path);

    // Mono samples of the whole effect, echo included.
    std::vector<float> Render(int sampleRate) const;

    double length = 0.3;
    std::vector<Voice> voices;
    double echoTime = 0;
    double echoFeedback = 0;
    double echoMix = 0;
};
