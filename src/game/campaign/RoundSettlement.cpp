/*
 * Pays a finished round and moves the campaign on, writing straight into the player and its save
 * data. Settle runs CalcScore for every round and MoveRound only for a won one; a skipped round
 * calls MoveRound alone, as it has been paid already.
 */
#include "game/campaign/RoundSettlement.h"

#include "game/campaign/Player.h"

#include <algorithm>

TSettledScore TRoundSettlement::CalcScore(TPlayer& player, const TRoundResult& result)
{
    TSaveData& save = player.SaveData;
    save.TimeTakenLevel += static_cast<int>(player.TimeTaken);
    TSettledScore score;
    // Kept before roundScore is overwritten with the total below. A second call would therefore
    // apply the multiplier to the total again.
    score.points = player.roundScore;
    score.starBonus = result.won ? result.stars * StarBonus : 0;
    // x1.1 thirteen times in single precision lies just under 2.3, so 1000 points pay 2299.
    const double product = static_cast<double>(player.roundScore + score.starBonus) * static_cast<double>(player.bonus);
    // A round whose undos cost more than it earned pays nothing rather than taking cash away.
    score.total = std::max(0, static_cast<int>(product));
    player.roundScore = score.total;
    save.levelScore = score.total;
    player.Score += score.total;
    save.highestRun = std::max(save.highestRun, result.highestRun);
    return score;
}

TRoundMove TRoundSettlement::MoveRound(TPlayer& player, int stars, int recordStars)
{
    TSaveData& save = player.SaveData;
    TRoundMove move;
    const int state = std::clamp(player.Level, 1, save.MaxLevels());
    const int round = std::clamp(save.round, 1, RoundsPerState);
    // Flat index from 0: state 3, round 4 gives 2 x 10 + 3 = 23, and winning it unlocks 24.
    const auto index = static_cast<size_t>((state - 1) * RoundsPerState + round - 1);
    if (recordStars && stars > save.roundNoOfStars[index])
        save.roundNoOfStars[index] = stars;
    // Becomes 11 after the tenth round; readers here clamp it back to 10.
    save.round = round + 1;
    if (save.round > RoundsPerState)
    {
        if (!save.levelComplete[static_cast<size_t>(state - 1)])
        {
            move.stateCompleted = recordStars ? 1 : 0;
            move.stateNewlyComplete = 1;
            save.levelComplete[static_cast<size_t>(state - 1)] = 1;
        }
        move.toMap = 1;
    }
    else
        save.roundUnlocked[index + 1] = 1;
    return move;
}

TRoundMove TRoundSettlement::Settle(TPlayer& player, const TRoundResult& result, TSettledScore* score)
{
    const TSettledScore paid = CalcScore(player, result);
    if (score)
        *score = paid;
    // The empty move leaves save.round alone, so the same round can be played again or skipped.
    if (!result.won)
        return {};
    return MoveRound(player, result.stars, 1);
}
