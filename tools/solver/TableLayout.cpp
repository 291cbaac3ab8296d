/*
 * Works out how the cards of a table lie on each other and names the food attributes. Overlaps are
 * found by colliding one polygon per card; dropping the cards that are not higher turns them into
 * covers, and the covers give the depth. The visible share goes its own way, testing sample points
 * against plain card rectangles. Masks and cards share their indexes, so a mask holds good only
 * while the card list keeps its order.
 */
#include "TableLayout.h"

#include "game/play/CoverRules.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <numbers>

int TTableLayout::OrdinaryCount() const
{
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const TTableCard& c) { return !c.IsTool(); }));
}

std::vector<std::uint64_t> TTableLayout::OverlapMasks(const TCardSize& size) const
{
    // Card j takes bit j, so a 65th card would have no bit. Callers must check the count
    // beforehand, as a build with NDEBUG drops this test.
    assert(cards.size() <= 64);
    std::vector<std::shared_ptr<TPolygon>> shapes;
    shapes.reserve(cards.size());
    for (const TTableCard& card : cards) {
        shapes.push_back(CreateCardPolygon(static_cast<float>(size.width / 2), static_cast<float>(size.height / 2)));
        PlaceCardPolygon(*shapes.back(), static_cast<float>(card.x), static_cast<float>(card.y),
                         static_cast<float>(card.angle));
    }
    std::vector<std::uint64_t> masks(cards.size(), 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            // The table tests each card against the cards that may lie on it, so the lower card tests the higher.
            const bool iLower = cards[i].z <= cards[j].z;
            if (shapes[iLower ? i : j]->Collide(*shapes[iLower ? j : i])) {
                // Setting both bits keeps the masks symmetric; a card never gets its own bit, as j
                // starts past i.
                masks[i] |= std::uint64_t{1} << j;
                masks[j] |= std::uint64_t{1} << i;
            }
        }
    }
    return masks;
}

std::vector<std::uint64_t> TTableLayout::CoverMasks(const TCardSize& size) const
{
    std::vector<std::uint64_t> masks = OverlapMasks(size);
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = 0; j < cards.size(); ++j) {
            // Equal z does not cover. With z 1, 2, 2 and all three overlapping, the binary masks
            // 110, 101, 011 become 110, 000, 000.
            if (cards[j].z <= cards[i].z) {
                masks[i] &= ~(std::uint64_t{1} << j);
            }
        }
    }
    return masks;
}

int TTableLayout::Depth(const TCardSize& size) const
{
    const std::vector<std::uint64_t> masks = CoverMasks(size);
    std::vector<int> order(cards.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    // Highest z first: a card's depth is one more than the deepest card lying on it.
    std::sort(order.begin(), order.end(), [this](int a, int b) { return cards[a].z > cards[b].z; });
    std::vector<int> depth(cards.size(), 1);
    int deepest = 0;
    // Covering cards have a strictly higher z, so their depths are final before they are used; a
    // chain with z 1, 2, 3 gets depths 3, 2, 1. An empty table yields 0.
    for (int i : order) {
        for (size_t j = 0; j < cards.size(); ++j) {
            if (masks[i] >> j & 1) {
                depth[i] = std::max(depth[i], depth[j] + 1);
            }
        }
        deepest = std::max(deepest, depth[i]);
    }
    return deepest;
}

double TTableLayout::VisibleShare(size_t card, const TCardSize& size) const
{
    constexpr int Across = 12, Down = 16;
    const TTableCard& own = cards[card];
    const double turn = own.angle * std::numbers::pi / 180.0;
    int seen = 0;
    for (int i = 0; i < Across; ++i) {
        for (int j = 0; j < Down; ++j) {
            // Takes the centre of each of 12 by 16 cells, measured from the card's middle: for a
            // width of 120 the first u is -55.
            const double u = ((i + 0.5) / Across - 0.5) * size.width, v = ((j + 0.5) / Down - 0.5) * size.height;
            const double x = own.x + u * std::cos(turn) - v * std::sin(turn);
            const double y = own.y + u * std::sin(turn) + v * std::cos(turn);
            const bool hidden = std::any_of(cards.begin(), cards.end(), [&](const TTableCard& other) {
                if (other.z <= own.z) {
                    return false;
                }
                // Turning the point back by the other card's angle makes that card upright, so two
                // comparisons decide whether the point is inside.
                const double back = -other.angle * std::numbers::pi / 180.0;
                const double dx = x - other.x, dy = y - other.y;
                const double otherU = dx * std::cos(back) - dy * std::sin(back);
                const double otherV = dx * std::sin(back) + dy * std::cos(back);
                return std::abs(otherU) < size.width / 2 && std::abs(otherV) < size.height / 2;
            });
            seen += !hidden;
        }
    }
    // With 48 of the 192 points hidden the share is 0.75.
    return static_cast<double>(seen) / (Across * Down);
}

// None yields an empty name, so Write checks for it before putting out an attribute.
const char* BlockerAttribute(TFood food)
{
    switch (food) {
    case TFood::Grease: return "grease";
    case TFood::Egg: return "friedEgg";
    case TFood::Steak: return "steak";
    case TFood::Onion: return "onion";
    case TFood::None: break;
    }
    return "";
}

const char* ToolAttribute(TFood food)
{
    switch (food) {
    case TFood::Grease: return "spray";
    case TFood::Egg: return "spatula";
    case TFood::Steak: return "tongs";
    case TFood::Onion: return "knife";
    case TFood::None: break;
    }
    return "";
}
