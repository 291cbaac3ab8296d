#pragma once

#include "CardBox.h"
#include "GeneratorSettings.h"
#include "LevelRandom.h"

#include <vector>

// Sizes a shape to the cards a round wants while keeping its outline readable: takes out cards the outline does not
// need, tucks extra cards under the shape's cards evenly along it, and lifts cards on top until enough lie open.
// TLevelGenerator places every table through it; the level tests check its outline rules on the shipped shapes.

// A card on the shape grid. A shape cell's z is doubled, so a card tucked under another (z - 1) never shares a z
// with a shape card; lifted cards lie above every other.
struct TGridCard {
    int column = 0;
    int row = 0;
    int z = 0;
};

class TShapeFit {
public:
    TShapeFit(const TShape& shape, int cellWidth, int cellHeight, const TCardSize& cardSize);

    // The shape's cards sized to count (a mirrored pair may leave one card fewer, and a shape can take at most one
    // card under each of its own). Rows may reach -1 when cards were tucked under the top row.
    std::vector<TGridCard> Cards(int count, TLevelRandom& random) const;

    // Whether the shape sizes to count cards and still reads: trimming within the outline rules gets there, or at
    // most every other card of the shape needs a card tucked under it.
    bool Suits(int count) const;

    // The fewest cards a table of this many cards opens with (cards no other card covers).
    static int OpenMinimum(int cards);
    // Which cards no other card covers, on the grid of this shape.
    std::vector<bool> Open(const std::vector<TGridCard>& cards) const;
    // True when the two grid cards overlap by the table's covering test (touching edges count).
    bool Overlap(const TGridCard& a, const TGridCard& b) const;
    // True when the two cards' pictures overlap: cards that read as one piece of the shape, such as the cards of a
    // row two cells apart, whose collision rectangles keep a small gap.
    bool Near(const TGridCard& a, const TGridCard& b) const;

private:
    // Each works on cards in a shuffled order: among equally good choices the earlier card goes first.
    void Trim(std::vector<TGridCard>& cards, int count) const;
    void Tuck(std::vector<TGridCard>& cards, int count) const;
    void Lift(std::vector<TGridCard>& cards) const;
    // The card at the mirrored place of card among the first present.size() cards that are present, or -1.
    int Mirror(const std::vector<TGridCard>& cards, const std::vector<bool>& present, int card) const;

    const TShape& shape;
    int cellWidth;
    int cellHeight;
    TCardSize cardSize;
    // The most cells apart across and down at which two grid cards still overlap.
    int reachColumns;
    int reachRows;
};
