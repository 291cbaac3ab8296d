/*
 * Tests the geometry of overlapping cards and what the level tools derive from it. CardsOverlap is
 * checked on single pairs first; after that small tables written as text go through
 * LayoutFromText, and their cover masks and depth are compared with values worked out by hand.
 * Covering needs both an overlap and a higher z.
 */
#include "LevelFixture.h"

#include "CardOverlap.h"
#include "TableLayout.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

namespace {

// Cards are 102 x 146 with a collision rectangle 3 units smaller on every side: 96 x 140.
struct TOverlapCase {
    const char* what;
    TCardBox a, b;
    bool overlap;
};

// With both cards upright they meet up to 96 units across and 140 down, touching included: 196 -
// 100 = 96 overlaps, 97 does not. Truncation turns 100.9 and 196.9 into 100 and 196, again 96
// apart. A quarter turn makes the half width 70, and 70 + 48 = 118 reaches a card 100 away. A tilt
// of 8 degrees reaches about 57 + 48 = 105, enough for 98 but not for 120.
const TOverlapCase OverlapCases[] = {
    {"same place", {100, 100, 0}, {100, 100, 0}, true},
    {"edges touch across", {100, 100, 0}, {196, 100, 0}, true},
    {"one unit apart across", {100, 100, 0}, {197, 100, 0}, false},
    {"edges touch down", {100, 100, 0}, {100, 240, 0}, true},
    {"one unit apart down", {100, 100, 0}, {100, 241, 0}, false},
    {"corners touch", {100, 100, 0}, {196, 240, 0}, true},
    {"positions are truncated", {100.9, 100, 0}, {196.9, 100, 0}, true},
    {"a quarter turn reaches the neighbour", {100, 100, 90}, {200, 100, 0}, true},
    {"unturned it does not", {100, 100, 0}, {200, 100, 0}, false},
    {"a small tilt reaches a card just apart", {100, 100, 8}, {198, 100, 0}, true},
    {"a tilt does not reach far", {100, 100, 8}, {220, 100, 0}, false},
    {"a diagonal gap between turned cards", {100, 100, 45}, {245, 245, 45}, false},
};

TEST(CardOverlap, RotatedRectanglesTouchingEdgesCount)
{
    const TCardSize size;
    for (const TOverlapCase& test : OverlapCases) {
        EXPECT_EQ(CardsOverlap(test.a, test.b, size), test.overlap) << test.what;
        // Swapped as well, because the answer must not depend on which card is named first.
        EXPECT_EQ(CardsOverlap(test.b, test.a, size), test.overlap) << test.what << " (swapped)";
    }
}

// For each card of a small table, which cards cover it, as a string of bits (card 1 first).
struct TCoverCase {
    const char* what;
    // Cards are separated by semicolons, each as x, y, z and an optional angle.
    const char* layout;
    std::vector<std::string> coveredBy;
};

// Writes the lowest bit first, so that the text reads in card order: mask 6 with a count of 3
// gives "011", covered by cards 2 and 3.
std::string Bits(std::uint64_t mask, size_t count)
{
    std::string bits;
    for (size_t i = 0; i < count; ++i) {
        bits += (mask >> i & 1) ? '1' : '0';
    }
    return bits;
}

// In the stack of three, card 1 lies 60 units from card 3 and still overlaps it, so the mask names
// every card above and not just the next one.
const TCoverCase CoverCases[] = {
    {"equal z never covers", "100 100 1; 150 100 1", {"00", "00"}},
    {"higher z covers", "100 100 1; 150 100 2", {"01", "00"}},
    {"order in the file does not matter", "150 100 2; 100 100 1", {"00", "10"}},
    {"touching edges cover", "100 100 1; 196 100 2", {"01", "00"}},
    {"apart cards do not", "100 100 1; 197 100 2", {"00", "00"}},
    {"rotation matters", "100 100 1; 200 100 2 90", {"01", "00"}},
    {"a peak covered by two", "150 100 1; 100 172 2; 200 172 2", {"011", "000", "000"}},
    {"stack of three", "100 100 1; 100 130 2; 100 160 3", {"011", "001", "000"}},
};

TEST(CardCover, SmallTables)
{
    const TCardSize size;
    for (const TCoverCase& test : CoverCases) {
        const TTableLayout layout = LayoutFromText(test.layout);
        const std::vector<std::uint64_t> masks = layout.CoverMasks(size);
        // Fatal, because the loop below indexes coveredBy by the number of masks.
        ASSERT_EQ(masks.size(), test.coveredBy.size()) << test.what;
        for (size_t i = 0; i < masks.size(); ++i) {
            EXPECT_EQ(Bits(masks[i], masks.size()), test.coveredBy[i]) << test.what << ", card " << i + 1;
        }
    }
}

TEST(CardCover, DepthCountsTheLongestChain)
{
    const TCardSize size;
    EXPECT_EQ(LayoutFromText("100 100 1; 300 100 1").Depth(size), 1);
    // The stack gives a chain of three, and the lone card at 400 adds nothing to it.
    EXPECT_EQ(LayoutFromText("100 100 1; 100 130 2; 100 160 3; 400 100 1").Depth(size), 3);
}

} // namespace
