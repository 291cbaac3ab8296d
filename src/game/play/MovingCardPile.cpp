#include "game/play/MovingCardPile.h"

std::shared_ptr<TMovingCardPile> TMovingCardPile::Create()
{
    auto pile = std::make_shared<TMovingCardPile>();
    pile->name = "TMovingCardPile";
    return pile;
}

void TMovingCardPile::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    for (const TCardRef& card : cards)
        card->SetPos(newX, newY);
}
