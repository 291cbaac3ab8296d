#pragma once

#include <cstdint>

// A small seeded generator (xorshift) so that noise and humanising are the same on every build.
class TRandom {
public:
    explicit TRandom(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}

    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1).
    double Bipolar() { return (Next() >> 8) / 8388608.0 - 1.0; }
    // Uniform in [0, 1).
    double Unit() { return (Next() >> 8) / 16777216.0; }

private:
    uint32_t state;
};
