#include "DealSolver.h"

#include <bit>
#include <algorithm>
#include <cassert>
#include <map>

namespace {

constexpr size_t InitialSlots = size_t{1} << 14;

std::uint64_t Bit(int index)
{
    return std::uint64_t{1} << index;
}

size_t Hash(std::uint64_t mask, std::uint16_t aux)
{
    std::uint64_t h = (mask ^ (std::uint64_t{aux} << 52 | aux)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

} // namespace

TDealSolver::TDealSolver(const TTableLayout& layout, const TCardSize& size)
    : count(static_cast<int>(layout.cards.size())), covers(layout.CoverMasks(size)), freedBy(count, -1),
      target(count, -1), slots(InitialSlots)
{
    assert(count <= 64);
    std::map<TFood, std::vector<int>> toolsOfKind;
    for (int i = 0; i < count; ++i) {
        const TTableCard& card = layout.cards[i];
        allMask |= Bit(i);
        if (card.IsTool()) {
            toolMask |= Bit(i);
            toolsOfKind[card.tool].push_back(i);
        } else {
            ordinaryMask |= Bit(i);
            ++ordinaryCount;
        }
        if (card.chef) {
            hatMask |= Bit(i);
        }
    }
    std::map<TFood, size_t> nextTool;
    for (int i = 0; i < count; ++i) {
        const TFood food = layout.cards[i].blocker;
        if (food == TFood::None || layout.cards[i].IsTool()) {
            continue;
        }
        const std::vector<int>& tools = toolsOfKind[food];
        size_t& next = nextTool[food];
        if (next < tools.size()) {
            freedBy[i] = tools[next];
            target[tools[next]] = i;
            ++next;
        } else {
            freedBy[i] = -2;
        }
    }
    for (int i = 0; i < count; ++i) {
        unpairedTools |= (toolMask >> i & 1) && target[i] < 0;
        highestFirst.push_back(i);
    }
    std::stable_sort(highestFirst.begin(), highestFirst.end(),
                     [&layout](int a, int b) { return layout.cards[a].z > layout.cards[b].z; });
}

void TDealSolver::Deal(const std::vector<int>& ranks, TWrap wrap)
{
    assert(ranks.size() == 52);
    rank.assign(count, 0);
    int next = 0;
    for (int i = 0; i < count; ++i) {
        if (!(toolMask >> i & 1)) {
            rank[i] = ranks[next++];
        }
    }
    stock.assign(ranks.begin() + next, ranks.end());
    for (std::uint64_t& mask : rankMask) {
        mask = 0;
    }
    for (int i = 0; i < count; ++i) {
        if (rank[i] > 0) {
            rankMask[rank[i]] |= Bit(i);
        }
    }
    stockLeft.assign(stock.size() + 1, {});
    for (int position = static_cast<int>(stock.size()) - 1; position >= 0; --position) {
        stockLeft[position] = stockLeft[position + 1];
        ++stockLeft[position][stock[position]];
    }
    wrapAllowed = wrap == TWrap::KingAce;
    visited = 0;
}

bool TDealSolver::Fits(int cardRank, int top) const
{
    const int difference = cardRank > top ? cardRank - top : top - cardRank;
    return difference == 1 || (wrapAllowed && difference == 12);
}

std::uint64_t TDealSolver::Playable(std::uint64_t removed, int top) const
{
    std::uint64_t candidates = rankMask[top - 1] | rankMask[top + 1];
    if (wrapAllowed) {
        candidates |= top == 13 ? rankMask[1] : top == 1 ? rankMask[13] : 0;
    }
    std::uint64_t playable = 0;
    for (std::uint64_t left = candidates & ~removed; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        if ((covers[i] & ~removed) != 0) {
            continue;
        }
        const int tool = freedBy[i];
        if (tool == -2 || (tool >= 0 && !(removed >> tool & 1))) {
            continue;
        }
        playable |= Bit(i);
    }
    return playable;
}

bool TDealSolver::Hopeful(std::uint64_t removed, int stockPosition, int top) const
{
    // A table card of rank r can only ever be played on a card of rank r - 1 or r + 1 that is still to come: on
    // the table, in the stock, or the top card itself. A card without one is lost for good, and so is every card
    // under a lost card and every blocked card whose tool is lost. Two sweeps catch most knock-on losses.
    std::uint64_t lost = 0;
    std::array<int, 15> live{};
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int r = 1; r <= 13; ++r) {
            live[r] = std::popcount(rankMask[r] & ~removed & ~lost) + stockLeft[stockPosition][r] + (r == top);
        }
        for (const int i : highestFirst) {
            if ((removed | lost) >> i & 1) {
                continue;
            }
            bool isLost = (covers[i] & lost) != 0;
            if (!isLost && rank[i] > 0) {
                const int r = rank[i];
                int neighbours = live[r - 1] + live[r + 1];
                if (wrapAllowed) {
                    neighbours += r == 1 ? live[13] : r == 13 ? live[1] : 0;
                }
                const int tool = freedBy[i];
                isLost = neighbours == 0 || tool == -2 || (tool >= 0 && (lost >> tool & 1));
            }
            if (isLost) {
                lost |= Bit(i);
            }
        }
    }
    const int reachable = std::popcount(ordinaryMask & ~lost);
    return reachable >= cardsNeeded && (lost & goalHats) == 0;
}

