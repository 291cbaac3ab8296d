/*
 * Finds a reshuffle slot by its number: of 28 cards, 1 answers cards[0], while 0 and 29 answer
 * null.
 */
#include "game/play/ScatterList.h"

std::shared_ptr<TScatterCard> TScatterList::GetCard(int i) const
{
    const int count = static_cast<int>(cards.size());
    if (i < 1 || i > count)
    {
        if (Log)
            Log("Cant Get a Card = number=" + std::to_string(i) + " n=" + std::to_string(count));
        return nullptr;
    }
    return cards[static_cast<size_t>(i - 1)];
}
