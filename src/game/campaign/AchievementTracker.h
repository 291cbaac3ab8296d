#pragma once

#include "game/campaign/AchievementList.h"
#include "game/campaign/AchievementPopup.h"

#include <functional>
#include <string>
#include <vector>

class TPlayer;
class TStateWriter;
class TTextMap;

// The achievements of a screen that plays or settles rounds: the play screen and the results overlay each own one,
// call Check every tick and draw its popups. Earned achievements go into the player's save data and ask for a save.
class TAchievementTracker
{
public:
    explicit TAchievementTracker(TAchievementList list) : list(std::move(list)) {}

    // The facts of a check from the player and the owner's two flags (perfectThisRound is reset at round start;
    // levelcomplete is the results overlay's: a round has just been advanced).
    static TAchievementFacts FactsOf(const TPlayer& player, int perfectThisRound, int levelcomplete);

    // One check: nothing while a screen fade runs. Each achievement earned is marked in the save data, sets
    // saveProfile, gets a popup stacked above those waiting, and is answered in list order. OnEarned (the
    // achievement sound) runs once per check that earned anything.
    std::vector<int> Check(TPlayer& player, int perfectThisRound, int levelcomplete, int fadeActive,
                           const TTextMap& texts, float screenWidth, float screenHeight);
    std::function<void()> OnEarned;

    TAchievementPopupList& Popups() { return popups; }
    const TAchievementList& List() const { return list; }

    // The ids earned by the profile, in id order: for the state of automated runs.
    static std::vector<int> EarnedIds(const std::vector<std::int32_t>& achievementsLocked);
    static void DescribeState(const std::vector<std::int32_t>& achievementsLocked, TStateWriter& state);

private:
    TAchievementList list;
    TAchievementPopupList popups;
};
