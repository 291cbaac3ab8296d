#pragma once

#include <cstdint>

// A seedable random generator (xorshift-based, the same sequence on every machine for a seed). The game object
// keeps two: the framework's, seeded from the clock at start-up, and the one behind RandInt, which the game never
// seeds unless a test or replay asks for it.
class TRandom
{
public:
    explicit TRandom(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform in min..max inclusive; max below min gives min.
    int Int(int min, int max);
    // Uniform in [min, max).
    float Float(float min, float max);
    // r mod (max - min + 1) + min, as the game's older effects draw their numbers.
    int ModInt(int min, int max);

private:
    std::uint64_t state = 0;
};
