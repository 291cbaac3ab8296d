#pragma once

#include "CardBox.h"

#include <cstdint>
#include <string>
#include <vector>

// The cards of one table as a level file places them, in document order, with plain values only. The level
// generator builds it, the level file reader fills it, and the validator and the solver read it.

// Food blockers, numbered as the game numbers them; a tool card is described by the food it removes.
enum class TFood { None = 0, Grease = 1, Egg = 2, Steak = 3, Onion = 4 };

struct TTableCard {
    int x = 0;
    int y = 0;
    int z = 0;
    double angle = 0; // degrees; the generator only writes whole ones
    bool showFace = false;
    bool chef = false;
    TFood blocker = TFood::None; // food lying on this card
    TFood tool = TFood::None;    // a tool card: the food its tool removes
    int blockerFlags = 0;        // how many blocker attributes the file set (more than one is an error)

    bool IsTool() const { return tool != TFood::None; }
    TCardBox Box() const { return {double(x), double(y), angle}; }
};

class TTableLayout {
public:
    std::vector<TTableCard> cards;

    int OrdinaryCount() const;
    // For each card, the bit set of the other cards whose collision shapes overlap or touch it, whatever their z,
    // by the game's covering test (CreateCardPolygon, PlaceCardPolygon, TPolygon::Collide). At most 64 cards.
    std::vector<std::uint64_t> OverlapMasks(const TCardSize& size) const;
    // For each card, the bit set of the cards that cover it (overlap with a higher z). At most 64 cards.
    std::vector<std::uint64_t> CoverMasks(const TCardSize& size) const;
    // The longest chain of covering cards, counting the cards (a flat table has depth 1).
    int Depth(const TCardSize& size) const;
    // The share (0 to 1) of a card's picture that no card on a higher z hides, sampled over the picture.
    double VisibleShare(size_t card, const TCardSize& size) const;
};

// Attribute names of the level file for each food, as blocker and as tool.
const char* BlockerAttribute(TFood food);
const char* ToolAttribute(TFood food);
