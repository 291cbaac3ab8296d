/*
 * Turns the player's progress into plain facts, lets the achievement list test them, and reports
 * what was newly earned through the save data, popups and a callback. The list itself flips the
 * entries in achievementsLocked, so a later check with the same facts earns nothing again and
 * Check can run every tick.
 */
#include "game/campaign/AchievementTracker.h"

#include "framework/core/StateWriter.h"
#include "game/campaign/Player.h"

TAchievementFacts TAchievementTracker::FactsOf(const TPlayer& player, int perfectThisRound, int levelcomplete)
{
    // Only values are copied, so the facts don't change when the check writes to the save data.
    // tickMilliseconds keeps its default of 5.
    const TSaveData& data = player.SaveData;
    TAchievementFacts facts;
    facts.runTotal = player.runTotal;
    facts.roundScore = player.roundScore;
    facts.cash = player.Score;
    facts.totalNoOfPerfects = data.totalNoOfPerfects;
    facts.noOfWildCardsUsed = data.noOfWildCardsUsed;
    facts.noOfSpoonUsed = data.noOfSpoonUsed;
    facts.noOfPepperGrinderUsed = data.noOfPepperGrinderUsed;
    facts.noOfCleaverUsed = data.noOfCleaverUsed;
    facts.noOfPotions = data.noOfPotions;
    facts.noOfKeys = data.noOfKeys;
    facts.gameCompleted = data.gameCompleted;
    facts.completeStates = data.GetNoOfLevelsComplete();
    facts.roundTicks = player.TimeTaken;
    facts.timeTakenLevel = data.TimeTakenLevel;
    facts.perfectThisRound = perfectThisRound;
    facts.levelcomplete = levelcomplete;
    return facts;
}

std::vector<int> TAchievementTracker::Check(TPlayer& player, int perfectThisRound, int levelcomplete,
                                            int fadeActive, const TTextMap& texts, float screenWidth,
                                            float screenHeight)
{
    if (fadeActive)
        return {};
    const std::vector<int> earned =
        list.ManageAll(FactsOf(player, perfectThisRound, levelcomplete), player.SaveData.achievementsLocked);
    if (earned.empty())
        return earned;
    player.SaveData.saveProfile = 1;
    // An index is matched against the achievement's own field, not its place in the list, since
    // skipped entries make the two differ.
    for (int index : earned)
        for (const TAchievement& achievement : list.Achievements())
            if (achievement.index == index)
                popups.CreateAchievementPopup(TAchievementList::TitleOf(achievement, texts), screenWidth,
                                              screenHeight);
    if (OnEarned)
        OnEarned();
    return earned;
}

std::vector<int> TAchievementTracker::EarnedIds(const std::vector<std::int32_t>& achievementsLocked)
{
    std::vector<int> ids;
    // The position in the vector is the id: 1, 0, 1, 0 gives the ids 1 and 3. An empty vector
    // gives none.
    for (std::size_t i = 0; i < achievementsLocked.size(); ++i)
        if (achievementsLocked[i] == 0)
            ids.push_back(static_cast<int>(i));
    return ids;
}

void TAchievementTracker::DescribeState(const std::vector<std::int32_t>& achievementsLocked, TStateWriter& state)
{
    std::vector<std::string> items;
    for (int id : EarnedIds(achievementsLocked))
        items.push_back(std::to_string(id));
    state.AddArray("achievementsEarned", items);
}
