#pragma once

#include <string>
#include <vector>

// The "achievement unlocked" notes that slide in at the bottom right, stay a while and slide out, stacking upward
// when several wait at once. Plain positions and alphas: the owner screen draws them each frame.
class TAchievementPopup
{
public:
    enum State
    {
        SlidingIn = 0,
        Showing = 1,
        SlidingOut = 2,
        Finished = 3
    };

    int state = SlidingIn;
    float timer = 0;
    std::string text; // the achievement's title
    float x = 0;
    float y = 0;
    float targetX = 0;
    float alpha = 0;

    // One tick: delta is the tick's time factor, screenWidth where the popup comes from and goes back to.
    void Update(float delta, float screenWidth);
};

class TAchievementPopupList
{
public:
    static constexpr float Width = 350;
    static constexpr float RowHeight = 121;

    // A popup for a title at the bottom right, above those already waiting.
    TAchievementPopup& CreateAchievementPopup(const std::string& title, float screenWidth, float screenHeight);
    // Updates every popup; when all have faded out, the list is emptied.
    void UpdateAll(float delta, float screenWidth);
    void KillAll() { popups.clear(); }
    // Each popup as a cream note with a copper rim: "ACHIEVEMENT_UNLOCKED" over the title, in the small font.
    void DrawAll(const std::string& unlockedText) const;
    const std::vector<TAchievementPopup>& Popups() const { return popups; }

private:
    std::vector<TAchievementPopup> popups;
};
