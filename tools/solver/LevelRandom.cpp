#include "LevelRandom.h"

TLevelRandom::TLevelRandom(std::uint64_t seed) : state(seed) {}

std::uint64_t TLevelRandom::Next()
{
    // splitmix64: fast, well mixed and fully specified.
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int TLevelRandom::Below(int count)
{
    // Multiply-shift keeps the bias far below anything a level could show.
    return static_cast<int>((static_cast<unsigned __int128>(Next()) * static_cast<unsigned>(count)) >> 64);
}

double TLevelRandom::Real()
{
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t TLevelRandom::Mix(std::uint64_t a, std::uint64_t b)
{
    TLevelRandom mixer(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
    mixer.Next();
    return mixer.Next();
}
