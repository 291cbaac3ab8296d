#pragma once

#include "LevelRandom.h"

#include <vector>

// One shuffled deck in the order the table takes it: the level's ordinary cards in document order first, then the
// first discard, then the stock from the top. Cards are numbered 0 to 51 as the face atlas numbers them.
class TDeal {
public:
    static std::vector<int> Shuffled(TLevelRandom& random);
    static int Rank(int card) { return card % 13 + 1; }
    static std::vector<int> Ranks(const std::vector<int>& cards);
};
