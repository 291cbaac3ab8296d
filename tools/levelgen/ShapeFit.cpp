#include "ShapeFit.h"

#include "TableLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace {

// Shapes this tall have no room to tuck cards under their top row (the table would grow a row).
constexpr int MaxGridRows = 12;

// The most steps of this length apart (across or down) at which two unturned cards still overlap, by the table's
// covering test. Unturned cards overlap exactly when they overlap both across and down, so the two reaches decide
// every pair of grid cards.
int CoverReach(const TCardSize& size, int step, bool across)
{
    if (step <= 0) {
        return std::numeric_limits<int>::max();
    }
    TTableLayout pair;
    pair.cards.resize(2);
    int reach = 0;
    for (;; ++reach) {
        (across ? pair.cards[1].x : pair.cards[1].y) = (reach + 1) * step;
        if (!(pair.OverlapMasks(size)[0] >> 1 & 1)) {
            return reach;
        }
    }
}

// The union of the card pictures, cut along every picture edge, so that the area only some cards cover is exact.
class TCardUnion {
public:
    TCardUnion(const std::vector<TGridCard>& cards, double cellWidth, double cellHeight, const TCardSize& size)
    {
        std::vector<std::array<double, 4>> boxes;
        for (const TGridCard& card : cards) {
            const double x = card.column * cellWidth, y = card.row * cellHeight;
            boxes.push_back({x - size.width / 2, y - size.height / 2, x + size.width / 2, y + size.height / 2});
            xs.push_back(boxes.back()[0]), xs.push_back(boxes.back()[2]);
            ys.push_back(boxes.back()[1]), ys.push_back(boxes.back()[3]);
        }
        for (std::vector<double>* edges : {&xs, &ys}) {
            std::sort(edges->begin(), edges->end());
            edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
        }
        auto index = [](const std::vector<double>& edges, double value) {
            return static_cast<int>(std::lower_bound(edges.begin(), edges.end(), value) - edges.begin());
        };
        for (const auto& box : boxes) {
            spans.push_back({index(xs, box[0]), index(ys, box[1]), index(xs, box[2]), index(ys, box[3])});
        }
        counts.assign(xs.size() * ys.size(), 0);
        for (size_t card = 0; card < cards.size(); ++card) {
            Add(static_cast<int>(card), 1);
        }
    }

    void Remove(int card) { Add(card, -1); }

    // The area that only these cards cover: what taking them all out would cut from the outline.
    double Own(const std::vector<int>& unit) const
    {
        double area = 0;
        for (size_t member = 0; member < unit.size(); ++member) {
            const auto& span = spans[unit[member]];
            for (int y = span[1]; y < span[3]; ++y) {
                for (int x = span[0]; x < span[2]; ++x) {
                    int mine = 0;
                    bool counted = false; // an earlier member covers the cell too
                    for (size_t other = 0; other < unit.size(); ++other) {
                        if (Inside(unit[other], x, y)) {
                            ++mine;
                            counted |= other < member;
                        }
                    }
                    if (!counted && counts[y * xs.size() + x] == mine) {
                        area += (xs[x + 1] - xs[x]) * (ys[y + 1] - ys[y]);
                    }
                }
            }
        }
        return area;
    }

private:
    bool Inside(int card, int x, int y) const
    {
        const auto& span = spans[card];
        return x >= span[0] && x < span[2] && y >= span[1] && y < span[3];
    }

    void Add(int card, int step)
    {
        const auto& span = spans[card];
        for (int y = span[1]; y < span[3]; ++y) {
            for (int x = span[0]; x < span[2]; ++x) {
                counts[y * xs.size() + x] += step;
            }
        }
    }

    std::vector<double> xs, ys;             // picture edges, sorted
    std::vector<std::array<int, 4>> spans;  // per card: first x, first y, end x, end y cell
    std::vector<int> counts;                // per cell: the present cards covering it
};

