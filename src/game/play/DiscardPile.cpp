/*
 * Makes an empty, named pile whose behaviour comes from THolder.
 */
#include "game/play/DiscardPile.h"

std::shared_ptr<TDiscardPile> TDiscardPile::Create()
{
    auto pile = std::make_shared<TDiscardPile>();
    pile->name = "TDiscardPile";
    return pile;
}
