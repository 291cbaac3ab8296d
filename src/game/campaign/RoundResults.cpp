/*
 * Turns a finished round into the figures, notice and destinations of the results overlay. Settle
 * comes first: it pays the round through TRoundSettlement and fills the summary that the button
 * methods then read. Skip may afterwards move a lost round on and updates that same summary, so Ok
 * answers correctly in both cases. Leave comes last, when the overlay closes.
 */
#include "game/campaign/RoundResults.h"

#include "framework/resources/NumberText.h"
#include "game/campaign/Player.h"

#include <algorithm>

const TResultsSummary& TRoundResults::Settle(TPlayer& player, const TRoundResult& result)
{
    TSaveData& save = player.SaveData;
    summary = {};
    summary.won = result.won ? 1 : 0;
    summary.stars = result.won ? std::clamp(result.stars, 0, 3) : 0;
    summary.multiplier = player.bonus;
    summary.cashBefore = player.Score;
    // State, round and cash are noted before the settlement, which advances save.round and raises
    // the score. Without this, a won round 4 would be shown as round 5.
    summary.state = std::clamp(player.Level, 1, save.MaxLevels());
    summary.round = std::clamp(save.round, 1, TRoundSettlement::RoundsPerState);
    TSettledScore score;
    const TRoundMove move = TRoundSettlement::Settle(player, {summary.won, summary.stars, result.highestRun}, &score);
    summary.points = score.points;
    summary.starBonus = score.starBonus;
    summary.total = score.total;
    summary.cashAfter = player.Score;
    if (summary.won)
    {
        save.noOfStarsOnLevel += summary.stars;
        summary.toMap = move.toMap;
        summary.notice = move.stateCompleted ? TResultsNotice::StateComplete : TResultsNotice::None;
        // Needs the move already made, since the count of complete states must include the one
        // just finished.
        CheckCampaignEnd(player, move);
    }
    else
        summary.notice = TResultsNotice::RoundLost;
    player.Unlocked = std::max(player.Unlocked, player.Level);
    player.UpdateTotals();
    summary.stateStars = save.GetNoOfStarsForLevel(summary.state);
    return summary;
}

void TRoundResults::CheckCampaignEnd(TPlayer& player, const TRoundMove& move)
{
    TSaveData& save = player.SaveData;
    // With 48 states the campaign ends only on the move that brings the count to 48. gameCompleted
    // then keeps a later replay from ending it again.
    if (!move.stateNewlyComplete || save.gameCompleted != 0 || save.GetNoOfLevelsComplete() < save.MaxLevels())
        return;
    save.gameCompleted = 1;
    summary.campaignEnded = 1;
}

std::vector<std::string> TRoundResults::Buttons() const
{
    if (summary.won)
        return {"OK", "MAP", "SHOP"};
    return {"OK", "MAP", "SHOP", "SKIP"};
}

TResultsWay TRoundResults::Ok() const
{
    if (!summary.won && !summary.skipped)
        return TResultsWay::SameRound;
    // Tested before toMap, because completing the last state sets both and the outro must win.
    if (summary.campaignEnded)
        return TResultsWay::Outro;
    return summary.toMap ? TResultsWay::Map : TResultsWay::NextRound;
}

TResultsWay TRoundResults::Skip(TPlayer& player)
{
    if (summary.won || summary.skipped)
        return Ok();
    // Set before Ok is asked, which would otherwise answer SameRound; it also stops a second skip
    // from passing another round.
    summary.skipped = 1;
    // Settle left save.round on the lost round, so this passes exactly that one. Without recorded
    // stars stateCompleted stays 0.
    const TRoundMove move = TRoundSettlement::MoveRound(player, 0, 0);
    summary.toMap = move.toMap;
    CheckCampaignEnd(player, move);
    summary.stateStars = player.SaveData.GetNoOfStarsForLevel(summary.state);
    return Ok();
}

TResultsWay TRoundResults::Map(TPlayer& player) const
{
    player.SaveData.TimeTakenLevel = 0;
    return TResultsWay::Map;
}

void TRoundResults::Leave(TPlayer& player) const
{
    // A skipped round still counts as lost here, so its tallies are reset too.
    if (summary.toMap || !summary.won)
        player.resetValues();
}

std::string TRoundResults::ValueText(const std::string& valueLabel, const TPlayer& player) const
{
    const TSaveData& save = player.SaveData;
    if (valueLabel == "COINS_VALUE")
        return NumberText(summary.points, 0, true);
    if (valueLabel == "STAR_BONUS_VALUE")
        return NumberText(summary.starBonus, 0, true);
    if (valueLabel == "MULTIPLIER_VALUE")
        return "x" + NumberText(static_cast<double>(summary.multiplier), 1, false);
    if (valueLabel == "ROUND_TOTAL_VALUE")
        return NumberText(save.levelScore, 0, true);
    // Read from the player rather than from summary.cashAfter, so cash changed while the results
    // are open shows at once.
    if (valueLabel == "TOTAL_CASH_VALUE")
        return NumberText(player.Score, 0, true);
    if (valueLabel == "PERFECTS_THIS_LEVEL_VALUE")
        return std::to_string(save.noOfPerfectsThisLevel);
    if (valueLabel == "BIGGEST_COMBO_VALUE")
        return std::to_string(save.highestRun);
    return {};
}

std::string TRoundResults::RoundFile(const std::string& levelFile, int round)
{
    // The last dash is the one that counts: "new-york-10" with round 3 gives "new-york-3". A name
    // without a dash gets the round appended.
    const size_t dash = levelFile.rfind('-');
    const std::string state = dash == std::string::npos ? levelFile : levelFile.substr(0, dash);
    return state + "-" + std::to_string(std::clamp(round, 1, TRoundSettlement::RoundsPerState));
}
