/*
 * Checks the rules by which cards on the table cover one another, using plain shapes and numbers
 * without any pile. CoverTable takes a whole layout and answers for each card whether it touches
 * another and whether a higher one lies on it. ApplyCover takes one card's covered state, side and
 * turn timer and answers whether a turn starts and whether the card can be clicked. The last test
 * checks the shrunken rectangle itself, how it is placed and how it turns.
 */
#include "game/play/CoverRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Full-size cards: 102 x 146, so their shapes are 96 x 140 and two unturned cards side by side touch at 96 apart.
TCoverShape Card(float x, float y, int z, float rotation = 0, int moving = 0)
{
    TCoverShape card;
    card.x = x;
    card.y = y;
    card.z = z;
    card.rotation = rotation;
    card.moving = moving;
    return card;
}

struct TCoverCase
{
    std::string what;
    std::vector<TCoverShape> layout;
    // A flag, not a count: the high card of the peak touches two others and still has 1. Touching
    // goes both ways, while covered is set on the lower card alone.
    std::vector<int> touched; // per card
    std::vector<int> covered;
};

class CoverTableTest : public testing::TestWithParam<TCoverCase>
{
};

TEST_P(CoverTableTest, FindsWhoTouchesAndWhoIsCovered)
{
    const TCoverCase& test = GetParam();
    const std::vector<TCoverFacts> facts = CoverTable(test.layout);
    // The loop indexes both lists together, so a different length has to end the test first.
    ASSERT_EQ(facts.size(), test.layout.size());
    for (size_t i = 0; i < facts.size(); ++i)
    {
        EXPECT_EQ(facts[i].touched, test.touched[i]) << test.what << ", card " << i;
        EXPECT_EQ(facts[i].covered, test.covered[i]) << test.what << ", card " << i;
    }
}

// The turned cases follow from the half sizes 48 and 70. At a quarter turn a card reaches 70
// sideways, and 48 + 70 = 118 is more than the 100 between them. At 45 degrees its corner reaches
// (48 + 70) / 1.414, about 83.4, and 48 + 83.4 = 131.4 just passes 130. In the peak the two low
// cards are 100 apart, more than 96, so they touch only the high one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CoverTableTest,
    testing::Values(
        TCoverCase{"a lone card", {Card(500, 300, 0)}, {0}, {0}},
        TCoverCase{"apart", {Card(100, 300, 0), Card(300, 300, 1)}, {0, 0}, {0, 0}},
        TCoverCase{"equal z overlapping never covers", {Card(100, 300, 4), Card(150, 320, 4)}, {1, 1}, {0, 0}},
        TCoverCase{"higher z covers the lower only", {Card(100, 300, 0), Card(150, 340, 1)}, {1, 1}, {1, 0}},
        TCoverCase{"file order does not matter, z does", {Card(150, 340, 1), Card(100, 300, 0)}, {1, 1}, {0, 1}},
        TCoverCase{"touching edges overlap", {Card(0, 300, 0), Card(96, 300, 1)}, {1, 1}, {1, 0}},
        TCoverCase{"one unit past touching is apart", {Card(0, 300, 0), Card(97, 300, 1)}, {0, 0}, {0, 0}},
        TCoverCase{"touching top and bottom edges overlap", {Card(0, 300, 0), Card(0, 440, 1)}, {1, 1}, {1, 0}},
        TCoverCase{"a quarter turn reaches further sideways", {Card(0, 300, 0), Card(100, 300, 1, 90)}, {1, 1},
                   {1, 0}},
        TCoverCase{"unturned at 130 apart", {Card(0, 300, 0), Card(130, 300, 1)}, {0, 0}, {0, 0}},
        TCoverCase{"turned 45 degrees at 130 apart, a corner reaches", {Card(0, 300, 0), Card(130, 300, 1, 45)},
                   {1, 1}, {1, 0}},
        TCoverCase{"a moving card neither covers nor is covered",
                   {Card(100, 300, 0), Card(120, 300, 5, 0, 1)}, {0, 0}, {0, 0}},
        TCoverCase{"a peak: two low cards under one high card",
                   {Card(100, 400, 0), Card(200, 400, 0), Card(150, 330, 1)}, {1, 1, 1}, {1, 1, 0}},
        TCoverCase{"positions are whole units: 96.9 still touches", {Card(0, 300, 0), Card(96.9f, 300, 1)},
                   {1, 1}, {1, 0}}),
    [](const testing::TestParamInfo<TCoverCase>& info) { return "case" + std::to_string(info.index); });

struct TTurnCase
{
    std::string what;
    int covered;
    int isFaceDown;
    // Anything but zero means that a turn is running; both answers then stay as they were,
    // whatever the cover says.
    float timer;
    // Both states list flipCard first and canClickOn second, so {1, 0} means start a turn and
    // refuse clicks.
    TTurnState before;
    TTurnState after;
};

TEST(ApplyCoverTest, TurnsAndGatesClicksByCover)
{
    const std::vector<TTurnCase> cases{
        {"covered face-up card turns face down", 1, 0, 0, {0, 1}, {1, 0}},
        {"covered face-down card stays down", 1, 1, 0, {0, 1}, {0, 0}},
        {"uncovered face-down card turns face up", 0, 1, 0, {0, 0}, {1, 1}},
        {"uncovered face-up card stays up", 0, 0, 0, {0, 0}, {0, 1}},
        {"a running turn-over freezes the state", 1, 0, 0.25f, {1, 1}, {1, 1}},
        {"a running turn-over freezes an uncovered card too", 0, 1, 0.5f, {0, 0}, {0, 0}},
    };
    for (const TTurnCase& test : cases)
    {
        const TTurnState state = ApplyCover(test.covered, test.isFaceDown, test.timer, test.before);
        EXPECT_EQ(state.flipCard, test.after.flipCard) << test.what;
        EXPECT_EQ(state.canClickOn, test.after.canClickOn) << test.what;
    }
}

TEST(CardPolygonTest, IsTheCardShrunkByThreeUnitsClockwiseFromTopLeft)
{
    // The arguments are half the card's width and height; taking 3 off each gives 48 and 70, hence
    // the 96 x 140 shape.
    const auto polygon = CreateCardPolygon(51, 73);
    ASSERT_EQ(polygon->vc, 4);
    const std::vector<float> xs{-48, 48, 48, -48};
    const std::vector<float> ys{-70, -70, 70, 70};
    EXPECT_EQ(polygon->cx, xs);
    EXPECT_EQ(polygon->cy, ys);
    PlaceCardPolygon(*polygon, 10.8f, -4.9f, 90);
    // The position is cut towards zero, not rounded down: 10.8 becomes 10 and -4.9 becomes -4, not
    // -5.
    EXPECT_EQ(polygon->x, 10);
    EXPECT_EQ(polygon->y, -4);
    // A quarter turn takes a corner (x, y) to (-y, x), so (-48, -70) becomes (70, -48). The turned
    // corners are kept relative to the centre; the position 10, -4 is not added to them.
    EXPECT_NEAR(polygon->vx[0], 70, 1e-4);
    EXPECT_NEAR(polygon->vy[0], -48, 1e-4);
}
} // namespace
