#pragma once

#include "game/play/Holder.h"

#include <memory>

// The stock: the 52 ordinary cards, the bottom seven fanned out to the left of the stock position.
class TDeck : public THolder
{
public:
    TGameImageRef image;   // face atlas
    TGameImageRef backImg; // back atlas

    // 52 invisible cards, clubs ace at the bottom and spades king on top.
    static std::shared_ptr<TDeck> Create(TGameImageRef faceAtlas, TGameImageRef backAtlas);
    void SetPosition(float newX, float newY) override;
    void Manage() override;
    // Puts a money or mini-game card into the stock and reshuffles until an ordinary card is on top. An empty
    // stock takes no such card (it could never come off the top), and the answer is then 0.
    int AddSpecialCard(const TCardRef& card);
};

using TDeckRef = std::shared_ptr<TDeck>;
