#pragma once

class TPlayer;

// Settles a finished round into the player's campaign progress: the round's total paid into the cash, the best
// stars per round kept, and the next round unlocked or the state completed. The results overlay runs it once per
// round; it holds no state of its own.

// What the round hands over at its end.
struct TRoundResult
{
    int won = 0;
    int stars = 0; // lit at the end, 0..3
    int highestRun = 0;
};

// What the settlement found, for the overlay to show and to choose where to go next.
struct TSettledScore
{
    int points = 0;    // the round's points before the star bonus and the multiplier
    int starBonus = 0; // 200 a star on a won round
    int total = 0;     // paid into the cash
};

struct TRoundMove
{
    int stateCompleted = 0; // the tenth round of a state not complete before was won: the notice is shown
    int stateNewlyComplete = 0; // the state was not complete before, won or skipped
    int toMap = 0;          // the state's rounds are done: the map comes next, not the next round
};

class TRoundSettlement
{
public:
    static constexpr int StarBonus = 200;
    static constexpr int RoundsPerState = 10;

    // Pays the round: whole part of ((points + star bonus) x multiplier), the product formed in double from the
    // 32-bit multiplier, never below 0. Also books the round's time and the best run ever.
    static TSettledScore CalcScore(TPlayer& player, const TRoundResult& result);
    // Passes the round: with recordStars its stars are kept when better than before; the next round unlocks, or
    // after the tenth the state is marked complete. The state and round are clamped before use.
    static TRoundMove MoveRound(TPlayer& player, int stars, int recordStars);
    // Both, as a round's end runs them: a lost round pays but does not move on.
    static TRoundMove Settle(TPlayer& player, const TRoundResult& result, TSettledScore* score = nullptr);
};
