#pragma once

#include <string>
#include <vector>

// Points a mini-game pays into the round score, each at a spot on the screen where the overlay shows it as a
// rising number. Points are paid the moment they are won: a game lost, skipped or timed out keeps them.

struct TScoreAward
{
    float x = 0;
    float y = 0;
    int points = 0;
};

class TMiniGamePoints
{
public:
    void Award(float x, float y, int points);
    // The awards not yet handed over, oldest first; the overlay adds each to the round score and shows it.
    std::vector<TScoreAward> TakeAwards();
    // Everything won in this game, handed over or not.
    int Total() const { return total; }

private:
    std::vector<TScoreAward> pending;
    int total = 0;
};

// The image of the rising number for an award: "particle" followed by the points in decimal.
std::string ScoreParticleImageName(int points);
