/*
 * Checks when RankGoesOn lets one rank follow another: one apart in value, or king and ace when
 * the wrap is asked for. A table of pairs fixes both answers, and a sweep over ranks 1 to 13
 * checks that swapping the two ranks changes nothing.
 */
#include "game/play/RankRule.h"

#include <gtest/gtest.h>

namespace
{
struct TRankCase
{
    const char* what;
    int rank;
    int top;
    bool withWrap;
    bool withoutWrap;
};

// The ace is 1 and the king 13, so 13 on 1 needs the wrap, while 12 on 1 fails even with it.
const TRankCase RankCases[] = {
    {"one above", 8, 7, true, true},
    {"one below", 6, 7, true, true},
    {"the same rank", 7, 7, false, false},
    {"two apart", 9, 7, false, false},
    {"a two on an ace", 2, 1, true, true},
    {"a queen on a king", 12, 13, true, true},
    {"a king on an ace", 13, 1, true, false},
    {"an ace on a king", 1, 13, true, false},
    {"a queen on an ace", 12, 1, false, false},
    {"a two on a king", 2, 13, false, false},
};

TEST(RankRuleTest, OneAboveOrBelowAndKingAndAceOnlyWithTheWrap)
{
    for (const TRankCase& test : RankCases)
    {
        EXPECT_EQ(RankGoesOn(test.rank, test.top, true), test.withWrap) << test.what;
        EXPECT_EQ(RankGoesOn(test.rank, test.top, false), test.withoutWrap) << test.what;
    }
}

TEST(RankRuleTest, GoesBothWays)
{
    for (int rank = 1; rank <= 13; ++rank)
        for (int top = 1; top <= 13; ++top)
            for (bool wrap : {false, true})
                EXPECT_EQ(RankGoesOn(rank, top, wrap), RankGoesOn(top, rank, wrap)) << rank << " " << top;
}
} // namespace
