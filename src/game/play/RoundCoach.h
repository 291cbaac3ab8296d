#pragma once

#include "framework/resources/Profile.h"
#include "game/play/RoundCard.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

class TPlayer;
class TRoundRules;
class TSaveData;

// A tutorial page a moment of the round asks for: its number, the value for its "@1" and its title key.
struct TPageRequest
{
    int index = -1;
    std::string text;
    std::string titleKey;
};

// Turns what happens in a round into the moments that teach and reward: which tutorial pages are due and in what
// order, when the objective box shows, and the achievement counters that tools and wild cards raise. Plain values
// only: the play screen opens the dialogs and runs the achievement checks.
class TRoundCoach
{
public:
    using THints = std::array<std::int32_t, TProfile::MAX_HINTS>;

    // A new round: the objective box may show (round 1 of a state in the campaign, when objectiveAllowed), then the
    // page of the round's start (0, or 17 to 19 in quick play) and those of the blockers on the table (4 to 7).
    void Begin(const TRoundRules& rules, int round, bool objectiveAllowed);
    // Queues the pages a move asks for and counts the tool and wild-card uses into the save data.
    void Apply(const TRoundEvent& event, const TRoundRules& rules, TSaveData& save);

    // The objective box is due: its round, the round score below 10, not shown yet this round.
    bool ObjectiveDue(int roundScore) const;
    // True once when the objective is due; it is then marked shown for the round.
    bool TakeObjective(int roundScore);

    // A page waits that this profile has not seen, with the tutorial on.
    bool PageDue(std::int32_t tutorial, const THints& hints) const;
    // The next page to open, marked shown in hints; pages already seen (or all, with the tutorial off) are dropped
    // on the way without marking anything.
    std::optional<TPageRequest> TakePage(std::int32_t tutorial, THints& hints);
    const std::deque<TPageRequest>& Waiting() const { return waiting; }

    // The player's fields an achievement check reads during play: the current run and, in the campaign, the
    // round's cash so far.
    static void FeedPlayer(const TRoundRules& rules, TPlayer& player);
    // 1 once a campaign round that cleared its table is settled (the timed perfect-round achievement reads it).
    static int PerfectThisRound(const TRoundRules& rules, bool roundSettled);

private:
    void Ask(int index, const std::string& text = "");

    std::deque<TPageRequest> waiting;
    int objectiveRound = 0; // 1: the objective belongs to this round
    int showObjectiveInd = 0;
    int comboAmount = 6;
};
