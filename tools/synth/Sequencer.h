#pragma once

#include "SongRecipe.h"

#include <vector>

// Plays a song recipe into a stereo loop: every note of every part through its role's instrument, with swing and
// a little seeded variation of loudness, then the room. The buffer is exactly the form's length.
class TSequencer {
public:
    TSequencer(const TSongRecipe& recipe, int sampleRate);

    std::vector<float> Render() const;
    double LengthSeconds() const;

private:
    void RenderSection(const TSongSection& section, double start, unsigned& seed, std::vector<float>& buffer) const;
    void RenderPattern(const TSongPart& part, const TSongSection& section, double start, unsigned& seed,
        std::vector<float>& buffer) const;
    void RenderMelody(const TSongPart& part, double start, unsigned& seed, std::vector<float>& buffer) const;
    void RenderPad(const TSongPart& part, const TSongSection& section, double start, unsigned& seed,
        std::vector<float>& buffer) const;
    double Swung(double beatInBar) const;

    const TSongRecipe& recipe;
    int sampleRate;
};
