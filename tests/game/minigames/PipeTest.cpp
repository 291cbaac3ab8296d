/*
 * Checks, for one shape and one direction of travel at a time, whether a pipe lets water in and
 * where it then sends it. A table of twenty-four rows, six shapes by four directions, feeds one
 * parameterized test, which asks OpenTowards first and goes on to ExitFor when the row names an
 * exit. A separate test closes both open sides of a pipe by hand, a state the first test rules out
 * for a newly created one.
 */
#include "game/minigames/Pipe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
struct TEntryCase
{
    int shape;
    // The way the water travels, not the side it enters by: water moving Up comes in through the
    // bottom, so shape 0 answers it with BottomToRight.
    TFlowDirection moving;
    std::optional<TPipeExit> exit; // none: the pipe is closed towards water moving this way
};

std::string Describe(const TEntryCase& test)
{
    return "shape " + std::to_string(test.shape) + " entered moving " +
           std::to_string(static_cast<int>(test.moving));
}

class PipeEntryTest : public testing::TestWithParam<TEntryCase>
{
};

TEST_P(PipeEntryTest, OpensTowardsTheWaterAndLeadsItOut)
{
    const TEntryCase& test = GetParam();
    const TPipe pipe = CreatePipe(test.shape, 2, 1);
    EXPECT_EQ(pipe.gx, 2);
    EXPECT_EQ(pipe.gy, 1);
    EXPECT_EQ(pipe.topConnection + pipe.bottomConnection + pipe.leftConnection + pipe.rightConnection, 2)
        << "every shape has two open sides";
    // ASSERT ends the case on a mismatch, so the exit is not looked at when the pipe and the row
    // disagree about being open.
    ASSERT_EQ(pipe.OpenTowards(test.moving), test.exit.has_value()) << Describe(test);
    if (!test.exit)
        return;
    const std::optional<TPipeExit> exit = pipe.ExitFor(test.moving);
    // Has to stop the test here, because the next lines dereference the optional.
    ASSERT_TRUE(exit) << Describe(test);
    EXPECT_EQ(exit->direction, test.exit->direction) << Describe(test);
    EXPECT_EQ(exit->waterFlow, test.exit->waterFlow) << Describe(test);
}

using D = TFlowDirection;
using F = TWaterFlow;
constexpr std::nullopt_t Closed = std::nullopt;

// Every shape against every direction: each shape opens to two of them and the twelve crossings appear once.
INSTANTIATE_TEST_SUITE_P(
    EveryShapeAndDirection, PipeEntryTest,
    testing::Values(TEntryCase{0, D::Up, TPipeExit{D::Right, F::BottomToRight}}, TEntryCase{0, D::Down, Closed},
                    TEntryCase{0, D::Right, Closed}, TEntryCase{0, D::Left, TPipeExit{D::Down, F::RightToBottom}},
                    TEntryCase{1, D::Up, Closed}, TEntryCase{1, D::Down, Closed},
                    TEntryCase{1, D::Right, TPipeExit{D::Right, F::LeftToRight}},
                    TEntryCase{1, D::Left, TPipeExit{D::Left, F::RightToLeft}},
                    TEntryCase{2, D::Up, TPipeExit{D::Left, F::BottomToLeft}}, TEntryCase{2, D::Down, Closed},
                    TEntryCase{2, D::Right, TPipeExit{D::Down, F::LeftToBottom}}, TEntryCase{2, D::Left, Closed},
                    TEntryCase{3, D::Up, TPipeExit{D::Up, F::BottomToTop}},
                    TEntryCase{3, D::Down, TPipeExit{D::Down, F::TopToBottom}}, TEntryCase{3, D::Right, Closed},
                    TEntryCase{3, D::Left, Closed}, TEntryCase{4, D::Up, Closed},
                    TEntryCase{4, D::Down, TPipeExit{D::Right, F::TopToRight}}, TEntryCase{4, D::Right, Closed},
                    TEntryCase{4, D::Left, TPipeExit{D::Up, F::RightToTop}}, TEntryCase{5, D::Up, Closed},
                    TEntryCase{5, D::Down, TPipeExit{D::Left, F::TopToLeft}},
                    TEntryCase{5, D::Right, TPipeExit{D::Up, F::LeftToTop}}, TEntryCase{5, D::Left, Closed}),
    [](const testing::TestParamInfo<TEntryCase>& info) { return "case" + std::to_string(info.index); });

TEST(PipeTest, APipeWithNoOpenSideHasNoWayOut)
{
    // Shape 3 is the upright pipe, open at top and bottom, so clearing those two leaves nothing
    // open.
    TPipe pipe = CreatePipe(3, 0, 0);
    pipe.topConnection = pipe.bottomConnection = 0;
    EXPECT_FALSE(pipe.ExitFor(TFlowDirection::Up));
    EXPECT_FALSE(pipe.OpenTowards(TFlowDirection::Up));
}
} // namespace
