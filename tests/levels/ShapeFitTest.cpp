#include "LevelFixture.h"

#include "GeneratorSettings.h"
#include "ShapeFit.h"
#include "TableLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string SettingsFile = std::string(SAUCELARK_SOURCE_DIR) + "/content/levels/levelgen.txt";

// The pieces a set of grid cards falls into, cards that overlap lying in one piece.
int Pieces(const TShapeFit& fit, const std::vector<TGridCard>& cards)
{
    std::vector<int> piece(cards.size(), -1);
    int pieces = 0;
    for (size_t start = 0; start < cards.size(); ++start) {
        if (piece[start] >= 0) {
            continue;
        }
        std::vector<size_t> open = {start};
        piece[start] = pieces;
        while (!open.empty()) {
            const size_t card = open.back();
            open.pop_back();
            for (size_t other = 0; other < cards.size(); ++other) {
                if (piece[other] < 0 && fit.Near(cards[card], cards[other])) {
                    piece[other] = pieces;
                    open.push_back(other);
                }
            }
        }
        ++pieces;
    }
    return pieces;
}

std::vector<TGridCard> ShapeCards(const TShape& shape)
{
    std::vector<TGridCard> cards;
    for (const TShapeCell& cell : shape.cells) {
        cards.push_back({cell.column, cell.row, cell.z * 2});
    }
    return cards;
}

TEST(ShapeFit, EveryShapeKeepsItsOutlineAndOpensWithEnoughCards)
{
    // Every shipped shape, asked for fewer and for more cards than it has, with a few random orders: trimming keeps
    // every row, the outer columns and the pieces of the shape and leaves no card alone that had a neighbour; the
    // table opens with enough free cards, and no two overlapping cards share a z.
    const TSettingsResult settings = TSettingsReader::Read(SettingsFile);
    ASSERT_TRUE(settings.ok) << settings.error;
    const TGeneratorSettings& s = settings.settings;
    ASSERT_FALSE(s.shapes.empty());
    for (const TShape& shape : s.shapes) {
        const TShapeFit fit(shape, s.cellWidth, s.cellHeight, s.area.cardSize);
        const std::vector<TGridCard> whole = ShapeCards(shape);
        std::set<int> rows, columns;
        std::set<std::pair<int, int>> aloneInShape; // some shapes hold cards that touch no other card
        for (const TGridCard& card : whole) {
            rows.insert(card.row);
            columns.insert(card.column);
            if (std::none_of(whole.begin(), whole.end(), [&](const TGridCard& other) {
                    return &other != &card && fit.Near(card, other);
                })) {
                aloneInShape.insert({card.column, card.row});
            }
        }
        const int size = static_cast<int>(whole.size());
        for (int count = size - 12; count <= size + size / 2; count += 3) {
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                TLevelRandom random(seed);
                const std::vector<TGridCard> cards = fit.Cards(count, random);
                const std::string where = shape.name + " asked for " + std::to_string(count) + ", seed " +
                                          std::to_string(seed);
                if (count < size) {
                    EXPECT_LE(static_cast<int>(cards.size()), size) << where;
                    std::set<int> rowsLeft, columnsLeft;
                    for (const TGridCard& card : cards) {
                        rowsLeft.insert(card.row);
                        columnsLeft.insert(card.column);
                    }
                    EXPECT_EQ(rowsLeft, rows) << where << ": a row was emptied";
                    EXPECT_EQ(*columnsLeft.begin(), *columns.begin()) << where << ": the left edge went";
                    EXPECT_EQ(*columnsLeft.rbegin(), *columns.rbegin()) << where << ": the right edge went";
                    EXPECT_EQ(Pieces(fit, cards), Pieces(fit, whole)) << where << ": the shape broke apart";
                }
                // A mirrored pair may go or come where one card would do; trimming may stop short of the count.
                EXPECT_GE(static_cast<int>(cards.size()), count - 1) << where;
                if (count > size && fit.Suits(count)) {
                    EXPECT_LE(static_cast<int>(cards.size()), count + 1) << where;
                }
                for (size_t i = 0; i < cards.size(); ++i) {
                    bool neighbour = false;
                    for (size_t j = 0; j < cards.size(); ++j) {
                        neighbour |= j != i && fit.Near(cards[i], cards[j]);
                        if (j != i && fit.Overlap(cards[i], cards[j])) {
                            EXPECT_NE(cards[i].z, cards[j].z) << where << ": overlapping cards share a z";
                        }
                    }
                    EXPECT_TRUE(neighbour || aloneInShape.count({cards[i].column, cards[i].row}))
                        << where << ": a card was left alone";
                }
                const std::vector<bool> open = fit.Open(cards);
                EXPECT_GE(std::count(open.begin(), open.end(), true),
                          TShapeFit::OpenMinimum(static_cast<int>(cards.size())))
                    << where;
            }
        }
    }
}

TEST(ShapeFit, ATrimmedDiamondKeepsItsTips)
{
    // Four cards fewer than the diamond has: the cards go from inside, where the outline hides them, and the
    // single cards at the top, bottom, left and right stay.
    const TSettingsResult settings = TSettingsReader::Parse("curve 1 20 4 1 0 0 0.9 1\n"
                                                            "shape diamond\n"
                                                            "....#....\n"
                                                            "...#.#...\n"
                                                            "..#.#.#..\n"
                                                            ".#.#.#.#.\n"
                                                            "#.#.#.#.#\n"
                                                            ".#.#.#.#.\n"
                                                            "..#.#.#..\n"
                                                            "...#.#...\n"
                                                            "....#....\n"
                                                            "end\n",
                                                            "diamond");
    ASSERT_TRUE(settings.ok) << settings.error;
    const TGeneratorSettings& s = settings.settings;
    const TShapeFit fit(s.shapes.front(), s.cellWidth, s.cellHeight, s.area.cardSize);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        TLevelRandom random(seed);
        const std::vector<TGridCard> cards = fit.Cards(21, random);
        ASSERT_EQ(cards.size(), 21u);
        std::set<std::pair<int, int>> places;
        for (const TGridCard& card : cards) {
            places.insert({card.column, card.row});
        }
        for (const auto& tip : {std::pair{4, 0}, std::pair{4, 8}, std::pair{0, 4}, std::pair{8, 4}}) {
            EXPECT_TRUE(places.count(tip)) << "seed " << seed << " lost the tip at " << tip.first << "," << tip.second;
        }
        // Only the tip is open in the whole diamond; cards are lifted until three lie open.
        const std::vector<bool> open = fit.Open(cards);
        EXPECT_GE(std::count(open.begin(), open.end(), true), 3) << "seed " << seed;
    }
}

TEST(TableLayout, VisibleShareOfCoveredCards)
{
    const TCardSize size;
    struct TCase {
        const char* what;
        const char* layout;
        double low, high; // share of card 1's picture that shows
    } cases[] = {
        {"alone", "100 100 1", 1, 1},
        {"wholly under a card", "100 100 1; 100 100 2", 0, 0},
        {"one cell under the card below it", "100 100 1; 100 136 2", 0.22, 0.28},
        {"between two cards below it", "100 100 1; 51 172 2; 149 172 2", 0.45, 0.55},
        {"a card under it hides nothing", "100 100 2; 100 136 1", 1, 1},
    };
    for (const TCase& test : cases) {
        const TTableLayout layout = LayoutFromText(test.layout);
        const double share = layout.VisibleShare(0, size);
        EXPECT_GE(share, test.low) << test.what;
        EXPECT_LE(share, test.high) << test.what;
    }
}

} // namespace
