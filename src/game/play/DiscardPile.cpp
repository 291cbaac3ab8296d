#include "game/play/DiscardPile.h"

std::shared_ptr<TDiscardPile> TDiscardPile::Create()
{
    auto pile = std::make_shared<TDiscardPile>();
    pile->name = "TDiscardPile";
    return pile;
}

void TDiscardPile::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    for (const TCardRef& card : cards)
        card->SetPos(newX, newY);
}
