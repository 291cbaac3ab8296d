/*
 * Picks and makes moves for a round through static functions that keep no state of their own;
 * everything lives in the rules object. Choose reads the rules without changing them, and Apply
 * turns the chosen move into one call on them. PlayRound repeats the pair until the outcome is
 * decided. A move answered with Nothing or Shake ends that loop as stuck, which keeps the bot from
 * repeating a useless choice for ever.
 */
#include "game/play/RoundBot.h"

#include <cstdlib>
#include <tuple>
#include <vector>

namespace
{
// Expects ranks 1 to 13: a value of 0 would pair with an ace, or with a queen when wraps is set,
// so BestPlay compares ordinary cards only.
bool OneApart(int a, int b, bool wraps)
{
    const int gap = std::abs(a - b);
    return gap == 1 || (wraps && gap == 12);
}

// A move the bot chose that did nothing (or only shook a card) means it misread the table.
bool IsNoMove(TRoundEventKind kind)
{
    return kind == TRoundEventKind::Nothing || kind == TRoundEventKind::Shake;
}
} // namespace

bool TRoundBot::BlockerShowsFor(const TRoundRules& rules, TToolKind tool)
{
    for (int id : rules.Table())
    {
        const TRoundCard& card = rules.Card(id);
        // ToolFor answers None for a card without a blocker, so the blocker test keeps bare cards
        // from matching the tool None.
        if (card.faceUp && card.blocker != TBlockerKind::None && ToolFor(card.blocker) == tool)
            return true;
    }
    return false;
}

// Choose asks this before spending the grinder or the cleaver.
bool TRoundBot::ToolHasTarget(const TRoundRules& rules)
{
    for (int id : rules.Table())
    {
        const TRoundCard& card = rules.Card(id);
        if (card.faceUp && card.kind == TCardKind::Ordinary && card.blocker == TBlockerKind::None)
            return true;
    }
    return false;
}

int TRoundBot::HatsBelow(const TRoundRules& rules, int id)
{
    // Hats on face-down cards do not show in this mode, so counting them would use knowledge a
    // player lacks.
    if (rules.Setup().gameMode == 3)
        return 0;
    // The marks are indexed by card id, so ids must stay below the number of cards. If a card lies
    // on two cards that both lie on a third, the third is pushed twice but its hat counts once.
    // The starting card's own hat is not included.
    std::vector<char> seen(rules.Cards().size(), 0);
    std::vector<int> open = rules.LiesOn(id);
    int hats = 0;
    while (!open.empty())
    {
        const int below = open.back();
        open.pop_back();
        if (seen[below])
            continue;
        seen[below] = 1;
        hats += rules.Card(below).chefHat;
        for (int next : rules.LiesOn(below))
            open.push_back(next);
    }
    return hats;
}

int TRoundBot::BestPlay(const TRoundRules& rules)
{
    const bool wraps = rules.Setup().KingAceWraps();
    int best = -1;
    // Below any key built from flags and counts, so the first ordinary valid card is accepted.
    std::tuple<int, int, int, int, int> bestKey{-1, -1, -1, -1, -1};
    for (int id : rules.ValidPlays())
    {
        const TRoundCard& card = rules.Card(id);
        if (card.kind != TCardKind::Ordinary)
            continue;
        // Cards left face up that could follow this one: a run goes on without a draw.
        int followers = 0;
        for (int other : rules.Table())
        {
            const TRoundCard& next = rules.Card(other);
            if (other != id && next.faceUp && next.kind == TCardKind::Ordinary &&
                next.blocker == TBlockerKind::None && OneApart(next.value, card.value, wraps))
                ++followers;
        }
        // Tuples compare from left to right, so a later part matters only when the earlier ones
        // tie: {0, 1, 0, 0, 0} beats {0, 0, 1, 4, 6}. On a full tie the card listed first in
        // ValidPlays stays, because the comparison is strict.
        const std::tuple<int, int, int, int, int> key{card.chefHat, HatsBelow(rules, id), card.isolated,
                                                      static_cast<int>(rules.Frees(id).size()), followers};
        if (key > bestKey)
        {
            bestKey = key;
            best = id;
        }
    }
    return best;
}

