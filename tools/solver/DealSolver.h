#pragma once

#include "TableLayout.h"

#include <array>
#include <cstdint>
#include <vector>

// Plays one deal of a table with perfect information: can the table be cleared, and how many ordinary cards can
// be played (at all, and with every chef's hat collected). The level generator and the solver tool use it.
//
// Rules modelled: a table card with no higher overlapping card may go on the discard pile when its rank is one
// above or below the top card's (king and ace wrap when allowed); the stock is drawn one card at a time and never
// turned over. Special cards are treated conservatively, so every answer is one a player can really reach:
// - a tool card is taken only when the blocked card it frees lies uncovered, and is used on it at once (the k-th
//   tool of a kind frees the k-th blocker of that kind in document order; a player may do better by pairing
//   them differently, never worse);
// - a blocked card is playable only after its tool was taken; tool cards count as table cards, not as played;
// - money and mini-game cards in the stock, wild cards, the cleaver, the pepper grinder, the wooden spoon and
//   undo are never used (they only help), and face-down cards are known (peeks change nothing here).

enum class TWrap { KingAce, None };

struct TSolveResult {
    bool cleared = false;       // every table card can be removed
    int mostCards = 0;          // most ordinary table cards played
    int mostCardsWithHats = -1; // most played in a position where every chef's hat was collected; -1: never
    long states = 0;            // positions looked at
};

class TDealSolver {
public:
    TDealSolver(const TTableLayout& layout, const TCardSize& size);

    // ranks: the deal's ranks (1 to 13) in draw order, 52 of them (see TDeal).
    TSolveResult Solve(const std::vector<int>& ranks, TWrap wrap);
    // True when some line of play collects every hat and plays at least cardsNeeded ordinary cards.
    bool CanReach(const std::vector<int>& ranks, TWrap wrap, int cardsNeeded);

    // Gives up a search after this many positions (0: never); a search given up counts as not reached, which
    // keeps answers on the safe side while bounding the time of the rare huge deal.
    void SetBudget(long positions) { budget = positions; }

    int TableCount() const { return count; }
    int OrdinaryCount() const { return ordinaryCount; }

private:
    struct TSlot {
        std::uint64_t mask;
        std::uint32_t stamp;
        std::uint16_t aux;
        std::int8_t best;
        std::int8_t bestWithHats;
    };

    void Deal(const std::vector<int>& ranks, TWrap wrap);
    bool Fits(int rank, int top) const;
    std::uint64_t Playable(std::uint64_t removed, int top) const;
    std::uint64_t TakeableTools(std::uint64_t removed) const;
    // False when, counting only cards that can still meet a card one rank away, the target is out of reach.
    bool Hopeful(std::uint64_t removed, int stockPosition, int top) const;
    bool Reach(std::uint64_t removed, int stockPosition, int top);
    // A fresh search for a position with `needed` ordinary cards played and the `hats` cards among them.
    bool Search(int needed, std::uint64_t hats);
    // The most ordinary cards that can be played with the `hats` cards among them; -1 if those never all go.
    int MostCards(std::uint64_t hats);
    void Improve(std::uint64_t removed, int stockPosition, int top);
    // The slot of a position; `found` tells whether it was there already. Grows the table when needed.
    TSlot& Find(std::uint64_t removed, std::uint16_t aux, bool& found);
    void Grow();

    int count = 0;
    int ordinaryCount = 0;
    std::vector<std::uint64_t> covers;
    std::vector<int> freedBy;    // for a blocked card the tool card that frees it, -1 none, -2 no tool at all
    std::vector<int> target;     // for a tool card the blocked card it frees
    std::uint64_t toolMask = 0;
    std::uint64_t hatMask = 0;
    std::uint64_t allMask = 0;
    std::uint64_t ordinaryMask = 0;

    std::vector<int> rank;  // per table card
    std::uint64_t rankMask[15] = {}; // ordinary table cards by rank; 0 and 14 stay empty
    std::vector<std::array<std::uint8_t, 15>> stockLeft; // per stock position: cards of each rank still to draw
    std::vector<int> stock; // stock[0] is the first discard
    bool wrapAllowed = true;
    int cardsNeeded = 0;
    std::uint64_t goalHats = 0;
    int bestFound = -1;
    bool unpairedTools = false;
    std::vector<int> highestFirst; // table cards by z, highest first
    long visited = 0;
    long budget = 0;
    long searchStart = 0;

    std::vector<TSlot> slots;
    std::uint32_t stamp = 0;
    size_t used = 0;
};
