#pragma once

#include "game/play/RoundRules.h"

// A fair player for a round: it looks only at what a player sees (face-up cards and peeked faces, the discard
// pile's top, the stock count, the tool charges and the tool in hand) and picks the next move. The statistics
// bench plays whole rounds with it on the rules alone; the game screen asks it what to click.

enum class TBotMoveKind
{
    None, // nothing left to do: the round is decided
    TakeSpecial,
    Click, // a table card: play it, take its tool or use the held tool on it
    DropTool,
    WildCards,
    Grinder,
    Cleaver,
    Draw,
    Finish
};

struct TBotMove
{
    TBotMoveKind kind = TBotMoveKind::None;
    int card = -1; // for Click
};

// How a whole round on the rules alone went.
struct TBotRound
{
    int moves = 0;
    bool stuck = false; // a chosen move did nothing, or the move budget ran out before the round was decided
};

class TRoundBot
{
public:
    // In this order: a special card waiting on the discard pile goes; a held tool is used on its blocker; a tool
    // whose blocker lies free is taken; a valid card is played: hat cards, then cards over hats, then isolated
    // cards first, then the one that frees the most face-down cards; when no card plays, the menu board, the
    // grinder or the cleaver; a draw; FINISH.
    static TBotMove Choose(const TRoundRules& rules);
    static TRoundEvent Apply(TRoundRules& rules, const TBotMove& move);
    // Turns the first discard if not done yet, then moves until the round is decided or the budget runs out.
    static TBotRound PlayRound(TRoundRules& rules, int moveBudget);

private:
    static bool BlockerShowsFor(const TRoundRules& rules, TToolKind tool);
    static int BestPlay(const TRoundRules& rules);
    // Hat cards lying, directly or further down, under this card; hats show on face-down cards except in Hard.
    static int HatsBelow(const TRoundRules& rules, int id);
    static bool ToolHasTarget(const TRoundRules& rules);
};