std::uint64_t TDealSolver::TakeableTools(std::uint64_t removed) const
{
    std::uint64_t takeable = 0;
    for (std::uint64_t left = toolMask & ~removed; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        const int freed = target[i];
        if (freed >= 0 && (covers[i] & ~removed) == 0 && (covers[freed] & ~removed) == 0) {
            takeable |= Bit(i);
        }
    }
    return takeable;
}

TDealSolver::TSlot& TDealSolver::Find(std::uint64_t removed, std::uint16_t aux, bool& found)
{
    if ((used + 1) * 2 > slots.size()) {
        Grow();
    }
    const size_t mask = slots.size() - 1;
    for (size_t at = Hash(removed, aux) & mask;; at = (at + 1) & mask) {
        TSlot& slot = slots[at];
        if (slot.stamp != stamp) {
            slot = {removed, stamp, aux, 0, 0};
            ++used;
            found = false;
            return slot;
        }
        if (slot.mask == removed && slot.aux == aux) {
            found = true;
            return slot;
        }
    }
}

void TDealSolver::Grow()
{
    std::vector<TSlot> old(slots.size() * 2);
    old.swap(slots);
    const size_t mask = slots.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.stamp != stamp) {
            continue;
        }
        size_t at = Hash(slot.mask, slot.aux) & mask;
        while (slots[at].stamp == stamp) {
            at = (at + 1) & mask;
        }
        slots[at] = slot;
    }
}

bool TDealSolver::Reach(std::uint64_t removed, int stockPosition, int top)
{
    if ((removed & goalHats) == goalHats && std::popcount(removed & ordinaryMask) >= cardsNeeded) {
        return true;
    }
    if (!Hopeful(removed, stockPosition, top)) {
        return false;
    }
    bool found = false;
    Find(removed, static_cast<std::uint16_t>(stockPosition << 4 | top), found);
    if (found) {
        return false;
    }
    if (++visited - searchStart > budget && budget > 0) {
        return false;
    }
    // Taking a tool never hurts: the top card stays and a card is freed. Take it and look no further.
    if (const std::uint64_t tools = TakeableTools(removed)) {
        return Reach(removed | (tools & -tools), stockPosition, top);
    }
    for (std::uint64_t left = Playable(removed, top); left; left &= left - 1) {
        const int i = std::countr_zero(left);
        if (Reach(removed | Bit(i), stockPosition, rank[i])) {
            return true;
        }
    }
    const int stockCount = static_cast<int>(stock.size());
    return stockPosition < stockCount && Reach(removed, stockPosition + 1, stock[stockPosition]);
}

bool TDealSolver::Search(int needed, std::uint64_t hats)
{
    cardsNeeded = needed;
    goalHats = hats;
    searchStart = visited;
    ++stamp;
    used = 0;
    return Reach(0, 1, stock[0]);
}

void TDealSolver::Improve(std::uint64_t removed, int stockPosition, int top)
{
    if ((removed & goalHats) == goalHats) {
        bestFound = std::max(bestFound, std::popcount(removed & ordinaryMask));
    }
    // Only positions that could still beat the best count so far are worth a look; a position seen before was
    // searched against a lower best, so it cannot beat it now either.
    cardsNeeded = bestFound + 1;
    if (bestFound == ordinaryCount || !Hopeful(removed, stockPosition, top)) {
        return;
    }
    bool found = false;
    Find(removed, static_cast<std::uint16_t>(stockPosition << 4 | top), found);
    if (found) {
        return;
    }
    ++visited;
    if (const std::uint64_t tools = TakeableTools(removed)) {
        Improve(removed | (tools & -tools), stockPosition, top);
        return;
    }
    for (std::uint64_t left = Playable(removed, top); left; left &= left - 1) {
        const int i = std::countr_zero(left);
        Improve(removed | Bit(i), stockPosition, rank[i]);
    }
    if (stockPosition < static_cast<int>(stock.size())) {
        Improve(removed, stockPosition + 1, stock[stockPosition]);
    }
}

int TDealSolver::MostCards(std::uint64_t hats)
{
    // Branch and bound over one search: the best count only grows, so the cut only tightens.
    goalHats = hats;
    bestFound = -1;
    ++stamp;
    used = 0;
    Improve(0, 1, stock[0]);
    return bestFound;
}

TSolveResult TDealSolver::Solve(const std::vector<int>& ranks, TWrap wrap)
{
    Deal(ranks, wrap);
    TSolveResult result;
    // Every ordinary card played means every blocked card was freed, so every paired tool was taken too.
    result.cleared = !unpairedTools && Search(ordinaryCount, hatMask);
    if (result.cleared) {
        result.mostCards = result.mostCardsWithHats = ordinaryCount;
    } else {
        result.mostCards = MostCards(0);
        result.mostCardsWithHats = MostCards(hatMask);
    }
    result.states = visited;
    return result;
}

bool TDealSolver::CanReach(const std::vector<int>& ranks, TWrap wrap, int needed)
{
    Deal(ranks, wrap);
    return Search(needed, hatMask);
}