// The pieces a set of cards falls into, cards whose pictures overlap lying in one piece.
int Pieces(const std::vector<std::uint64_t>& touching, std::uint64_t cards)
{
    int pieces = 0;
    while (cards != 0) {
        std::uint64_t piece = cards & -cards, grown = 0;
        while (grown != piece) {
            grown = piece;
            for (std::uint64_t edge = grown; edge != 0; edge &= edge - 1) {
                piece |= touching[std::countr_zero(edge)] & cards;
            }
        }
        cards &= ~piece;
        ++pieces;
    }
    return pieces;
}

double Distance2(const TGridCard& a, const TGridCard& b, double cellWidth, double cellHeight)
{
    const double dx = (a.column - b.column) * cellWidth, dy = (a.row - b.row) * cellHeight;
    return dx * dx + dy * dy;
}

} // namespace

TShapeFit::TShapeFit(const TShape& shape, int cellWidth, int cellHeight, const TCardSize& cardSize)
    : shape(shape), cellWidth(cellWidth), cellHeight(cellHeight), cardSize(cardSize),
      reachColumns(CoverReach(cardSize, cellWidth, true)), reachRows(CoverReach(cardSize, cellHeight, false))
{
}

int TShapeFit::OpenMinimum(int cards)
{
    return std::max(3, cards / 8);
}

bool TShapeFit::Suits(int count) const
{
    const int cards = static_cast<int>(shape.cells.size());
    if (cards < count) {
        return (count - cards) * 2 <= cards;
    }
    TLevelRandom random(static_cast<std::uint64_t>(count));
    return static_cast<int>(Cards(count, random).size()) <= count + 1;
}

bool TShapeFit::Overlap(const TGridCard& a, const TGridCard& b) const
{
    return std::abs(a.column - b.column) <= reachColumns && std::abs(a.row - b.row) <= reachRows;
}

bool TShapeFit::Near(const TGridCard& a, const TGridCard& b) const
{
    const int dx = std::abs(a.column - b.column) * cellWidth, dy = std::abs(a.row - b.row) * cellHeight;
    return dx < cardSize.width && dy < cardSize.height;
}

std::vector<bool> TShapeFit::Open(const std::vector<TGridCard>& cards) const
{
    std::vector<bool> open(cards.size(), true);
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = 0; j < cards.size(); ++j) {
            if (cards[j].z > cards[i].z && Overlap(cards[i], cards[j])) {
                open[i] = false;
                break;
            }
        }
    }
    return open;
}

