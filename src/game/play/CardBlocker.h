#pragma once

#include "framework/widgets/Sprite.h"

#include <functional>
#include <memory>
#include <string>

// A food blocker (grease, egg, steak, onions) that drops or is thrown onto a table card and pins it down until
// the player removes it with the right tool. The card it lies on runs it each tick.
class TCardBlocker : public TSprite
{
public:
    static constexpr int GREASE = 1;
    static constexpr int EGG = 2;
    static constexpr int STEAK = 3;
    static constexpr int ONIONS = 4;
    static constexpr int ADD = 1;
    static constexpr int REMOVE = 2;
    static constexpr int ONCARD = 3;
    static constexpr int DROP = 1;
    static constexpr int ROTATE = 2;
    static constexpr int THROWN = 3;

    int kind = 0;
    int state = 0;
    int addEffect1 = 0;
    int addEffect2 = 0;
    int go = 0; // the arrival waits until the round's intro has begun
    int moving = 0;
    int playerRemoved = 0;

    // Hook of the game screen for the landing and removal effects (sounds, particles); skipped when not set.
    std::function<void(TCardBlocker&)> Landed;
    std::function<void(TCardBlocker&)> RemovalStarted;

    // Starts above the screen (grease: from a random point above or below it) and heads for (cardX, cardY).
    static std::shared_ptr<TCardBlocker> CreateSpecial(TGameImageRef picture, float cardX, float cardY, int kind);
    void Update();
};
