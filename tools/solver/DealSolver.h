#pragma once

#include "RankLanes.h"
#include "TableLayout.h"

#include <array>
#include <cstdint>
#include <vector>

// Plays one deal of a table with perfect information: can the table be cleared, and how many ordinary cards can
// be played (at all, and with every chef's hat collected). The level generator and the solver tool use it.
//
// Rules modelled: a table card with no higher overlapping card (the game's covering test, through
// TTableLayout::CoverMasks) may go on the discard pile when the round's rank rule lets its rank go on the top card's
// (RankGoesOn: one above or below, king and ace wrap when allowed); the stock is drawn one card at a time and never
// turned over. The bound of the search counts runs of neighbouring ranks (TRankLanes::Neighbours), the shape of
// that rule; the tests check the two agree. Special cards are treated conservatively, so every answer is one a player can really reach:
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
    // One set of removed cards: the earliest stock position it was searched at, for each top rank (0: a top
    // card nothing can be played on) and over all.
    struct TSlot {
        std::uint64_t mask;
        std::uint32_t stamp;
        std::uint8_t earliest;
        std::array<std::uint8_t, 14> earliestWithTop;
    };
    // What the bound of a block reads, rank by rank: running sums (the counts of ranks 1 to r) of the cards left
    // and of the starters, split by odd and even rank, and the counts themselves.
    struct TBlockSums {
        TRankLanes::TBytes odd, even, oddStarters, evenStarters, counts, starters;
    };

    void Deal(const std::vector<int>& ranks, TWrap wrap);
    // Branch and bound over every line of play from this position, raising the best counts found so far.
    // lost: cards already known never to be played from here.
    void Explore(std::uint64_t removed, int stockPosition, int top, std::uint64_t lost);
    // Plays each of the playable cards in turn, each followed by its own search.
    void Play(std::uint64_t removed, std::uint64_t playable, int stockPosition, std::uint64_t lost);
    // False when the position cannot beat the best counts (or the search ran out of budget); grows lost.
    // top: the top card's rank, or 0 when it starts no run.
    bool Worth(std::uint64_t removed, int stockPosition, int top, std::uint64_t& lost);
    void Record(std::uint64_t removed);
    // Grows lost by every card that can no longer be played and returns how many more ordinary cards can be
    // played at most.
    int FutureBound(std::uint64_t removed, int stockPosition, int top, std::uint64_t& lost) const;
    // playable: per rank, the cards left that may still be played, lowered to what the neighbouring ranks allow;
    // returns how many of them can be played at most.
    int ChainBound(TRankLanes& playable, TRankLanes starters) const;
    // The bound of the block of consecutive ranks from first to last (first > last: on from the king to the
    // ace); clears the block when no run can enter it.
    int BlockBound(TRankLanes& x, const TBlockSums& sums, int first, int last) const;
    std::uint64_t Playable(std::uint64_t removed, int top) const;
    std::uint64_t TakeableTools(std::uint64_t removed) const;
    // The playable cards in the order they are tried.
    int OrderMoves(std::uint64_t removed, std::uint64_t playable, std::array<int, 64>& moves) const;
    // Runs one search; the best counts end up in bestAny and bestHats.
    void Run(int stopAt, bool trackAny);
    // The record of a set of removed cards in this search, made when missing. Valid until the next call.
    TSlot& Slot(std::uint64_t removed);
    // The same record again, found at index unless the table grew since.
    TSlot& SlotAgain(std::uint64_t removed, size_t& index);
    void Grow();

    int count = 0;
    int ordinaryCount = 0;
    std::vector<std::uint64_t> covers;
    std::vector<std::uint64_t> lies;  // per card, the cards it lies on
    std::vector<std::uint64_t> ruin;  // per card, the cards that can never be played while it stays
    std::vector<int> freedBy;         // for a blocked card the tool card that frees it, -1 none, -2 no tool at all
    std::vector<int> target;          // for a tool card the blocked card it frees
    std::uint64_t toolMask = 0;
    std::uint64_t hatMask = 0;
    std::uint64_t ordinaryMask = 0;
    std::uint64_t neverPlayed = 0;    // blocked cards without a tool, and every card under them
    bool unpairedTools = false;

    std::vector<int> rank;           // per table card
    std::uint64_t rankMask[15] = {}; // ordinary table cards by rank; 0 and 14 stay empty
    std::uint64_t nextTo[15] = {};   // by top rank: the ordinary table cards that may go on it
    unsigned goesOn[2][15] = {};     // without and with the wrap, by top rank: the ranks that may go on it (bits)
    std::vector<TRankLanes> stockLeft; // per stock position: cards of each rank still to draw
    std::vector<int> stock;          // stock[0] is the first discard
    bool wrapAllowed = true;

    // The search: best counts so far, the count that ends it, and whether the count without hats matters.
    int bestAny = -1;
    int bestHats = -1;
    int stopAt = 0;
    bool trackAny = true;
    bool finished = false;
    long visited = 0;
    long budget = 0;
    long searchStart = 0;

    std::vector<TSlot> slots;
    std::uint32_t stamp = 0;
    size_t used = 0;
};
