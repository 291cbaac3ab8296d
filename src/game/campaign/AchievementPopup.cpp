/*
 * Moves each note through slide in, wait and slide out on a timer scaled by the tick's delta, and
 * draws the visible ones. Drawing uses only the positions and alphas the last update left. A
 * finished note stays in the list until the others are done as well, so the rows keep their
 * places.
 */
#include "game/campaign/AchievementPopup.h"

#include "framework/core/Drawing.h"
#include "framework/core/Maths.h"
#include "framework/resources/Font.h"
#include "framework/resources/NamedFonts.h"

#include <algorithm>

void TAchievementPopup::Update(float delta, float screenWidth)
{
    switch (state)
    {
    case SlidingIn:
        timer += 0.008f * delta;
        if (timer >= 1)
        {
            // The end values are set exactly, and the timer restarts because the next state counts
            // on its own scale.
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
        // At delta 1 the wait lasts about 300 ticks, against 125 for a slide at 0.008 per tick.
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
    // On a screen 768 high the first note gets y 647 and the second 526. Finished notes still in
    // the list count as rows.
    popup.y = screenHeight - RowHeight - RowHeight * static_cast<float>(popups.size());
    popups.push_back(popup);
    // The reference holds only until the list next grows or is cleared.
    return popups.back();
}

void TAchievementPopupList::UpdateAll(float delta, float screenWidth)
{
    for (TAchievementPopup& popup : popups)
        popup.Update(delta, screenWidth);
    // A new note also has alpha 0, so the state test keeps it from being cleared before its first
    // update.
    const bool allGone = std::all_of(popups.begin(), popups.end(), [](const TAchievementPopup& popup) {
        return popup.alpha <= 0 && popup.state >= TAchievementPopup::SlidingOut;
    });
    if (allGone)
        popups.clear();
}

void TAchievementPopupList::DrawAll(const std::string& unlockedText) const
{
    const auto font = FindNamedFont("SMALLBUTTONFONT");
    for (const TAchievementPopup& popup : popups)
    {
        if (popup.alpha <= 0)
            continue;
        SetAlpha(std::max(0.0f, popup.alpha - 0.4f));
        SetColor(43, 26, 14);
        DrawRectAt(popup.x + 4, popup.y + 8, Width - 20, RowHeight - 16); // the drop shadow
        SetAlpha(popup.alpha);
        SetColor(197, 106, 43);
        DrawRectAt(popup.x, popup.y + 4, Width - 20, RowHeight - 16);
        SetColor(255, 249, 238);
        DrawRectAt(popup.x + 3, popup.y + 7, Width - 26, RowHeight - 22);
        if (font && font->ImageFont)
        {
            SetColor(40, 105, 105);
            font->Draw(unlockedText, popup.x + 24, popup.y + 28);
            font->Draw(popup.text, popup.x + 24, popup.y + 58);
        }
    }
    ResetDrawState();
}
