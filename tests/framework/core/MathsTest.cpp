/*
 * Compares the curve, geometry and rounding functions with values worked out by hand, and checks
 * that the random generator repeats for a seed and keeps to its bounds. The tests share no state.
 */
#include "framework/core/Maths.h"
#include "framework/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Maths, CurvesMeetTheirEndsAndMiddle)
{
    struct TCase
    {
        const char* name;
        float (*curve)(float, float, float);
        float middle; // value at t = 0.5 from 0 to 1
    };
    const TCase cases[] = {
        {"Lerp", Lerp, 0.5f},
        {"SmoothStep", SmoothStep, 0.5f},
        {"EaseIn", EaseIn, 0.25f},
        {"EaseOut", EaseOut, 0.75f},
    };
    for (const TCase& test : cases)
    {
        EXPECT_FLOAT_EQ(test.curve(10, 20, 0), 10) << test.name;
        EXPECT_FLOAT_EQ(test.curve(10, 20, 1), 20) << test.name;
        EXPECT_FLOAT_EQ(test.curve(0, 1, 0.5f), test.middle) << test.name;
    }
    // 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625. SmoothStepN with a count of 2 feeds that result
    // through the curve once more.
    EXPECT_FLOAT_EQ(SmoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(SmoothStepN(0.25f, 2), SmoothStep(0, 1, 0.15625f));
    EXPECT_FLOAT_EQ(EaseInOutQuad(0, 100, 0, 10), 0);
    EXPECT_FLOAT_EQ(EaseInOutQuad(0, 100, 5, 10), 50);
    EXPECT_FLOAT_EQ(EaseInOutQuad(0, 100, 10, 10), 100);
    // Half the duration is 5, so 2.5 is halfway through the first half: 50 * 0.5^5 = 1.5625.
    EXPECT_FLOAT_EQ(EaseInOutQuint(0, 100, 2.5f, 10), 100.0f / 2 * std::pow(0.5f, 5.0f));
    EXPECT_FLOAT_EQ(EaseInOutQuint(0, 100, 10, 10), 100);
}

TEST(Maths, GeometryAndRounding)
{
    EXPECT_EQ(RectsOverlap(0, 0, 10, 10, 10, 0, 5, 5), 1) << "touching edges overlap";
    EXPECT_EQ(RectsOverlap(0, 0, 10, 10, 10.5f, 0, 5, 5), 0);
    EXPECT_EQ(RectsOverlap(0, 0, 10, 10, 2, 2, 1, 1), 1);
    EXPECT_FLOAT_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(AngleTo(0, 0, 0, 10), 90);
    EXPECT_FLOAT_EQ(AngleTo(0, 0, -10, 0), 180);
    EXPECT_EQ(Round(2.5), 3);
    // Halves go up, not away from zero as with std::round: floor(-2.5 + 0.5) = -2, while
    // floor(-2.6 + 0.5) = -3.
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(-2.6), -3);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // A plain cast of NaN or of a value outside the int range is undefined in C++, so NaN has to
    // give 0 and large values the nearest limit.
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(-1e30), std::numeric_limits<int>::min());
}

TEST(Random, SeededSequencesRepeatAndStayInRange)
{
    TRandom first(42);
    TRandom second(42);
    TRandom other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        const int a = first.Int(-3, 3);
        EXPECT_EQ(a, second.Int(-3, 3));
        EXPECT_GE(a, -3);
        EXPECT_LE(a, 3);
        // With seven possible values, different seeds often draw the same number, so one
        // difference in the whole run is enough.
        differs = differs || other.Int(-3, 3) != a;
        const float f = first.Float(1.0f, 2.0f);
        // The result is dropped, but the draw is needed: both generators must make the same calls
        // in the same order to stay in step.
        second.Float(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LT(f, 2.0f);
        const int m = first.ModInt(5, 9);
        second.ModInt(5, 9);
        EXPECT_GE(m, 5);
        EXPECT_LE(m, 9);
    }
    EXPECT_TRUE(differs) << "another seed gives another sequence";
    EXPECT_EQ(first.Int(7, 2), 7) << "an empty range answers its minimum";
}
