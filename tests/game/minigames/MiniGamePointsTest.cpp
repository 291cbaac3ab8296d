/*
 * Checks that awards queue up until TakeAwards hands them over in order and empties the queue,
 * while the running total is untouched by the taking, and that a score's image name is built from
 * its points.
 */
#include "game/minigames/MiniGamePoints.h"

#include <gtest/gtest.h>

namespace
{
TEST(MiniGamePointsTest, AwardsAreHandedOverOnceAndTheTotalStays)
{
    TMiniGamePoints points;
    points.Award(100, 200, 10);
    points.Award(300, 400, 50);
    const std::vector<TScoreAward> first = points.TakeAwards();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FLOAT_EQ(first[0].x, 100);
    EXPECT_FLOAT_EQ(first[0].y, 200);
    EXPECT_EQ(first[0].points, 10);
    EXPECT_EQ(first[1].points, 50);
    EXPECT_TRUE(points.TakeAwards().empty());
    points.Award(0, 0, 10);
    EXPECT_EQ(points.TakeAwards().size(), 1u);
    // 10 + 50 from the first batch and 10 from the second.
    EXPECT_EQ(points.Total(), 70);
}

TEST(MiniGamePointsTest, ScoreImageNamesFollowThePoints)
{
    EXPECT_EQ(ScoreParticleImageName(10), "particle10");
    EXPECT_EQ(ScoreParticleImageName(50), "particle50");
    EXPECT_EQ(ScoreParticleImageName(100), "particle100");
}
} // namespace
