#include "TableLayout.h"

#include <algorithm>
#include <cassert>

int TTableLayout::OrdinaryCount() const
{
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const TTableCard& c) { return !c.IsTool(); }));
}

std::vector<std::uint64_t> TTableLayout::CoverMasks(const TCardSize& size) const
{
    assert(cards.size() <= 64);
    std::vector<std::uint64_t> masks(cards.size(), 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            if (cards[i].z == cards[j].z || !CardsOverlap(cards[i].Box(), cards[j].Box(), size)) {
                continue;
            }
            if (cards[i].z < cards[j].z) {
                masks[i] |= std::uint64_t{1} << j;
            } else {
                masks[j] |= std::uint64_t{1} << i;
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
