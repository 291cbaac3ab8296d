/*
 * Makes a holder under shared ownership and gives it its name.
 */
#include "game/play/MovingCardPile.h"

std::shared_ptr<TMovingCardPile> TMovingCardPile::Create()
{
    auto pile = std::make_shared<TMovingCardPile>();
    pile->name = "TMovingCardPile";
    return pile;
}
