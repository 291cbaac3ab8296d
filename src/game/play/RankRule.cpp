/*
 * Compares two ranks by distance; within 1 to 13 only king and ace are 12 apart.
 */
#include "game/play/RankRule.h"

#include <cstdlib>

bool RankGoesOn(int rank, int topRank, bool kingAceWraps)
{
    const int gap = std::abs(topRank - rank);
    return gap == 1 || (gap == 12 && kingAceWraps);
}
