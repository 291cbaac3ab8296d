/*
 * Builds a blocker and plays its life as a state machine that Update advances once per call.
 * CreateSpecial sets the start point and puts the card's position in ex and ey; Update tweens
 * towards it in ADD, rests in ONCARD and fades in REMOVE. Outside code raises go to release the
 * arrival and sets REMOVE to begin the fade.
 */
#include "game/play/CardBlocker.h"

#include "framework/core/Game.h"
#include "framework/core/Maths.h"

namespace
{
constexpr float ArrivalSpeed = 0.006f;
constexpr float RestingSpeed = 0.015f;
} // namespace

std::shared_ptr<TCardBlocker> TCardBlocker::CreateSpecial(TGameImageRef picture, float cardX, float cardY, int kind)
{
    auto blocker = std::make_shared<TCardBlocker>();
    blocker->SetImage(picture);
    blocker->kind = kind;
    blocker->state = ADD;
    blocker->addEffect2 = ROTATE;
    const float height = picture ? static_cast<float>(picture->h) : 0.0f;
    blocker->x = cardX;
    blocker->y = -height;
    if (kind == GREASE)
    {
        blocker->addEffect1 = THROWN;
        blocker->x = static_cast<float>(Game->Random.Int(0, Game->ScreenWidth));
        // A draw of 1 starts the grease just above the screen, 0 just below it.
        blocker->y = Game->Random.Int(0, 1) ? -height : Game->ScreenHeight + height;
    }
    else
        blocker->addEffect1 = DROP;
    blocker->StoreOriginalCoords();
    blocker->ex = cardX;
    blocker->ey = cardY;
    blocker->oldRotation = 0;
    blocker->newRotation = 360;
    return blocker;
}

void TCardBlocker::Update()
{
    if (state == ADD)
    {
        if (!go)
            return;
        // At Delta 1 the arrival takes about 167 ticks; t is capped at 1 so the last step can't
        // overshoot the card.
        tweenTimerSpeed = ArrivalSpeed;
        tweenTimer += tweenTimerSpeed * Delta();
        const float t = tweenTimer < 1 ? tweenTimer : 1.0f;
        if (addEffect2 == ROTATE)
            Rotation = Lerp(oldRotation, newRotation, t);
        y = EaseIn(oy, ey, t);
        if (addEffect1 == THROWN)
            x = EaseIn(ox, ex, t);
        if (tweenTimer >= 1)
        {
            if (kind == EGG || kind == GREASE)
                ImageFrame = frame = 1;
            if (Landed)
                Landed(*this);
            tweenTimer = 1;
            Rotation = 0;
            state = ONCARD;
        }
        return;
    }
    if (state == ONCARD)
    {
        // Landing leaves the timer at 1, so resting winds it back and sets the speed of the later
        // fade, about 67 ticks.
        tweenTimer = 0;
        tweenTimerSpeed = RestingSpeed;
        moving = 0;
        return;
    }
    if (state == REMOVE)
    {
        // moving marks the first tick of the removal, so the hook runs once.
        if (!moving)
        {
            if (playerRemoved && RemovalStarted)
                RemovalStarted(*this);
            moving = 1;
        }
        tweenTimer += tweenTimerSpeed * Delta();
        Alpha = EaseIn(1, 0, tweenTimer < 1 ? tweenTimer : 1.0f);
        if (tweenTimer > 1)
            y = static_cast<float>(Game->ScreenHeight + 100);
    }
}
