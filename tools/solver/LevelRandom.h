#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A small seeded random source whose numbers are the same on every machine and standard library, so generated
// levels and sampled deals repeat byte for byte. Used by the level generator, the solver tool and the tests. It is
// not the game's TRandom: the shipped levels were generated from these numbers, so they must never change.
class TLevelRandom {
public:
    explicit TLevelRandom(std::uint64_t seed);

    std::uint64_t Next();
    // A whole number from 0 to count - 1; count must be positive.
    int Below(int count);
    // A real number in [0, 1).
    double Real();
    // Puts the items in a random order (Fisher-Yates from the back).
    template <typename T> void Shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[i], items[Below(i + 1)]);
        }
    }

    // Mixes several values into one seed (for per-state, per-round seeds).
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t state;
};
