/*
 * Scores one played card at a time and turns long runs into extra cash and a higher multiplier.
 * For sets the starting card value and combo length, Play pays the card and raises the value of
 * the next one, and Combo then judges the run that Play has just lengthened. EndRun resets the run
 * but leaves roundScore and bonus alone, so what was earned survives a draw.
 */
#include "game/play/RoundScore.h"

#include <algorithm>

int TRoundScore::DefaultCardPointsFor(int gameMode)
{
    switch (gameMode)
    {
    case 1:
        return 15;
    case 3:
        return 5;
    default:
        return 10;
    }
}

double TRoundScore::SuitMultiplierFor(int gameMode)
{
    return gameMode == 2 ? 1.5 : 2.0;
}

TRoundScore TRoundScore::For(int gameMode, int microwave)
{
    TRoundScore score;
    score.defaultCardPoints = DefaultCardPointsFor(gameMode);
    score.cardPoints = score.defaultCardPoints;
    score.comboAmount = microwave ? 5 : 6;
    return score;
}

TPlayScore TRoundScore::Play(bool sameSuit, int gameMode, bool scoring)
{
    TPlayScore result;
    result.cardPoints = cardPoints;
    result.comboPitch = comboPitch;
    if (scoring)
    {
        const double factor = sameSuit ? SuitMultiplierFor(gameMode) : 1.0;
        result.suitBonus = sameSuit;
        // Only the whole part of the sum is kept: 1.5 x 15 on top of 100 gives 122.
        const int before = roundScore;
        roundScore = static_cast<int>(roundScore + factor * cardPoints);
        result.points = roundScore - before;
    }
    runTotal += 1;
    // The raise comes after the payment, so a run in mode 2 pays 10, 15, 20 and so on until the
    // cap of 50.
    cardPoints = std::min(cardPoints + bonusIncrease, MaxCardPoints);
    if (scoring)
        Combo(result);
    return result;
}

void TRoundScore::Combo(TPlayScore& result)
{
    if (showCombo == 1 || showCombo == 2)
        comboRunTotal = runTotal;
    highestRunThisHand = std::max(highestRunThisHand, runTotal);
    oldRunTotal = std::max(oldRunTotal, runTotal);
    if (runTotal == comboAmount)
    {
        comboRunTotal = runTotal;
        if (showCombo == 0)
            showCombo = 1;
    }
    if (runTotal >= comboAmount)
    {
        bonus += 0.1f;
        comboPitch += 0.01f;
        roundScore += ComboCash;
        result.points += ComboCash;
        result.combo = true;
        result.comboRun = comboRunTotal;
        result.comboPitch = comboPitch;
    }
    // With a combo length of 6, runs of 6, 12, 18 and 24 set praise to 1, 2, 3 and 4; a run of 7
    // leaves it 0.
    for (int times = 1; times <= 4; ++times)
        if (runTotal == times * comboAmount)
            result.praise = times;
}

void TRoundScore::EndRun()
{
    runTotal = 0;
    cardPoints = defaultCardPoints;
    oldRunTotal = 0;
    comboPitch = 1;
    if (showCombo > 0)
        showCombo = 3;
}
