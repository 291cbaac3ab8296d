/*
 * Moves the map's offset in one of three ways: directly by a drag, by the momentum a drag leaves,
 * or along a timed tween, which takes precedence in Step. The borders must be set with right <=
 * left and bottom <= top, as std::clamp requires.
 */
#include "game/campaign/MapScroll.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float TweenRate = 0.005f;
constexpr float MomentumDecay = 1.02f;
constexpr float MomentumRest = 0.1f;
constexpr int MomentumDivisor = 8;

float EaseInOut(float t)
{
    // Two parabolas meeting at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
}
} // namespace

void TMapScroll::SetBorders(float left, float right, float top, float bottom)
{
    leftBorder = left;
    rightBorder = right;
    topBorder = top;
    bottomBorder = bottom;
    Clamp();
}

void TMapScroll::Clamp()
{
    x = std::clamp(x, rightBorder, leftBorder);
    y = std::clamp(y, bottomBorder, topBorder);
}

void TMapScroll::CentreOn(float mapPointX, float mapPointY, int screenWidth, int screenHeight)
{
    x = static_cast<float>(screenWidth) / 2 - mapPointX;
    y = static_cast<float>(screenHeight) / 2 - mapPointY;
    Clamp();
}

void TMapScroll::TweenTo(float toX, float toY)
{
    startX = x;
    startY = y;
    targetX = std::clamp(toX, rightBorder, leftBorder);
    targetY = std::clamp(toY, bottomBorder, topBorder);
    tweenTimer = 0;
    tweening = true;
}

void TMapScroll::Drag(int dx, int dy)
{
    // The hand wins over a running glide.
    tweening = false;
    x += static_cast<float>(dx);
    y += static_cast<float>(dy);
    // Whole-number division: a drag of 20 leaves a momentum of 2, one of 7 leaves none. A tick
    // without movement keeps the earlier value.
    if (std::abs(dx) >= 1)
        momentumX = static_cast<float>(dx / MomentumDivisor);
    if (std::abs(dy) >= 1)
        momentumY = static_cast<float>(dy / MomentumDivisor);
    Clamp();
}

void TMapScroll::Step(float timeFactor)
{
    if (tweening)
    {
        tweenTimer = std::min(1.0f, tweenTimer + TweenRate * timeFactor);
        const float eased = EaseInOut(tweenTimer);
        x = startX + (targetX - startX) * eased;
        y = startY + (targetY - startY) * eased;
        tweening = tweenTimer < 1;
        // No clamp is needed here because TweenTo has already clamped the target.
        return;
    }
    for (auto [offset, momentum] : {std::pair{&x, &momentumX}, std::pair{&y, &momentumY}})
    {
        // A momentum of 2 carries the map about 97 pixels in some 150 ticks. At rest the offset
        // drops its fraction, so the map lies on whole pixels.
        if (std::abs(*momentum) > MomentumRest)
        {
            *offset += *momentum;
            *momentum /= MomentumDecay;
        }
        else
        {
            *momentum = 0;
            *offset = std::trunc(*offset);
        }
    }
    Clamp();
}
