/*
 * Queues each award for the overlay while adding it to a total that draining the queue leaves
 * untouched.
 */
#include "game/minigames/MiniGamePoints.h"

#include <utility>

void TMiniGamePoints::Award(float x, float y, int points)
{
    pending.push_back({x, y, points});
    total += points;
}

std::vector<TScoreAward> TMiniGamePoints::TakeAwards()
{
    return std::exchange(pending, {});
}

std::string ScoreParticleImageName(int points)
{
    return "particle" + std::to_string(points);
}
