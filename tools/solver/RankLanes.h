#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Thirteen small counts, one per rank, side by side in one 128-bit word (a byte each), so that the deal solver's
// bound handles all ranks with a few word operations instead of a loop per rank. Byte r holds rank r (1 to 13);
// bytes 0 and 14, the ranks beside the ace and the king, stay 0. Every count, every sum of two neighbouring counts
// and every running sum must stay under 128: a deal has 52 cards, so they do.
static_assert(std::endian::native == std::endian::little, "rank r is byte r of the word in memory");

class TRankLanes {
public:
    using TWord = unsigned __int128;

    // The counts as bytes: bytes[r] is rank r's.
    using TBytes = std::array<std::uint8_t, 16>;

    TRankLanes() = default;
    explicit TRankLanes(const TBytes& bytes) { std::memcpy(&word, bytes.data(), sizeof word); }

    TBytes Bytes() const
    {
        TBytes bytes;
        std::memcpy(bytes.data(), &word, sizeof word);
        return bytes;
    }
    int operator[](int rank) const { return Bytes()[rank]; }
    bool operator==(const TRankLanes&) const = default;
    TRankLanes operator+(TRankLanes other) const { return TRankLanes(word + other.word); }

    void Add(int rank, int amount) { word += static_cast<TWord>(amount) << (8 * rank); }
    // Sets the counts of the ranks from first to last (first <= last) to 0.
    void Clear(int first, int last) { word &= ~Span(first, last); }

    // For each rank, the smaller of the two counts.
    static TRankLanes Min(TRankLanes a, TRankLanes b)
    {
        // (a + 128 - b) keeps its top bit exactly where a >= b, and borrows from no other byte.
        const TWord atLeast = ((a.word | TopBits) - b.word) & TopBits;
        const TWord pickB = (atLeast >> 7) * 0xFF;
        return TRankLanes((b.word & pickB) | (a.word & ~pickB));
    }
    // For each rank, the sum of the counts of the two ranks next to it; with the wrap, king and ace are next to
    // each other.
    TRankLanes Neighbours(bool wrap) const
    {
        TWord w = word;
        if (wrap) {
            w |= ((w >> (8 * 13)) & 0xFF) | (((w >> 8) & 0xFF) << (8 * 14));
        }
        return TRankLanes(((w << 8) + (w >> 8)) & Span(1, 13));
    }
    // For each rank r, the sum of the counts of ranks 1 to r.
    TRankLanes RunningSums() const { return TRankLanes(word * OneEach); }
    TRankLanes OddRanks() const { return TRankLanes(word & OddBytes); }
    TRankLanes EvenRanks() const { return TRankLanes(word & ~OddBytes); }
    // Bit r is set for every rank r whose count is not 0.
    unsigned NonZero() const
    {
        // Adding 127 sets a byte's top bit when the byte is not 0 (bytes stay under 128, so nothing carries).
        const TWord top = (word + LowBits) & TopBits;
        // Multiplying gathers the top bits of the eight bytes of a half into its highest byte.
        const auto gather = [](std::uint64_t half) {
            return static_cast<unsigned>(((half >> 7) * 0x0102040810204080ull) >> 56);
        };
        return gather(static_cast<std::uint64_t>(top)) | gather(static_cast<std::uint64_t>(top >> 64)) << 8;
    }

private:
    explicit TRankLanes(TWord value) : word(value) {}

    static constexpr TWord Span(int first, int last)
    {
        return (static_cast<TWord>(1) << (8 * (last + 1))) - (static_cast<TWord>(1) << (8 * first));
    }
    // A byte repeated over the sixteen bytes.
    static constexpr TWord TopBits = static_cast<TWord>(0x8080808080808080ull) << 64 | 0x8080808080808080ull;
    static constexpr TWord LowBits = static_cast<TWord>(0x7F7F7F7F7F7F7F7Full) << 64 | 0x7F7F7F7F7F7F7F7Full;
    static constexpr TWord OneEach = static_cast<TWord>(0x0101010101010101ull) << 64 | 0x0101010101010101ull;
    // The bytes of the odd ranks 1, 3, ... 13.
    static constexpr TWord OddBytes = static_cast<TWord>(0x0000FF00FF00FF00ull) << 64 | 0xFF00FF00FF00FF00ull;

    TWord word = 0;
};
