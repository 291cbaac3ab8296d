#pragma once

// The points, runs and combos of one round, and the multiplier they raise. The round's rules feed it every played
// card and every draw; the game screen shows its fields and the results read the round score and multiplier.

// What one played card earned.
struct TPlayScore
{
    int points = 0;         // added to the round score by the card and its combo
    int cardPoints = 0;     // the card's own points before any suit bonus
    bool suitBonus = false;
    bool combo = false;
    int comboRun = 0;
    float comboPitch = 1;
    int praise = 0; // 1..4 when the run reached 1..4 times the combo length
};

struct TRoundScore
{
    int defaultCardPoints = 10; // 15, 10, 5 by mode
    int bonusIncrease = 5;
    int cardPoints = 10; // points of the next played card, up to 50
    int roundScore = 0;  // cash of the round so far (campaign)
    int runTotal = 0;    // cards played since the last draw
    float bonus = 1.0f;  // the multiplier, +0.1 per combo card; a 32-bit float on purpose
    int comboAmount = 6; // 5 with the microwave
    int showCombo = 0;
    int comboRunTotal = 0;
    float comboPitch = 1;
    int oldRunTotal = 0;
    int highestRunThisHand = 0;

    static constexpr int MaxCardPoints = 50;
    static constexpr int ComboCash = 2;

    // 15, 10, 5 for Casual, Normal, Hard.
    static int DefaultCardPointsFor(int gameMode);
    // A same-suit play: x2 in Casual and Hard, x1.5 in Normal.
    static double SuitMultiplierFor(int gameMode);
    static TRoundScore For(int gameMode, int microwave);

    // A card left the table for the discard pile. Without scoring (quick play) only the run and the card points
    // move on.
    TPlayScore Play(bool sameSuit, int gameMode, bool scoring);
    // A card was drawn from the stock: the run ends.
    void EndRun();
    // Cash from anything else (coins, money cards, the cleaver, undo, mini-games, the stock bonus).
    void Add(int points) { roundScore += points; }

private:
    void Combo(TPlayScore& result);
};
