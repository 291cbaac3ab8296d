#include "game/campaign/AchievementPopup.h"

#include "framework/core/Maths.h"

#include <algorithm>

void TAchievementPopup::Update(float delta, float screenWidth)
{
    switch (state)
    {
    case SlidingIn:
        timer += 0.008f * delta;
        if (timer >= 1)
        {
            x = targetX;
            alpha = 1;
            timer = 0;
            state = Showing;
            return;
        }
        x = EaseOut(screenWidth, targetX, timer);
        alpha = EaseOut(0, 1, timer);
        return;
    case Showing:
        timer += 0.1f * delta;
        if (timer > 30)
        {
            timer = 0;
            state = SlidingOut;
        }
        return;
    case SlidingOut:
        timer += 0.008f * delta;
        if (timer >= 1)
        {
            x = screenWidth;
            alpha = 0;
            state = Finished;
            return;
        }
        x = EaseIn(targetX, screenWidth, timer);
        alpha = EaseIn(1, 0, timer);
        return;
    default:
        return;
    }
}

TAchievementPopup& TAchievementPopupList::CreateAchievementPopup(const std::string& title, float screenWidth,
                                                                 float screenHeight)
{
    TAchievementPopup popup;
    popup.text = title;
    popup.targetX = screenWidth - Width;
    popup.x = screenWidth;
    popup.y = screenHeight - RowHeight - RowHeight * static_cast<float>(popups.size());
    popups.push_back(popup);
    return popups.back();
}

void TAchievementPopupList::UpdateAll(float delta, float screenWidth)
{
    for (TAchievementPopup& popup : popups)
        popup.Update(delta, screenWidth);
    const bool allGone = std::all_of(popups.begin(), popups.end(), [](const TAchievementPopup& popup) {
        return popup.alpha <= 0 && popup.state >= TAchievementPopup::SlidingOut;
    });
    if (allGone)
        popups.clear();
}
