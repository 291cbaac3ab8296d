/*
 * Turns what happens in a round into a queue of tutorial pages, adds tool use to the save's
 * counters and tells when the objective is due. Begin has to run first for each round, since it
 * empties the queue and stores the combo length and round number used later. Apply then adds pages
 * as events come in, and PageDue and TakePage read them. Whether a page was seen before is checked
 * at that reading end, not when it is asked for. The objective has its own flag outside the queue.
 */
#include "game/play/RoundCoach.h"

#include "game/campaign/Player.h"
#include "game/play/RoundRules.h"
#include "game/play/TutorialPages.h"

#include <algorithm>

namespace
{
// The blockers' pages in the order they are offered.
struct TBlockerPage
{
    TBlockerKind blocker;
    int page;
};
constexpr TBlockerPage BlockerPages[] = {{TBlockerKind::Egg, TTutorialPages::FriedEgg},
                                         {TBlockerKind::Steak, TTutorialPages::Steak},
                                         {TBlockerKind::Onions, TTutorialPages::Onion},
                                         {TBlockerKind::Grease, TTutorialPages::Grease}};

// A page is unseen while its hint is 0. With tutorial at 0 no page counts as unseen, and the index
// is checked before it is used to read the hints.
bool Unseen(int index, std::int32_t tutorial, const TRoundCoach::THints& hints)
{
    return tutorial != 0 && index >= 0 && index < static_cast<int>(hints.size()) &&
           hints[static_cast<std::size_t>(index)] == 0;
}
} // namespace

void TRoundCoach::Begin(const TRoundRules& rules, int round, bool objectiveAllowed)
{
    waiting.clear();
    comboAmount = rules.Score().comboAmount;
    objectiveRound = round;
    showObjectiveInd = rules.Setup().Campaign() && objectiveAllowed ? 1 : 0;
    const int quick = rules.Setup().quick;
    Ask(quick == 0 ? TTutorialPages::CampaignBegins : TTutorialPages::QuickPlayPage(quick));
    // Pages queue in the order of BlockerPages, not of the table: if grease lies before an egg,
    // the egg page still comes first. Several cards with the same blocker ask once.
    for (const TBlockerPage& entry : BlockerPages)
        if (std::any_of(rules.Table().begin(), rules.Table().end(),
                        [&](int id) { return rules.Card(id).blocker == entry.blocker; }))
            Ask(entry.page);
}

// Call it once per event: Ask drops a page that is already waiting, but the counters below would
// count a repeated event twice.
void TRoundCoach::Apply(const TRoundEvent& event, const TRoundRules& rules, TSaveData& save)
{
    switch (event.kind)
    {
    case TRoundEventKind::Played:
        if (rules.Setup().Campaign())
            Ask(TTutorialPages::FirstCardPlayed);
        // The first combo card of a round is the one that brings the run to the combo length.
        if (event.combo)
            Ask(TTutorialPages::FirstCombo, std::to_string(comboAmount));
        break;
    case TRoundEventKind::Drew:
        // The valid plays the player passed over shake as the card is drawn.
        if (!event.cards.empty())
            Ask(TTutorialPages::StockWithPlayLeft);
        // An event without a card carries -1, which must not reach Card().
        if (event.card >= 0 && rules.Card(event.card).kind == TCardKind::Money)
            Ask(TTutorialPages::MoneyCard);
        break;
    case TRoundEventKind::Cleaver:
        ++save.noOfCleaverUsed;
        break;
    case TRoundEventKind::Grinder:
        ++save.noOfPepperGrinderUsed;
        break;
    case TRoundEventKind::Spoon:
        ++save.noOfSpoonUsed;
        break;
    case TRoundEventKind::WildCards:
        // Counts cards rather than uses: one use that lays three pick cards adds 3.
        save.noOfWildCardsUsed += static_cast<std::int32_t>(event.cards.size());
        break;
    case TRoundEventKind::Ended:
        if (event.autoFinished)
            Ask(TTutorialPages::AutoFinish);
        break;
    default:
        break;
    }
}

bool TRoundCoach::ObjectiveDue(int roundScore) const
{
    return TTutorialPages::ObjectiveDue(1, objectiveRound, roundScore, showObjectiveInd);
}

bool TRoundCoach::TakeObjective(int roundScore)
{
    if (!ObjectiveDue(roundScore))
        return false;
    // Spends the flag, so later checks pass 0 until Begin sets it again.
    showObjectiveInd = 0;
    return true;
}

// Looks without removing anything; seen pages stay queued until TakePage drops them.
bool TRoundCoach::PageDue(std::int32_t tutorial, const THints& hints) const
{
    return std::any_of(waiting.begin(), waiting.end(),
                       [&](const TPageRequest& page) { return Unseen(page.index, tutorial, hints); });
}

std::optional<TPageRequest> TRoundCoach::TakePage(std::int32_t tutorial, THints& hints)
{
    while (!waiting.empty())
    {
        // Copied before the pop, which destroys the queue's own element. A refused page is gone
        // for good and the loop tries the next, so with two refused and a third accepted, the
        // third is returned.
        TPageRequest page = waiting.front();
        waiting.pop_front();
        if (TTutorialPages::TakePage(page.index, tutorial, hints))
            return page;
    }
    return std::nullopt;
}

void TRoundCoach::FeedPlayer(const TRoundRules& rules, TPlayer& player)
{
    // Once the outcome is decided the round's settlement owns the player's round score.
    if (rules.Outcome() != TRoundOutcome::None)
        return;
    player.runTotal = rules.Score().runTotal;
    // Outside the campaign only the run total is copied, and the player's round score keeps its
    // value.
    if (rules.Setup().Campaign())
        player.roundScore = rules.Score().roundScore;
}

int TRoundCoach::PerfectThisRound(const TRoundRules& rules, bool roundSettled)
{
    return rules.Setup().Campaign() && roundSettled && rules.Perfect() ? 1 : 0;
}

void TRoundCoach::Ask(int index, const std::string& text)
{
    // A negative index means no page. Duplicates are matched by index alone, so the first
    // request's text stays. Only waiting pages are compared, so one already taken can be queued
    // again and is left to TakePage to judge.
    if (index < 0 || std::any_of(waiting.begin(), waiting.end(),
                                 [&](const TPageRequest& page) { return page.index == index; }))
        return;
    waiting.push_back({index, text, TTutorialPages::TitleKeyOf(index)});
}