int TShapeFit::Mirror(const std::vector<TGridCard>& cards, const std::vector<bool>& present, int card) const
{
    const int column = shape.columns - 1 - cards[card].column;
    for (size_t i = 0; i < present.size(); ++i) {
        if (present[i] && cards[i].row == cards[card].row && cards[i].column == column) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<TGridCard> TShapeFit::Cards(int count, TLevelRandom& random) const
{
    std::vector<TGridCard> cards;
    for (const TShapeCell& cell : shape.cells) {
        cards.push_back({cell.column, cell.row, cell.z * 2});
    }
    random.Shuffle(cards);
    if (static_cast<int>(cards.size()) > count) {
        Trim(cards, count);
    } else {
        Tuck(cards, count);
    }
    Lift(cards);
    return cards;
}

void TShapeFit::Trim(std::vector<TGridCard>& cards, int count) const
{
    const int total = static_cast<int>(cards.size());
    std::vector<bool> present(cards.size(), true);
    std::vector<std::uint64_t> touching(cards.size(), 0), overlapping(cards.size(), 0);
    std::map<int, int> perRow, perColumn;
    for (int i = 0; i < total; ++i) {
        ++perRow[cards[i].row];
        ++perColumn[cards[i].column];
        for (int j = 0; j < total; ++j) {
            if (j != i && Near(cards[i], cards[j])) {
                touching[i] |= std::uint64_t{1} << j;
            }
            if (j != i && Overlap(cards[i], cards[j])) {
                overlapping[i] |= std::uint64_t{1} << j;
            }
        }
    }
    std::uint64_t kept = total == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << total) - 1;
    const int leftmost = perColumn.begin()->first, rightmost = perColumn.rbegin()->first;
    TCardUnion outline(cards, cellWidth, cellHeight, cardSize);
    // Cards go in mirrored pairs that keep every row, the outer columns and the pieces of the shape (no part breaks
    // off, no card is left alone). Among those the best pair is one the outline hides (no area of the silhouette
    // is lost), lying under many cards. When no pair keeps those rules the shape keeps its cards.
    for (int left = total; left > count;) {
        std::tuple<double, int, int, int> best{std::numeric_limits<double>::max(), 0, 0, 0};
        std::vector<int> bestUnit;
        const int pieces = Pieces(touching, kept), lines = Pieces(overlapping, kept);
        for (int k = 0; k < total; ++k) {
            if (!present[k]) {
                continue;
            }
            std::vector<int> unit = {k};
            const int mirror = Mirror(cards, present, k);
            if (mirror >= 0 && mirror != k) {
                unit.push_back(mirror);
            }
            std::uint64_t rest = kept;
            std::map<int, int> rowsLeft, columnsLeft;
            for (int member : unit) {
                rest &= ~(std::uint64_t{1} << member);
                rowsLeft.try_emplace(cards[member].row, perRow[cards[member].row]);
                columnsLeft.try_emplace(cards[member].column, perColumn[cards[member].column]);
                --rowsLeft[cards[member].row];
                --columnsLeft[cards[member].column];
            }
            // Cards that overlap form the lines of the shape (a zig-zag, a row of a peak): taking a card out of the
            // middle of one breaks it, even where the pictures of the cards left still touch.
            const std::uint64_t unitMask = kept & ~rest;
            auto whole = [&](const std::vector<std::uint64_t>& links) { // pieces the unit makes up by itself
                int count = 0;
                for (int member : unit) { // a unit has at most two cards
                    const std::uint64_t piece = (links[member] & unitMask) | std::uint64_t{1} << member;
                    std::uint64_t reach = 0;
                    for (std::uint64_t card = piece; card != 0; card &= card - 1) {
                        reach |= links[std::countr_zero(card)];
                    }
                    count += (reach & rest) == 0 && std::countr_zero(piece) == member;
                }
                return count;
            };
            bool breaks = Pieces(touching, rest) > pieces - whole(touching) ||
                          Pieces(overlapping, rest) > lines - whole(overlapping);
            for (int member : unit) { // a neighbour left without one
                for (std::uint64_t card = touching[member] & rest; card != 0; card &= card - 1) {
                    breaks |= (touching[std::countr_zero(card)] & rest) == 0;
                }
            }
            for (const auto& [row, cardsLeft] : rowsLeft) {
                breaks |= cardsLeft == 0;
            }
            for (const auto& [column, cardsLeft] : columnsLeft) {
                breaks |= cardsLeft == 0 && (column == leftmost || column == rightmost);
            }
            if (breaks) {
                continue;
            }
            int hidden = 0; // cards lying on the unit
            for (int member : unit) {
                for (int j = 0; j < total; ++j) {
                    hidden += present[j] && cards[j].z > cards[member].z && Overlap(cards[j], cards[member]);
                }
            }
            const int overshoot = left - static_cast<int>(unit.size()) < count ? 1 : 0;
            const std::tuple<double, int, int, int> key{outline.Own(unit), overshoot, -hidden, k};
            if (key < best) {
                best = key;
                bestUnit = unit;
            }
        }
        if (bestUnit.empty()) {
            break;
        }
        for (int member : bestUnit) {
            present[member] = false;
            kept &= ~(std::uint64_t{1} << member);
            outline.Remove(member);
            --perRow[cards[member].row];
            --perColumn[cards[member].column];
        }
        left -= static_cast<int>(bestUnit.size());
    }
    std::vector<TGridCard> remaining;
    for (int i = 0; i < total; ++i) {
        if (present[i]) {
            remaining.push_back(cards[i]);
        }
    }
    cards = remaining;
}

void TShapeFit::Tuck(std::vector<TGridCard>& cards, int count) const
{
    // A tucked card lies one cell above its card, under it. The cards that get one are spread along the shape:
    // each next pair lies as far as it can from those already chosen.
    const bool roomAbove = shape.rows < MaxGridRows;
    const int shapeCards = static_cast<int>(cards.size());
    const std::vector<bool> present(cards.size(), true);
    std::set<std::pair<int, int>> taken;
    for (const TGridCard& card : cards) {
        taken.insert({card.column, card.row});
    }
    std::vector<bool> used(cards.size(), false);
    std::vector<int> chosen;
    auto fits = [&](int k) {
        return !used[k] && (cards[k].row > 0 || roomAbove) && !taken.count({cards[k].column, cards[k].row - 1});
    };
    while (static_cast<int>(cards.size()) < count) {
        double bestSpread = -1;
        std::vector<int> bestUnit;
        for (int k = 0; k < shapeCards; ++k) {
            if (!fits(k)) {
                continue;
            }
            std::vector<int> unit = {k};
            const int mirror = Mirror(cards, present, k);
            if (mirror >= 0 && mirror != k && fits(mirror)) {
                unit.push_back(mirror);
            }
            double spread = std::numeric_limits<double>::max();
            for (int member : unit) {
                for (int other : chosen) {
                    spread = std::min(spread, Distance2(cards[member], cards[other], cellWidth, cellHeight));
                }
            }
            if (spread > bestSpread) {
                bestSpread = spread;
                bestUnit = unit;
            }
        }
        if (bestUnit.empty()) {
            break;
        }
        for (int member : bestUnit) {
            const TGridCard card = cards[member];
            used[member] = true;
            chosen.push_back(member);
            taken.insert({card.column, card.row - 1});
            cards.push_back({card.column, card.row - 1, card.z - 1});
        }
    }
}

void TShapeFit::Lift(std::vector<TGridCard>& cards) const
{
    // A table opening with too few free cards gets cards lifted on top of their neighbours, in mirrored pairs where
    // the shape has them: first cards that few others lie on, far from the cards already open.
    const int total = static_cast<int>(cards.size());
    const std::vector<bool> present(cards.size(), true);
    for (;;) {
        const std::vector<bool> open = Open(cards);
        if (std::count(open.begin(), open.end(), true) >= OpenMinimum(total)) {
            return;
        }
        auto touchesOpen = [&](int card) {
            for (int j = 0; j < total; ++j) {
                if (open[j] && Overlap(cards[card], cards[j])) {
                    return true;
                }
            }
            return false;
        };
        std::tuple<int, int, double, int> best{std::numeric_limits<int>::max(), 0, 0, 0};
        std::vector<int> bestUnit;
        for (int k = 0; k < total; ++k) {
            if (open[k] || touchesOpen(k)) {
                continue;
            }
            std::vector<int> unit = {k};
            const int mirror = Mirror(cards, present, k);
            const bool paired = mirror >= 0 && mirror != k;
            if (paired && !open[mirror] && !touchesOpen(mirror) && !Overlap(cards[k], cards[mirror])) {
                unit.push_back(mirror);
            }
            const int lopsided = paired && unit.size() == 1 ? 1 : 0;
            int covering = 0; // the most cards lying on one member now, which will lie under it
            double spread = std::numeric_limits<double>::max();
            for (int member : unit) {
                int onMember = 0;
                for (int j = 0; j < total; ++j) {
                    onMember += cards[j].z > cards[member].z && Overlap(cards[j], cards[member]);
                    if (open[j]) {
                        spread = std::min(spread, Distance2(cards[member], cards[j], cellWidth, cellHeight));
                    }
                }
                covering = std::max(covering, onMember);
            }
            const std::tuple<int, int, double, int> key{lopsided, covering, -spread, k};
            if (key < best) {
                best = key;
                bestUnit = unit;
            }
        }
        if (bestUnit.empty()) {
            return;
        }
        int top = cards.front().z;
        for (const TGridCard& card : cards) {
            top = std::max(top, card.z);
        }
        for (int member : bestUnit) {
            cards[member].z = top + 1;
        }
    }
}
