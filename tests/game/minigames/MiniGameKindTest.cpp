/*
 * Checks which minigame kinds can come up for a number of states bought, and that each kind's
 * suit, picture and base seconds belong together. The first test fixes the offered list; the
 * second draws at random and measures the draws against that same list. The last one goes from
 * suit to kind and back through the info record.
 */
#include "game/minigames/MiniGameKind.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Kind = TMiniGameKind;

struct TOfferCase
{
    int statesBought;
    std::vector<Kind> offered;
};

TEST(MiniGameKindTest, OneKindMorePerStateBoughtUpToAllFour)
{
    // The number of kinds is the states bought held between 1 and 4, in a fixed order: -3 and 0
    // still offer Burger, and 48 offers no more than 4 does.
    const std::vector<TOfferCase> cases = {
        {-3, {Kind::Burger}},
        {0, {Kind::Burger}},
        {1, {Kind::Burger}},
        {2, {Kind::Burger, Kind::Pipes}},
        {3, {Kind::Burger, Kind::Pipes, Kind::MatchThemUp}},
        {4, {Kind::Burger, Kind::Pipes, Kind::MatchThemUp, Kind::Match3}},
        {48, {Kind::Burger, Kind::Pipes, Kind::MatchThemUp, Kind::Match3}},
    };
    for (const TOfferCase& test : cases)
        EXPECT_EQ(MiniGameKindsOffered(test.statesBought), test.offered) << test.statesBought << " bought";
}

TEST(MiniGameKindTest, ChoosesOnlyOfferedKindsAndEachOfThem)
{
    TRandom random(18);
    for (int bought = 0; bought <= 6; ++bought)
    {
        const std::vector<Kind> offered = MiniGameKindsOffered(bought);
        std::map<Kind, int> seen;
        for (int draw = 0; draw < 400; ++draw)
            ++seen[ChooseMiniGameKind(bought, random)];
        // Compare the size before the loop below, because seen[kind] inserts a missing kind with a
        // count of zero. With four kinds an even draw gives about 100 each, so more than 40 leaves
        // room for chance.
        EXPECT_EQ(seen.size(), offered.size()) << bought << " bought";
        for (Kind kind : offered)
            EXPECT_GT(seen[kind], 40) << bought << " bought, kind " << static_cast<int>(kind);
    }
}

TEST(MiniGameKindTest, CardSuitsPicturesAndClocks)
{
    struct TCase
    {
        std::string suit;
        Kind kind;
        std::string picture;
        int seconds;
    };
    const std::vector<TCase> cases = {
        {"MG_BURGER", Kind::Burger, "burgercard", 30},
        {"MG_PIPES", Kind::Pipes, "pipescard", 15},
        {"MG_MATCHEM", Kind::MatchThemUp, "matchemcard", 20},
        {"MG_MATCH3", Kind::Match3, "match3card", 30},
    };
    for (const TCase& test : cases)
    {
        EXPECT_EQ(MiniGameKindFromSuit(test.suit), test.kind) << test.suit;
        const TMiniGameKindInfo& info = MiniGameKindInfo(test.kind);
        EXPECT_EQ(info.suit, test.suit);
        EXPECT_EQ(info.picture, test.picture);
        EXPECT_EQ(info.baseSeconds, test.seconds) << test.suit;
    }
    // Suits match by exact case, so mg_match3 is no minigame card.
    for (const char* other : {"money", "pick", "special", "hearts", "mg_match3", ""})
        EXPECT_EQ(MiniGameKindFromSuit(other), Kind::None) << other;
}
} // namespace
