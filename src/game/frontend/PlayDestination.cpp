/*
 * Decides between resuming a round and opening the map.
 */
#include "game/frontend/PlayDestination.h"

#include <cstddef>

bool ResumeIntoRound(bool markerExists, int state, int maxLevels, const std::vector<int>& levelBought,
                     bool developer)
{
    if (!markerExists || state < 1 || state > maxLevels)
        return false;
    if (developer)
        return true;
    // States count from 1: state 3 reads levelBought[2], and a shorter list refuses.
    const auto index = static_cast<std::size_t>(state - 1);
    return index < levelBought.size() && levelBought[index] != 0;
}
