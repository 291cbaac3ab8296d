/*
 * Runs the table's cards and spends the overlap request in the tick that uses it.
 */
#include "game/play/GameCardPile.h"

std::shared_ptr<TGameCardPile> TGameCardPile::Create()
{
    auto pile = std::make_shared<TGameCardPile>();
    pile->name = "GameCardPile";
    return pile;
}

void TGameCardPile::CheckAllOverlap()
{
    // Walks a copy, so a change to the pile during Overlap can't break the loop.
    for (const TCardRef& card : std::vector<TCardRef>(cards))
        card->Overlap();
}

void TGameCardPile::Manage()
{
    MoveCards();
    ManageCards(checkOverlap);
    checkOverlap = 0;
}