TBotMove TRoundBot::Choose(const TRoundRules& rules)
{
    if (rules.Outcome() != TRoundOutcome::None)
        return {};
    if (rules.SpecialWaiting())
        return {TBotMoveKind::TakeSpecial};
    // This branch returns in every case, so no card is played and no stock card drawn while a tool
    // is in hand.
    if (rules.HeldTool() != TToolKind::None)
    {
        for (int id : rules.Table())
        {
            const TRoundCard& card = rules.Card(id);
            if (card.faceUp && card.blocker != TBlockerKind::None && ToolFor(card.blocker) == rules.HeldTool())
                return {TBotMoveKind::Click, id};
        }
        // Tools are taken further down by the same blocker test, so a dropped tool is not picked
        // straight up again unless it is the table's last card.
        return {TBotMoveKind::DropTool};
    }
    for (int id : rules.ValidPlays())
    {
        const TRoundCard& card = rules.Card(id);
        // A tool with nothing to free is taken only as the table's last card, where it ends the round.
        if (card.kind == TCardKind::Tool && (BlockerShowsFor(rules, card.tool) || rules.Table().size() == 1))
            return {TBotMoveKind::Click, id};
    }
    const int play = BestPlay(rules);
    if (play >= 0)
        return {TBotMoveKind::Click, play};
    // Reached only when no table card plays; the charged tools are tried before the stock is used.
    if (rules.CanUseWildCards())
        return {TBotMoveKind::WildCards};
    if (rules.CanUseTool(TChargedTool::Grinder) && ToolHasTarget(rules))
        return {TBotMoveKind::Grinder};
    if (rules.CanUseTool(TChargedTool::Cleaver) && ToolHasTarget(rules))
        return {TBotMoveKind::Cleaver};
    if (rules.CanDraw())
        return {TBotMoveKind::Draw};
    if (rules.CanFinish())
        return {TBotMoveKind::Finish};
    return {};
}

TRoundEvent TRoundBot::Apply(TRoundRules& rules, const TBotMove& move)
{
    switch (move.kind)
    {
    case TBotMoveKind::TakeSpecial:
        return rules.TakeSpecialFromDiscard();
    case TBotMoveKind::Click:
        return rules.ClickTable(move.card);
    case TBotMoveKind::DropTool:
        return rules.DropHeldTool();
    case TBotMoveKind::WildCards:
        return rules.UseWildCards();
    case TBotMoveKind::Grinder:
        return rules.UseGrinder();
    case TBotMoveKind::Cleaver:
        return rules.UseCleaver();
    case TBotMoveKind::Draw:
        return rules.Draw();
    case TBotMoveKind::Finish:
        return rules.Finish();
    case TBotMoveKind::None:
        break;
    }
    // The default event has the kind Nothing, which PlayRound treats as a move that failed.
    return {};
}

TBotRound TRoundBot::PlayRound(TRoundRules& rules, int moveBudget)
{
    TBotRound round;
    if (rules.Discard().empty())
        rules.FirstDiscard();
    while (rules.Outcome() == TRoundOutcome::None)
    {
        // Asked before each choice, so a round decided by the last move within the budget ends
        // here and is not reported as stuck.
        if (rules.CheckEnd().kind == TRoundEventKind::Ended)
            break;
        const TBotMove move = Choose(rules);
        // The order matters: the budget and the None test come first, so Apply does not run once
        // either holds. With a budget of 3, three moves are applied and a fourth pass sets stuck.
        // A move that did nothing is not counted.
        if (round.moves >= moveBudget || move.kind == TBotMoveKind::None ||
            IsNoMove(Apply(rules, move).kind))
        {
            round.stuck = true;
            break;
        }
        ++round.moves;
    }
    return round;
}
