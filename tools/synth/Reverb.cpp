/*
 * Adds room reverberation to a looping stereo buffer. Each side feeds the same mono sum through
 * its own parallel combs, whose outputs are added and then sent through two all-passes in turn.
 * The result is collected separately and mixed in at the end, so both sides and both passes hear
 * the dry sound.
 */
#include "Reverb.h"

#include <array>
#include <cstddef>

namespace {

struct Comb {
    std::vector<float> line;
    size_t position = 0;
    float store = 0;

    // Reads the oldest sample before overwriting it, so the delay equals the line's length. store
    // is a running average that dulls each repeat further; higher damping dulls it faster.
    float Process(float input, float feedback, float damping)
    {
        const float output = line[position];
        store = output * (1 - damping) + store * damping;
        line[position] = input + store * feedback;
        position = (position + 1) % line.size();
        return output;
    }
};

struct AllPass {
    std::vector<float> line;
    size_t position = 0;

    float Process(float input)
    {
        const float delayed = line[position];
        const float output = delayed - input;
        line[position] = input + delayed * 0.5f;
        position = (position + 1) % line.size();
        return output;
    }
};

// Delay lengths in samples at 44.1 kHz; the right side is offset for width.
constexpr std::array<int, 6> CombLengths = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int, 2> AllPassLengths = {556, 441};
constexpr int StereoSpread = 23;

} // namespace

// A roomSize of 0..1 gives a feedback of 0.70..0.98. It has to stay below 1, or the repeats would
// not die away.
TReverb::TReverb(int sampleRate, double roomSize, double damping)
    : sampleRate(sampleRate), feedback(0.7 + 0.28 * roomSize), damping(damping)
{
}

void TReverb::ApplyLooped(std::vector<float>& buffer, double wet) const
{
    const size_t frames = buffer.size() / 2;
    const double scale = sampleRate / 44100.0;
    std::vector<float> wetSignal(buffer.size(), 0);
    for (int side = 0; side < 2; ++side) {
        std::vector<Comb> combs;
        for (int length : CombLengths) {
            // Scaling keeps the delay times equal at other sample rates: at 48 kHz, 1116 samples
            // become 1214.
            combs.push_back({std::vector<float>(static_cast<size_t>((length + side * StereoSpread) * scale), 0)});
        }
        std::vector<AllPass> allPasses;
        for (int length : AllPassLengths) {
            allPasses.push_back({std::vector<float>(static_cast<size_t>((length + side * StereoSpread) * scale), 0)});
        }
        // The delay lines are not cleared between passes, so the second starts with the tail left
        // by the first.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t frame = 0; frame < frames; ++frame) {
                // The small factor makes up for six combs adding up their many repeats.
                const float input = (buffer[frame * 2] + buffer[frame * 2 + 1]) * 0.015f;
                float sum = 0;
                for (Comb& comb : combs) {
                    sum += comb.Process(input, static_cast<float>(feedback), static_cast<float>(damping));
                }
                for (AllPass& allPass : allPasses) {
                    sum = allPass.Process(sum);
                }
                if (pass == 1) {
                    wetSignal[frame * 2 + side] = sum;
                }
            }
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] += static_cast<float>(wetSignal[i] * wet);
    }
}
