/*
 * Turns a level's card placements into the table and stock of a round. DealRound builds a sorted
 * deck of 52, shuffles it with the caller's generator and walks the level's cards, turning each
 * into a rules card with RoundCardFrom. Ordinary cards then take suit and value from the back of
 * the deck, while tool cards use none up; whatever the deck still holds becomes the stock.
 */
#include "game/play/RoundDeal.h"

#include "framework/core/Random.h"

#include <utility>

namespace
{
constexpr const char* Suits[] = {"clubs", "diamonds", "hearts", "spades"};

TToolKind ToolOf(const TPlacedCard& placed)
{
    if (placed.spray != 0)
        return TToolKind::Spray;
    if (placed.spatula != 0)
        return TToolKind::Spatula;
    if (placed.knife != 0)
        return TToolKind::Knife;
    if (placed.tongs != 0)
        return TToolKind::Tongs;
    return TToolKind::None;
}

TBlockerKind BlockerOf(const TPlacedCard& placed)
{
    if (placed.steak > 0)
        return TBlockerKind::Steak;
    if (placed.friedEgg > 0)
        return TBlockerKind::Egg;
    if (placed.grease > 0)
        return TBlockerKind::Grease;
    if (placed.onion > 0)
        return TBlockerKind::Onions;
    return TBlockerKind::None;
}
} // namespace

TRoundCard RoundCardFrom(const TPlacedCard& placed)
{
    TRoundCard card;
    card.x = placed.x;
    card.y = placed.y;
    card.z = placed.z;
    card.angle = placed.angle;
    card.showFace = placed.showFace != 0 ? 1 : 0;
    card.chefHat = placed.chef > 0 ? 1 : 0;
    card.tool = ToolOf(placed);
    // A tool rules out a blocker: a placement with both tongs and an onion becomes a plain tool
    // card.
    if (card.tool != TToolKind::None)
    {
        card.kind = TCardKind::Tool;
        card.suit = "special";
    }
    else
        card.blocker = BlockerOf(placed);
    return card;
}

TRoundDeal DealRound(const TLevelFile& file, TRandom& random)
{
    std::vector<TRoundCard> deck;
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value)
        {
            TRoundCard card;
            card.suit = Suits[suit];
            card.value = value;
            card.place = TCardPlace::Stock;
            deck.push_back(std::move(card));
        }
    // Fisher-Yates shuffle: slot i swaps with a slot from 0 to i, itself included, so every order
    // is possible.
    for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i)
        std::swap(deck[i], deck[random.Int(0, i)]);

    TRoundDeal deal;
    for (const TPlacedCard& placed : file.cards)
    {
        TRoundCard card = RoundCardFrom(placed);
        if (card.kind == TCardKind::Ordinary)
        {
            if (deck.empty())
                continue; // more ordinary cards than a deck holds: the level deals what it has
            card.suit = deck.back().suit;
            card.value = deck.back().value;
            deck.pop_back();
        }
        deal.table.push_back(std::move(card));
    }
    // With 30 ordinary table cards, 22 of the 52 are left here.
    deal.stock = std::move(deck);
    return deal;
}
