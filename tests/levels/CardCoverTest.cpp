#include "LevelFixture.h"

#include "GeneratorSettings.h"
#include "ShapeFit.h"
#include "TableLayout.h"
#include "game/play/CoverRules.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

namespace {

// Cards are 102 x 146 with a collision rectangle 3 units smaller on every side: 96 x 140. Each pair is laid out
// for the game's table (which keeps float positions and truncates them) and for the level tools (whole units).
struct TPairCase {
    const char* what;
    float ax, ay, aAngle;
    float bx, by, bAngle;
    bool overlap;
};

const TPairCase PairCases[] = {
    {"same place", 100, 100, 0, 100, 100, 0, true},
    {"edges touch across", 100, 100, 0, 196, 100, 0, true},
    {"one unit apart across", 100, 100, 0, 197, 100, 0, false},
    {"edges touch down", 100, 100, 0, 100, 240, 0, true},
    {"one unit apart down", 100, 100, 0, 100, 241, 0, false},
    {"corners touch", 100, 100, 0, 196, 240, 0, true},
    {"corners one unit apart", 100, 100, 0, 197, 241, 0, false},
    {"positions are truncated", 100.9f, 100, 0, 196.9f, 100, 0, true},
    {"truncation can part them", 100.9f, 100, 0, 197.2f, 100, 0, false},
    {"a quarter turn reaches the neighbour", 100, 100, 90, 200, 100, 0, true},
    {"unturned it does not", 100, 100, 0, 200, 100, 0, false},
    {"two quarter turns touch down", 100, 100, 90, 100, 196, 90, true},
    {"two quarter turns one unit apart down", 100, 100, 90, 100, 197, 90, false},
    {"a half turn changes nothing", 100, 100, 180, 196, 100, 0, true},
    {"a small tilt reaches a card just apart", 100, 100, 8, 198, 100, 0, true},
    {"a tilt does not reach far", 100, 100, 8, 220, 100, 0, false},
    {"tilted both ways, overlapping", 300, 300, -7, 390, 300, 7, true},
    {"a diagonal gap between turned cards", 100, 100, 45, 245, 245, 45, false},
    {"turned cards overlapping on the diagonal", 100, 100, 45, 150, 150, 45, true},
};

// The game's answer for the pair: the lower card (z 1) is covered by the higher (z 2), and the higher touched.
bool CoreCovers(const TPairCase& test)
{
    const std::vector<TCoverFacts> facts =
        CoverTable({{test.ax, test.ay, test.aAngle, 51, 73, 1, 0}, {test.bx, test.by, test.bAngle, 51, 73, 2, 0}});
    EXPECT_EQ(facts[0].touched, facts[1].touched) << test.what;
    EXPECT_EQ(facts[1].covered, 0) << test.what;
    return facts[0].covered != 0;
}

TTableCard ToolCard(float x, float y, float angle, int z)
{
    TTableCard card;
    card.x = static_cast<int>(x); // the level files hold whole units
    card.y = static_cast<int>(y);
    card.z = z;
    card.angle = angle;
    return card;
}

TEST(CardCover, TheToolsAskTheGamesCoveringTest)
{
    const TCardSize size;
    for (const TPairCase& test : PairCases) {
        EXPECT_EQ(CoreCovers(test), test.overlap) << test.what << " (the game's table)";
        // Either card may be the lower one and either may come first in the file.
        for (const bool aBelow : {true, false}) {
            for (const bool aFirst : {true, false}) {
                const TTableCard a = ToolCard(test.ax, test.ay, test.aAngle, aBelow ? 1 : 2);
                const TTableCard b = ToolCard(test.bx, test.by, test.bAngle, aBelow ? 2 : 1);
                TTableLayout layout;
                layout.cards = aFirst ? std::vector<TTableCard>{a, b} : std::vector<TTableCard>{b, a};
                const std::string how = std::string(test.what) + (aBelow ? ", a below" : ", b below") +
                                        (aFirst ? ", a first" : ", b first");
                const std::vector<std::uint64_t> overlaps = layout.OverlapMasks(size);
                EXPECT_EQ(overlaps[0], test.overlap ? 2u : 0u) << how;
                EXPECT_EQ(overlaps[1], test.overlap ? 1u : 0u) << how;
                const std::vector<std::uint64_t> covers = layout.CoverMasks(size);
                const size_t lower = aBelow == aFirst ? 0 : 1;
                EXPECT_EQ(covers[lower], test.overlap ? std::uint64_t{1} << (1 - lower) : 0u) << how;
                EXPECT_EQ(covers[1 - lower], 0u) << how;
            }
        }
    }
}

TEST(CardCover, GridCardsOfTheGeneratorOverlapAsOnTheTable)
{
    // The generator sizes shapes on its grid before it places the cards; its overlap on the grid must be the
    // table's covering test for the shipped grid and card size.
    const TSettingsResult settings =
        TSettingsReader::Read(std::string(SAUCELARK_SOURCE_DIR) + "/content/levels/levelgen.txt");
    ASSERT_TRUE(settings.ok) << settings.error;
    const TGeneratorSettings& s = settings.settings;
    ASSERT_FALSE(s.shapes.empty());
    const TShapeFit fit(s.shapes.front(), s.cellWidth, s.cellHeight, s.area.cardSize);
    int overlapping = 0, apart = 0;
    for (int columns = -5; columns <= 5; ++columns) {
        for (int rows = -7; rows <= 7; ++rows) {
            const float x = 500.0f + static_cast<float>(columns * s.cellWidth);
            const float y = 300.0f + static_cast<float>(rows * s.cellHeight);
            const std::vector<TCoverFacts> facts = CoverTable(
                {{500, 300, 0, float(s.area.cardSize.width / 2), float(s.area.cardSize.height / 2), 1, 0},
                 {x, y, 0, float(s.area.cardSize.width / 2), float(s.area.cardSize.height / 2), 2, 0}});
            const bool table = facts[0].covered != 0;
            EXPECT_EQ(fit.Overlap({0, 0, 1}, {columns, rows, 2}), table) << columns << " across, " << rows << " down";
            (table ? overlapping : apart) += 1;
        }
    }
    // The grid is finer than a card: neighbours overlap, far cards do not.
    EXPECT_GT(overlapping, 4);
    EXPECT_GT(apart, 4);
}

// For each card of a small table, which cards cover it, as a string of bits (card 1 first).
struct TCoverCase {
    const char* what;
    const char* layout;
    std::vector<std::string> coveredBy;
};

std::string Bits(std::uint64_t mask, size_t count)
{
    std::string bits;
    for (size_t i = 0; i < count; ++i) {
        bits += (mask >> i & 1) ? '1' : '0';
    }
    return bits;
}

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
        ASSERT_EQ(masks.size(), test.coveredBy.size()) << test.what;
        // The game's table finds the same cover for every card.
        std::vector<TCoverShape> shapes;
        for (const TTableCard& card : layout.cards) {
            shapes.push_back({float(card.x), float(card.y), float(card.angle), 51, 73, card.z, 0});
        }
        const std::vector<TCoverFacts> facts = CoverTable(shapes);
        for (size_t i = 0; i < masks.size(); ++i) {
            EXPECT_EQ(Bits(masks[i], masks.size()), test.coveredBy[i]) << test.what << ", card " << i + 1;
            EXPECT_EQ(facts[i].covered != 0, masks[i] != 0) << test.what << ", card " << i + 1;
        }
    }
}

TEST(CardCover, DepthCountsTheLongestChain)
{
    const TCardSize size;
    EXPECT_EQ(LayoutFromText("100 100 1; 300 100 1").Depth(size), 1);
    EXPECT_EQ(LayoutFromText("100 100 1; 100 130 2; 100 160 3; 400 100 1").Depth(size), 3);
}

} // namespace
