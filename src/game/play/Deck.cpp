/*
 * Builds the stock, lays it out and mixes special cards into it. The last card in the list is the
 * top one. SetPosition derives each place from a card's index, so it has to run again after a
 * change of order, as AddSpecialCard does after its shuffles.
 */
#include "game/play/Deck.h"

#include "framework/core/Game.h"

#include <algorithm>

namespace
{
constexpr int FannedCards = 7;
constexpr float FanStep = 6.0f;
constexpr float FanStart = -45.0f;

bool IsSpecialStockCard(const TCard& card)
{
    return card.suit == "money" || card.suit == "pick" || card.suit.rfind("MG_", 0) == 0;
}
} // namespace

std::shared_ptr<TDeck> TDeck::Create(TGameImageRef faceAtlas, TGameImageRef backAtlas)
{
    auto deck = std::make_shared<TDeck>();
    deck->name = "Deck";
    deck->image = faceAtlas;
    deck->backImg = backAtlas;
    int index = 0;
    for (const std::string& suit : Game->SuitNames)
        for (int value = 1; value <= 13; ++value)
        {
            auto card = TCard::CreateCard(suit, value, index++, faceAtlas, backAtlas);
            card->Alpha = 0;
            deck->PutCard(card);
        }
    return deck;
}

void TDeck::SetPosition(float newX, float newY)
{
    Trace("setting deck pos " + std::to_string(newX) + "," + std::to_string(newY));
    x = newX;
    y = newY;
    for (int i = 0; i < Count(); ++i)
    {
        TCard& card = *cards[static_cast<size_t>(i)];
        // With newX 400, cards 0 to 6 land at 355, 361 and so on to 391, and later ones at 400.
        const float cardX = i < FannedCards ? newX + FanStep * static_cast<float>(i) + FanStart : newX;
        card.SetPos(cardX, newY);
        card.ox = cardX;
        card.oy = newY;
        // weak_from_this gives an empty reference unless a shared_ptr owns the deck, as Create
        // arranges.
        card.oldHolder = weak_from_this();
        card.firstPosX = cardX;
        card.firstPosY = newY;
        card.oldr = 0;
    }
}

void TDeck::Manage()
{
    MoveCards();
    ManageCards(0);
}

int TDeck::AddSpecialCard(const TCardRef& card)
{
    // The special card may never be the first one drawn: the stock is shuffled until an ordinary card is on top,
    // so a stock without one takes none.
    const bool ordinary = std::any_of(cards.begin(), cards.end(), [](const TCardRef& c) {
        return !IsSpecialStockCard(*c);
    });
    if (!card || !ordinary)
        return 0;
    PutCard(card);
    // An ordinary card is known to be in the stock, so some shuffle can end this loop.
    while (IsSpecialStockCard(*cards.back()))
        Shuffle();
    SetPosition(x, y);
    SetFaceDown(1);
    return 1;
}
