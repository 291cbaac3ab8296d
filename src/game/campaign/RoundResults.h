#pragma once

#include "game/campaign/RoundSettlement.h"

#include <string>
#include <vector>

class TPlayer;

// The rules of a campaign round's results: the round settled once into the player's progress, and where each of
// the results overlay's buttons leads. Plain values only: the overlay draws it and tests drive it directly.

// Where the player goes from the results.
enum class TResultsWay
{
    None,
    NextRound, // the play screen deals the round the save data now points at
    SameRound, // a lost round again
    Map,
    Store, // and back to the results
    Outro, // the campaign is done
};

// The notice the overlay opens once it has come in.
enum class TResultsNotice
{
    None,
    StateComplete, // the state's tenth round was won for the first time
    RoundLost,
};

// What the round brought, as the overlay shows it.
struct TResultsSummary
{
    int won = 0;
    int stars = 0;     // stars to fly in: those of a won round, none after a loss
    int points = 0;    // the round's points before the star bonus and the multiplier
    int starBonus = 0;
    float multiplier = 1;
    int total = 0; // paid into the cash
    int cashBefore = 0;
    int cashAfter = 0;
    int state = 0; // the state and round played
    int round = 0;
    int stateStars = 0; // the state's stars after the round, of 30
    TResultsNotice notice = TResultsNotice::None;
    int toMap = 0;         // the state's rounds are done
    int campaignEnded = 0; // this round (or its skip) completed the last state: the outro comes once
    int skipped = 0;
};

class TRoundResults
{
public:
    static constexpr int StarsPerState = 30;

    // Settles the round into the player's progress: pays it, keeps the best stars, moves a won round on, marks the
    // state complete after its tenth round and ends the campaign when the last state becomes complete and it was
    // not ended before. The player's state is never lowered. Call it once per round.
    const TResultsSummary& Settle(TPlayer& player, const TRoundResult& result);

    // The overlay's buttons: OK, MAP and SHOP, and SKIP after a lost round (whose OK reads RESTART).
    std::vector<std::string> Buttons() const;
    // OK: the next round, the map after a state's tenth round, the outro once the campaign ended; after a lost
    // round (RESTART) the same round.
    TResultsWay Ok() const;
    // Passes a lost round without stars: the next round unlocks, or the state is complete and the map comes (the
    // outro when that completed the campaign). A won round or a second skip leaves everything as it is.
    TResultsWay Skip(TPlayer& player);
    // The map; the state's time is started afresh.
    TResultsWay Map(TPlayer& player) const;
    TResultsWay Shop() const { return TResultsWay::Store; }
    // Once the overlay is left: the state's own tallies start again after its tenth round or a lost round.
    void Leave(TPlayer& player) const;

    // The text of a tally's value label (COINS_VALUE, MULTIPLIER_VALUE, ...): cash and scores with digit grouping,
    // the multiplier as "x" and one decimal. Unknown labels answer "".
    std::string ValueText(const std::string& valueLabel, const TPlayer& player) const;
    // The level file of a round of the same state: "texas-4" and round 5 give "texas-5" (round kept within 1..10).
    static std::string RoundFile(const std::string& levelFile, int round);

    const TResultsSummary& Summary() const { return summary; }

private:
    // Marks the campaign done when the state just completed was the last one open and it was not done before.
    void CheckCampaignEnd(TPlayer& player, const TRoundMove& move);

    TResultsSummary summary;
};
