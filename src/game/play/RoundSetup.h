#pragma once

#include "game/play/RoundScore.h"
#include "game/play/StarBar.h"
#include "game/play/ToolCharges.h"

#include <vector>

// What a round is played with: the mode, the state's star target, the store items the player owns and the
// charges carried from the last round, and what the round's counters hold. Plain values for the round's rules.

// Store items that change play; 0 = not owned.
struct TRoundItems
{
    int menuboard = 0;
    int microwave = 0;
    int mixer = 0;
    int goggles = 0;
    int frypan = 0;
    int saucepan = 0;
    int ladle = 0;
    int blender = 0;
    int cleaver = 0;
    int pepperGrinder = 0;
    int woodenspoon = 0;
};

struct TRoundSetup
{
    int gameMode = 2; // 1 Casual, 2 Normal, 3 Hard
    int quick = 0;    // 0 campaign, 1 "3peaks", 2 a bought state's round, 3 "5peaks"
    int starsNeeded = 1;
    int statesBought = 1; // chooses the mini-game kinds that may be dealt
    int barWidth = 400;   // width of the full star bar picture
    int developer = 0;    // the developer name: every card plays, money and mini-game cards always dealt
    int autoFinish = 0;
    TRoundItems items;
    std::vector<int> wildCards; // the save data's wild-card entries; each becomes a wild card valued 2..10
    // Tool charge in rows of the grey cover picture (0 = ready, greyHeight = empty): cleaver, grinder, spoon.
    int toolAmount[3] = {0, 0, 0};
    int greyHeight[3] = {64, 64, 64};
    float cardHalfWidth = 51; // the covering shape of a card
    float cardHalfHeight = 73;

    bool Campaign() const { return quick == 0; }
    // 1 below state 16, 2 below state 32, else 3.
    static int StarsNeededFor(int state);
    // Casual and Normal and every quick-play variant let a king and an ace go on each other.
    bool KingAceWraps() const { return quick != 0 || gameMode == 1 || gameMode == 2; }
};
