#pragma once

#include "CardBox.h"
#include "TableLayout.h"

#include <string>
#include <vector>

// The rules every shipped table keeps: cards inside the table area and clear of the reserved screen areas, no
// overlapping cards on the same z, a stock that is never empty at the start, tools that can always be used. The
// level generator checks each table it writes, and the tests check every shipped level file.

struct TTableArea {
    TBounds table;                  // every card picture lies inside
    std::vector<TBounds> reserved;  // no card picture may touch these (stock and discard row, interface)
    TCardSize cardSize;
};

class TLevelCheck {
public:
    static constexpr int MaxOrdinaryCards = 51; // so the stock holds at least the first discard
    static constexpr int MaxTableCards = 64;    // the solver's card mask

    // Every rule the layout breaks, one line each; empty when the layout is fine.
    static std::vector<std::string> Problems(const TTableLayout& layout, const TTableArea& area);
};
