#pragma once

#include "framework/core/Random.h"

#include <string>
#include <vector>

// The four mini-games as the stock and the overlays know them: the card that opens each, its clock's base time,
// and which of them a player may meet, by the number of states bought.

// Numbered as the stock draws them: a player with n states bought meets kinds 1 to n.
enum class TMiniGameKind
{
    None = 0,
    Burger = 1,
    Pipes = 2,
    MatchThemUp = 3,
    Match3 = 4,
};

struct TMiniGameKindInfo
{
    TMiniGameKind kind;
    const char* suit;        // the card's suit
    const char* picture;     // the card's face image
    int baseSeconds;         // the clock before the egg timer
    const char* debugName;   // the name scripts and the command line use
};

const TMiniGameKindInfo& MiniGameKindInfo(TMiniGameKind kind);
// The kind a card suit opens; None for any other suit (letter case matters, as for every suit).
TMiniGameKind MiniGameKindFromSuit(const std::string& suit);
// The kinds a mini-game card may open for a player with this many states bought: one per state, at least the
// first and at most all four.
std::vector<TMiniGameKind> MiniGameKindsOffered(int statesBought);
// One of the offered kinds, uniformly.
TMiniGameKind ChooseMiniGameKind(int statesBought, TRandom& random);
