#include "DealSolver.h"

#include "game/play/RankRule.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <map>

namespace {

constexpr size_t InitialSlots = size_t{1} << 14;

std::uint64_t Bit(int index)
{
    return std::uint64_t{1} << index;
}

// Sets of ranks as bits 1 to 13.
constexpr unsigned AllRanks = 0x3FFEu;
constexpr unsigned KingAndAce = 1u << 13 | 1u << 1;

constexpr unsigned RankSpan(int first, int last)
{
    return (1u << (last + 1)) - (1u << first);
}

size_t Hash(std::uint64_t mask)
{
    std::uint64_t h = mask * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

} // namespace

TDealSolver::TDealSolver(const TTableLayout& layout, const TCardSize& size)
    : count(static_cast<int>(layout.cards.size())), covers(layout.CoverMasks(size)), lies(count, 0),
      ruin(count, 0), freedBy(count, -1), target(count, -1), slots(InitialSlots)
{
    assert(count <= 64);
    // The moves come from the round's own rank rule, asked once here rather than for every deal.
    for (int wrap = 0; wrap < 2; ++wrap) {
        for (int top = 1; top <= 13; ++top) {
            for (int r = 1; r <= 13; ++r) {
                goesOn[wrap][top] |= RankGoesOn(r, top, wrap == 1) ? 1u << r : 0u;
            }
        }
    }
    std::map<TFood, std::vector<int>> toolsOfKind;
    for (int i = 0; i < count; ++i) {
        const TTableCard& card = layout.cards[i];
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
        for (std::uint64_t above = covers[i]; above; above &= above - 1) {
            lies[std::countr_zero(above)] |= Bit(i);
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
    // A card that stays keeps every card under it on the table, and a tool that stays keeps its blocked card.
    for (int i = 0; i < count; ++i) {
        ruin[i] = lies[i] | (target[i] >= 0 ? Bit(target[i]) : 0);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < count; ++i) {
            std::uint64_t spread = ruin[i];
            for (std::uint64_t left = ruin[i]; left; left &= left - 1) {
                spread |= ruin[std::countr_zero(left)];
            }
            grew |= spread != ruin[i];
            ruin[i] = spread;
        }
    }
    for (int i = 0; i < count; ++i) {
        const bool unpairedTool = (toolMask >> i & 1) && target[i] < 0;
        unpairedTools |= unpairedTool;
        if (unpairedTool || freedBy[i] == -2) {
            neverPlayed |= Bit(i) | ruin[i];
        }
    }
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
    const unsigned* ranksOn = goesOn[wrap == TWrap::KingAce ? 1 : 0];
    for (int top = 1; top <= 13; ++top) {
        nextTo[top] = 0;
        for (unsigned left = ranksOn[top]; left; left &= left - 1) {
            nextTo[top] |= rankMask[std::countr_zero(left)];
        }
    }
    stockLeft.assign(stock.size() + 1, TRankLanes{});
    for (int position = static_cast<int>(stock.size()) - 1; position >= 0; --position) {
        stockLeft[position] = stockLeft[position + 1];
        stockLeft[position].Add(stock[position], 1);
    }
    wrapAllowed = wrap == TWrap::KingAce;
    visited = 0;
}

std::uint64_t TDealSolver::Playable(std::uint64_t removed, int top) const
{
    std::uint64_t playable = 0;
    const std::uint64_t candidates = nextTo[top];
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

int TDealSolver::ChainBound(TRankLanes& playable, TRankLanes starters) const
{
    // Every card played lands on a card one rank away, and each card on the discard pile (the top card, a drawn
    // stock card or a played table card) gets at most one card played onto it. So at most as many cards of a
    // rank can be played as there are cards of the two neighbouring ranks to land on.
    TRankLanes& x = playable;
    for (;;) {
        const TRankLanes lowered = TRankLanes::Min(x, (x + starters).Neighbours(wrapAllowed));
        if (lowered == x) {
            break;
        }
        x = lowered;
    }
    // A run of cards between two stock cards stays inside one block of consecutive ranks that all still have
    // table cards, and starts next to the stock card (or top card) it follows. With the wrap, a block may go on
    // from the king to the ace.
    const unsigned present = x.NonZero();
    if (present == 0) {
        return 0;
    }
    const TBlockSums sums{x.OddRanks().RunningSums().Bytes(), x.EvenRanks().RunningSums().Bytes(),
                          starters.OddRanks().RunningSums().Bytes(), starters.EvenRanks().RunningSums().Bytes(),
                          x.Bytes(), starters.Bytes()};
    if (present == AllRanks) {
        return BlockBound(x, sums, 1, 13);
    }
    int total = 0;
    unsigned left = present;
    if (wrapAllowed && (present & KingAndAce) == KingAndAce) {
        // The block through the king and the ace, from the first rank after a gap to the last before one.
        const unsigned gaps = ~present & AllRanks;
        const int first = std::bit_width(gaps); // one above the highest gap
        const int last = std::countr_zero(gaps) - 1;
        total += BlockBound(x, sums, first, last);
        left &= ~(RankSpan(first, 13) | RankSpan(1, last));
    }
    while (left != 0) {
        const int first = std::countr_zero(left);
        const int last = first + std::countr_zero(~(left >> first)) - 1;
        total += BlockBound(x, sums, first, last);
        left &= ~RankSpan(first, last);
    }
    return total;
}

int TDealSolver::BlockBound(TRankLanes& x, const TBlockSums& sums, int first, int last) const
{
    // first > last: the block goes on from the king to the ace.
    const bool round = first > last;
    const auto between = [](const TRankLanes::TBytes& running, int from, int to) {
        return running[to] - running[from - 1];
    };
    const auto sum = [&](const TRankLanes::TBytes& running) {
        return round ? between(running, first, 13) + between(running, 1, last) : between(running, first, last);
    };
    const int odd = sum(sums.odd), even = sum(sums.even);
    int oddStarters = sum(sums.oddStarters), evenStarters = sum(sums.evenStarters);
    const TRankLanes::TBytes& starters = sums.starters;
    const bool whole = !round && first == 1 && last == 13;
    if (!whole) {
        // The ranks just outside the block; without the wrap, 0 and 14 hold no cards.
        const int low = first == 1 && wrapAllowed ? 13 : first - 1;
        const int high = last == 13 && wrapAllowed ? 1 : last + 1;
        (low % 2 ? oddStarters : evenStarters) += starters[low];
        (high % 2 ? oddStarters : evenStarters) += starters[high];
    }
    if (oddStarters + evenStarters == 0) {
        if (round) {
            x.Clear(first, 13);
            x.Clear(1, last);
        } else {
            x.Clear(first, last);
        }
        return 0;
    }
    // Within one run the played ranks alternate between odd and even, so the two parities differ by at most
    // one per run; each king-ace step of the wrap (both odd, maybe from the card the run starts on) allows one
    // more odd card.
    int wrapSteps = 0;
    if (wrapAllowed) {
        const int aces = round || first == 1 ? sums.counts[1] : 0;
        const int kings = round || last == 13 ? sums.counts[13] : 0;
        wrapSteps = std::min(aces, kings + starters[13]) + std::min(kings, aces + starters[1]);
    }
    const int oddPlayed = std::min(odd, even + evenStarters + wrapSteps);
    const int evenPlayed = std::min(even, oddPlayed + oddStarters);
    return oddPlayed + evenPlayed;
}

int TDealSolver::FutureBound(std::uint64_t removed, int stockPosition, int top, std::uint64_t& lost) const
{
    TRankLanes starters = stockLeft[stockPosition];
    if (top > 0) {
        starters.Add(top, 1);
    }
    for (;;) {
        const std::uint64_t gone = removed | lost;
        TRankLanes::TBytes counts{};
        for (int r = 1; r <= 13; ++r) {
            counts[r] = static_cast<std::uint8_t>(std::popcount(rankMask[r] & ~gone));
        }
        const TRankLanes left(counts);
        TRankLanes playable = left;
        const int future = ChainBound(playable, starters);
        // A rank none of whose cards can be played loses its cards, and with them every card they keep down.
        std::uint64_t newlyLost = 0;
        for (unsigned zeroed = left.NonZero() & ~playable.NonZero(); zeroed; zeroed &= zeroed - 1) {
            newlyLost |= rankMask[std::countr_zero(zeroed)] & ~gone;
        }
        if (newlyLost == 0) {
            return future;
        }
        for (std::uint64_t each = newlyLost; each; each &= each - 1) {
            lost |= ruin[std::countr_zero(each)];
        }
        lost |= newlyLost;
    }
}

int TDealSolver::OrderMoves(std::uint64_t removed, std::uint64_t playable, std::array<int, 64>& moves) const
{
    // First the cards that uncover most cards; among those, the card with fewer cards left to go on it, since it
    // is the likelier one to be stranded.
    std::array<int, 64> score; // filled as moves are added
    int moveCount = 0;
    for (std::uint64_t left = playable; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        int frees = 0;
        for (std::uint64_t under = lies[i] & ~removed; under; under &= under - 1) {
            frees += (covers[std::countr_zero(under)] & ~removed) == Bit(i);
        }
        const int value = frees * 64 - std::popcount(nextTo[rank[i]] & ~removed & ~Bit(i));
        int at = moveCount++;
        for (; at > 0 && score[at - 1] < value; --at) {
            moves[at] = moves[at - 1];
            score[at] = score[at - 1];
        }
        moves[at] = i;
        score[at] = value;
    }
    return moveCount;
}

void TDealSolver::Record(std::uint64_t removed)
{
    const int played = std::popcount(removed & ordinaryMask);
    bestAny = std::max(bestAny, played);
    if ((removed & hatMask) == hatMask && played > bestHats) {
        bestHats = played;
        finished |= bestHats >= stopAt;
    }
}

TDealSolver::TSlot& TDealSolver::Slot(std::uint64_t removed)
{
    if ((used + 1) * 2 > slots.size()) {
        Grow();
    }
    const size_t mask = slots.size() - 1;
    size_t at = Hash(removed) & mask;
    while (slots[at].stamp == stamp && slots[at].mask != removed) {
        at = (at + 1) & mask;
    }
    TSlot& slot = slots[at];
    if (slot.stamp != stamp) {
        slot.mask = removed;
        slot.stamp = stamp;
        slot.earliest = 0xFF;
        slot.earliestWithTop.fill(0xFF);
        ++used;
    }
    return slot;
}

TDealSolver::TSlot& TDealSolver::SlotAgain(std::uint64_t removed, size_t& index)
{
    if (index >= slots.size() || slots[index].mask != removed || slots[index].stamp != stamp) {
        index = static_cast<size_t>(&Slot(removed) - slots.data());
    }
    return slots[index];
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
        size_t at = Hash(slot.mask) & mask;
        while (slots[at].stamp == stamp) {
            at = (at + 1) & mask;
        }
        slots[at] = slot;
    }
}

bool TDealSolver::Worth(std::uint64_t removed, int stockPosition, int top, std::uint64_t& lost)
{
    // Only positions that could still beat a best count are worth a look.
    const int most = std::popcount(removed & ordinaryMask) + FutureBound(removed, stockPosition, top, lost);
    if ((!trackAny || most <= bestAny) && ((lost & hatMask) != 0 || most <= bestHats)) {
        return false;
    }
    if (++visited - searchStart > budget && budget > 0) {
        finished = true;
        return false;
    }
    return true;
}

void TDealSolver::Explore(std::uint64_t removed, int stockPosition, int top, std::uint64_t lost)
{
    Record(removed);
    if (finished) {
        return;
    }
    // Taking a tool never hurts: the top card stays and a card is freed. Take it and look no further.
    if (const std::uint64_t tools = TakeableTools(removed)) {
        Explore(removed | (tools & -tools), stockPosition, top, lost);
        return;
    }
    // A position covered by one searched before was searched against lower bests, so it cannot beat them now
    // either. With the same cards removed, a position earlier in the stock covers a later one with the same top
    // card (draw up to it), and covers every position of its draws and every position with nothing to play (all
    // such a position can do is draw). The draws from here run in this frame, so that these rules only ever meet
    // frames that are done.
    const std::uint64_t playable = Playable(removed, top);
    const int key = playable ? top : 0;
    TSlot& slot = Slot(removed);
    size_t slotIndex = static_cast<size_t>(&slot - slots.data());
    const int earlier = slot.earliest;
    if (slot.earliestWithTop[key] <= stockPosition || (earlier < stockPosition && top == stock[stockPosition - 1]) ||
        (earlier <= stockPosition && !playable)) {
        return;
    }
    slot.earliestWithTop[key] = static_cast<std::uint8_t>(stockPosition);
    slot.earliest = static_cast<std::uint8_t>(std::min(earlier, stockPosition));
    // A top card nothing can be played on starts no run.
    if (!Worth(removed, stockPosition, playable ? top : 0, lost)) {
        return;
    }
    Play(removed, playable, stockPosition, lost);
    const int stockCount = static_cast<int>(stock.size());
    for (int position = stockPosition + 1; position <= stockCount && position <= earlier && !finished; ++position) {
        const int drawn = stock[position - 1];
        const std::uint64_t drawnPlayable = Playable(removed, drawn);
        if (!drawnPlayable) {
            continue;
        }
        TSlot& drawSlot = SlotAgain(removed, slotIndex);
        if (drawSlot.earliestWithTop[drawn] <= position) {
            continue;
        }
        drawSlot.earliestWithTop[drawn] = static_cast<std::uint8_t>(position);
        if (!Worth(removed, position, drawn, lost)) {
            break;
        }
        Play(removed, drawnPlayable, position, lost);
    }
}

void TDealSolver::Play(std::uint64_t removed, std::uint64_t playable, int stockPosition, std::uint64_t lost)
{
    std::array<int, 64> moves;
    const int moveCount = OrderMoves(removed, playable, moves);
    // Each move leads to a position looked up in the table; start fetching their records now.
    const size_t mask = slots.size() - 1;
    for (int m = 0; m < moveCount; ++m) {
        __builtin_prefetch(&slots[Hash(removed | Bit(moves[m])) & mask]);
    }
    for (int m = 0; m < moveCount && !finished; ++m) {
        Explore(removed | Bit(moves[m]), stockPosition, rank[moves[m]], lost);
    }
}

void TDealSolver::Run(int stop, bool any)
{
    stopAt = stop;
    trackAny = any;
    bestAny = -1;
    // Without the count over all positions, only positions that reach the stop count matter.
    bestHats = any ? -1 : stop - 1;
    finished = false;
    searchStart = visited;
    ++stamp;
    used = 0;
    Explore(0, 1, stock[0], neverPlayed);
}

TSolveResult TDealSolver::Solve(const std::vector<int>& ranks, TWrap wrap)
{
    Deal(ranks, wrap);
    Run(ordinaryCount, true);
    TSolveResult result;
    // Every ordinary card played means every blocked card was freed, so every paired tool was taken too.
    result.cleared = !unpairedTools && bestAny == ordinaryCount;
    result.mostCards = bestAny;
    result.mostCardsWithHats = bestHats;
    result.states = visited;
    return result;
}

bool TDealSolver::CanReach(const std::vector<int>& ranks, TWrap wrap, int needed)
{
    Deal(ranks, wrap);
    Run(needed, false);
    return bestHats >= needed;
}
