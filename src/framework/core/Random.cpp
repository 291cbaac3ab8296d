/*
 * Draws every number from one 64-bit state, so a single extra or missing draw shifts all that
 * follow. Int draws nothing when max equals min, while ModInt still uses one.
 */
#include "framework/core/Random.h"

void TRandom::Seed(std::uint64_t seed)
{
    // splitmix64 spreads small seeds over the whole state and keeps it non-zero.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state = z ^ (z >> 31);
    // Xorshift maps zero to zero, so a zero state would yield 0 forever.
    if (state == 0)
        state = 0x2545F4914F6CDD1Dull;
}

std::uint32_t TRandom::Next()
{
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<std::uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

int TRandom::Int(int min, int max)
{
    if (max <= min)
        return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float TRandom::Float(float min, float max)
{
    // Keeping 24 bits makes the division exact; the largest unit is 16777215/16777216, below 1.
    const float unit = static_cast<float>(Next() >> 8) / 16777216.0f;
    return min + (max - min) * unit;
}

int TRandom::ModInt(int min, int max)
{
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    if (span <= 0)
        return min;
    return static_cast<int>((Next() & 0x7FFFFFFF) % span + min);
}
