/*
 * Answers lookups on one fixed table of mini-games, by kind or by card suit, and limits which
 * entries a player is offered by the states bought.
 */
#include "game/minigames/MiniGameKind.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace
{
// Entries must stay in enum order without gaps, because MiniGameKindInfo indexes by kind minus 1:
// Pipes is 2 and reads entry 1.
constexpr std::array<TMiniGameKindInfo, 4> Kinds = {{
    {TMiniGameKind::Burger, "MG_BURGER", "burgercard", 30, "burger"},
    {TMiniGameKind::Pipes, "MG_PIPES", "pipescard", 15, "pipes"},
    {TMiniGameKind::MatchThemUp, "MG_MATCHEM", "matchemcard", 20, "memory"},
    {TMiniGameKind::Match3, "MG_MATCH3", "match3card", 30, "match3"},
}};

int OfferedCount(int statesBought)
{
    // The clamp turns 0 states into 1 kind and 9 states into 4, so callers never index past the
    // table.
    return std::clamp(statesBought, 1, static_cast<int>(Kinds.size()));
}
} // namespace

const TMiniGameKindInfo& MiniGameKindInfo(TMiniGameKind kind)
{
    const int index = static_cast<int>(kind) - 1;
    // None gives index -1 and has no entry, so callers must pass a real kind.
    assert(index >= 0 && index < static_cast<int>(Kinds.size()));
    return Kinds[index];
}

TMiniGameKind MiniGameKindFromSuit(const std::string& suit)
{
    for (const TMiniGameKindInfo& info : Kinds)
        if (suit == info.suit)
            return info.kind;
    return TMiniGameKind::None;
}

std::vector<TMiniGameKind> MiniGameKindsOffered(int statesBought)
{
    std::vector<TMiniGameKind> offered;
    for (int i = 0; i < OfferedCount(statesBought); ++i)
        offered.push_back(Kinds[i].kind);
    return offered;
}

TMiniGameKind ChooseMiniGameKind(int statesBought, TRandom& random)
{
    return static_cast<TMiniGameKind>(random.Int(1, OfferedCount(statesBought)));
}
