#pragma once

#include "framework/resources/GameImage.h"
#include "game/minigames/BurgerAssembly.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string>

// Draws a game of assemble the burger from its rules: the plate with the pieces falling and bouncing on it, the
// order column with its arrow, the bell and the eight ingredient buttons on their board. It lays them out in the
// play area, animates only what the rules leave to the eye (the arrow's glide, buttons growing under the pointer,
// the pressed bell) and changes nothing in the game. The burger overlay owns one.

struct TFoodButtonSpot
{
    const char* id; // the button's name, as scripts press it
    TFoodType food;
    float x = 0; // top-left corner and size in design pixels
    float y = 0;
    float w = 0;
    float h = 0;
};

class TBurgerView
{
public:
    static constexpr int BUTTON_COUNT = 8;
    static constexpr float ORDER_STEP = 65;   // design pixels between the pieces of the order column
    static constexpr float BUTTON_GAP = 10;
    static constexpr float BUTTON_GROW = 0.25f; // extra scale under the pointer
    static constexpr float BUTTON_GROW_STEP = 0.005f;
    static constexpr float ARROW_STEP = 0.015f;
    static constexpr int BELL_PRESSED_TICKS = 20;

    // Takes the pictures by name through picture, which answers none for a missing one (and reports it).
    void Load(const std::function<TGameImageRef(const std::string&)>& picture);
    // Lays everything out in the play area whose top-left corner is (startX, startY), of size width x height; the
    // buttons and their board are centred on the screen.
    void Place(float startX, float startY, float width, float height, float screenWidth);
    // Points the arrow at the expected piece (or at the bell once the burger is complete) without a glide.
    void Reset(const TBurgerAssembly& game);

    // One logic tick: the arrow glides on, buttons under the pointer grow, a pressed bell comes back up.
    void Animate(const TBurgerAssembly& game, float pointerX, float pointerY, float delta);
    void PressBell() { bellPressedTicks = BELL_PRESSED_TICKS; }
    void Draw(const TBurgerAssembly& game, float alpha) const;

    const std::array<TFoodButtonSpot, BUTTON_COUNT>& Buttons() const { return buttons; }
    // The ingredient button under a point, if any.
    std::optional<TFoodType> ButtonAt(float x, float y) const;
    bool OverBell(float x, float y) const;
    float BellX() const { return bellX; }
    float BellY() const { return bellY; }
    float BellWidth() const;
    float BellHeight() const;
    // Where a plate piece is drawn this frame: its centre.
    float PieceX() const { return plateX; }
    float PieceY(const TFood& piece) const;
    // Where a piece that lands at that height above the first landing line comes to rest: its centre's y.
    float LandingY(float landingHeight) const;
    float OrderX() const { return orderX; }
    float OrderY(int index) const;
    float ArrowX() const { return arrowX; }
    float ArrowY() const { return arrowY; }

private:
    struct TGlide
    {
        float fromX = 0, fromY = 0, fromRotation = 0;
        float toX = 0, toY = 0, toRotation = 0;
        float timer = 1;
    };

    const TGameImage* FoodImage(TFoodType food) const;
    void ArrowTarget(const TBurgerAssembly& game, float& x, float& y, float& rotation) const;
    void DrawPlate(const TBurgerAssembly& game, float alpha) const;
    void DrawOrder(const TBurgerAssembly& game, float alpha) const;
    void DrawButtons(float alpha) const;

    std::array<TGameImageRef, 8> foodImages;
    TGameImageRef plateImage;
    TGameImageRef bellImage;
    TGameImageRef arrowImage;
    TGameImageRef boardImage;
    TGameImageRef buttonImage;
    TGameImageRef buttonOverImage;

    std::array<TFoodButtonSpot, BUTTON_COUNT> buttons{};
    std::array<float, BUTTON_COUNT> buttonGrowth{};
    std::array<bool, BUTTON_COUNT> buttonOver{};
    float plateX = 0;
    float plateY = 0;
    float orderX = 0;
    float orderY = 0;
    float bellX = 0;
    float bellY = 0;
    float boardX = 0;
    float boardY = 0;
    float dropFromY = 0;
    TGlide glide;
    float arrowX = 0;
    float arrowY = 0;
    float arrowRotation = 0;
    int bellPressedTicks = 0;
};
