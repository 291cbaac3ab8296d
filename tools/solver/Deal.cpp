/*
 * Builds a shuffled deck and turns its card numbers into ranks.
 */
#include "Deal.h"

#include <utility>

std::vector<int> TDeal::Shuffled(TLevelRandom& random)
{
    std::vector<int> cards(52);
    for (int i = 0; i < 52; ++i) {
        cards[i] = i;
    }
    // Fisher-Yates from the back; i + 1 rather than i lets a card keep its place.
    for (int i = 51; i > 0; --i) {
        std::swap(cards[i], cards[random.Below(i + 1)]);
    }
    return cards;
}

std::vector<int> TDeal::Ranks(const std::vector<int>& cards)
{
    std::vector<int> ranks;
    ranks.reserve(cards.size());
    for (int card : cards) {
        ranks.push_back(Rank(card));
    }
    return ranks;
}
