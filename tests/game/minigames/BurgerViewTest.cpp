#include "game/minigames/BurgerView.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct TRect
{
    float x, y, w, h;
    bool Overlaps(const TRect& other) const
    {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
};

// The layout of a 640 x 480 play area in the middle of a 1024 x 768 screen, without pictures (their standard
// sizes stand in).
TBurgerView PlacedView()
{
    TBurgerView view;
    view.Load([](const std::string&) { return TGameImageRef(); });
    view.Place(192, 144, 640, 480, 1024);
    return view;
}
} // namespace

// Every ingredient button and the bell can be clicked on its own: none overlaps another, each lies on the
// screen, and a click in a button's middle reaches that button's food and not the bell.
TEST(BurgerView, ButtonsAndBellAreSeparateTargets)
{
    const TBurgerView view = PlacedView();
    const TRect bell{view.BellX(), view.BellY(), view.BellWidth(), view.BellHeight()};
    const auto& buttons = view.Buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const TFoodButtonSpot& spot = buttons[i];
        const TRect rect{spot.x, spot.y, spot.w, spot.h};
        EXPECT_FALSE(rect.Overlaps(bell)) << spot.id;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(rect.Overlaps({buttons[j].x, buttons[j].y, buttons[j].w, buttons[j].h}))
                << spot.id << " and " << buttons[j].id;
        EXPECT_GE(spot.x, 0);
        EXPECT_LE(spot.x + spot.w, 1024);
        EXPECT_LE(spot.y + spot.h, 768);
        const float middleX = spot.x + spot.w / 2;
        const float middleY = spot.y + spot.h / 2;
        ASSERT_TRUE(view.ButtonAt(middleX, middleY).has_value()) << spot.id;
        EXPECT_EQ(*view.ButtonAt(middleX, middleY), spot.food) << spot.id;
        EXPECT_FALSE(view.OverBell(middleX, middleY)) << spot.id;
    }
    EXPECT_TRUE(view.OverBell(bell.x + bell.w / 2, bell.y + bell.h / 2));
    EXPECT_FALSE(view.ButtonAt(bell.x + bell.w / 2, bell.y + bell.h / 2).has_value());
}

// Each food type has exactly one button.
TEST(BurgerView, OneButtonPerIngredient)
{
    const TBurgerView view = PlacedView();
    for (int food = 0; food <= static_cast<int>(TFoodType::TopBun); ++food)
    {
        int count = 0;
        for (const TFoodButtonSpot& spot : view.Buttons())
            count += spot.food == static_cast<TFoodType>(food) ? 1 : 0;
        EXPECT_EQ(count, 1) << "food " << food;
    }
}

// A falling piece starts above the screen and comes to rest on its landing line; pieces stacked higher rest
// higher, so the stack grows upwards from the plate.
TEST(BurgerView, FallingPiecesLandOnTheStack)
{
    const TBurgerView view = PlacedView();
    TFood piece;
    piece.landingHeight = 18;
    piece.timer = 0;
    EXPECT_LT(view.PieceY(piece), 0);
    piece.timer = 0.5f;
    const float halfway = view.PieceY(piece);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, view.LandingY(18));
    piece.fall = 0;
    piece.onPlate = 1;
    EXPECT_FLOAT_EQ(view.PieceY(piece), view.LandingY(18));
    EXPECT_LT(view.LandingY(36), view.LandingY(18));
}
