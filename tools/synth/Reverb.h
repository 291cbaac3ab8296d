#pragma once

#include <vector>

// A small stereo room (parallel damped combs into series all-passes, with different delay lengths per side).
// It runs over a looping buffer twice and keeps the second pass, so the room's tail at the loop's end is already
// sounding at its beginning and the loop joins seamlessly.
class TReverb {
public:
    TReverb(int sampleRate, double roomSize, double damping);

    // Mixes the reverberated signal into interleaved stereo `buffer` at `wet` level.
    void ApplyLooped(std::vector<float>& buffer, double wet) const;

private:
    int sampleRate;
    double feedback;
    double damping;
};
