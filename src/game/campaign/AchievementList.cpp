/*
 * Loads achievement definitions from XML and works out which ones the current game facts newly
 * earn. Load opens the file and passes its root to Read, which keeps the valid entries in file
 * order; ManageAll then tests the locked ones through ConditionHolds. The caller owns the lock
 * list, indexed by achievement id, where 1 means locked and 0 earned. Titles and descriptions are
 * looked up by key only when asked for.
 */
#include "game/campaign/AchievementList.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/NumberText.h"
#include "framework/resources/TextMap.h"

#include <cmath>

namespace
{
int WholeSeconds(double ticks, int tickMilliseconds)
{
    return static_cast<int>(std::floor(ticks * tickMilliseconds / 1000.0));
}
} // namespace

TResult<TAchievementList> TAchievementList::Read(const TXmlElement& root,
                                                 const std::function<void(const std::string&)>& log)
{
    // A wrong root fails the whole read, while a bad entry further down is only logged and
    // skipped. The root's name may be in any case, but the child elements must match exactly.
    if (!root.Valid() || ToLowerAscii(root.Name()) != "achievements")
        return TResult<TAchievementList>::Failure("Not a achievements file!");
    TAchievementList list;
    std::vector<bool> seen(MaxAchievements, false);
    for (const TXmlElement& element : root.Children())
    {
        if (element.Name() != "achievement")
            continue;
        TAchievement achievement;
        achievement.index = ReadInt(element.Attribute("id"));
        // The range checks come first so that seen is not indexed out of bounds. When an id
        // repeats, the first entry wins.
        if (achievement.index < 0 || achievement.index >= MaxAchievements || seen[achievement.index])
        {
            if (log)
                log("Achievement skipped: id " + element.Attribute("id") + " is outside 0-20 or repeated");
            continue;
        }
        seen[achievement.index] = true;
        achievement.action = element.Attribute("action");
        achievement.amount = ReadInt(element.Attribute("amount"));
        achievement.what = element.Attribute("what");
        achievement.titleKey = element.Attribute("titleKey");
        achievement.textKey = element.Attribute("textKey");
        list.achievements.push_back(achievement);
    }
    return list;
}

TResult<TAchievementList> TAchievementList::Load(const std::string& path,
                                                 const std::function<void(const std::string&)>& log)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TAchievementList>::Failure("Can not load Acheivement " + path);
    return Read(document->Root(), log);
}

// An unknown action or what falls through to false, so a misspelt entry loads but is not earned.
// The running counters compare with >=, so a jump past the amount between two checks still counts.
bool TAchievementList::ConditionHolds(const TAchievement& achievement, const TAchievementFacts& facts)
{
    const std::string& action = achievement.action;
    const std::string& what = achievement.what;
    const std::int32_t amount = achievement.amount;
    if (action == "PERFORM")
    {
        if (what == "COMBO")
            return facts.runTotal >= amount;
        if (what == "PERFECT")
            return facts.totalNoOfPerfects >= amount;
        if (what == "WILD")
            return facts.noOfWildCardsUsed >= amount;
        if (what == "SPOON")
            return facts.noOfSpoonUsed >= amount;
        if (what == "GRINDER")
            return facts.noOfPepperGrinderUsed >= amount;
        if (what == "CLEAVER")
            return facts.noOfCleaverUsed >= amount;
    }
    else if (action == "WIN")
    {
        // Needs an exact match, unlike the counters: with an amount of 10, a check made at 11 does
        // not hold.
        if (what == "LEVELS")
            return facts.levelcomplete != 0 && facts.completeStates == amount;
    }
    else if (action == "GET")
    {
        if (what == "CASH_ROUND")
            return facts.roundScore >= amount;
        if (what == "CASH_TOTAL")
            return facts.cash >= amount;
        if (what == "POTIONS")
            return facts.noOfPotions >= amount;
        if (what == "KEYS")
            return facts.noOfKeys >= amount;
    }
    else if (action == "COMPLETE")
    {
        if (what == "GAME")
            return facts.gameCompleted != 0;
    }
    else if (action == "TIME")
    {
        // Part seconds are dropped before comparing, so at 20 ms a tick an amount of 60 still
        // holds at 3049 ticks (60.98 s) and fails at 3050.
        if (what == "PERFECT")
            return facts.perfectThisRound == 1 && WholeSeconds(facts.roundTicks, facts.tickMilliseconds) <= amount;
        // Requires the finished level, since the elapsed time alone would satisfy the limit from
        // the first tick.
        if (what == "LEVEL")
            return facts.levelcomplete != 0 && WholeSeconds(facts.timeTakenLevel, facts.tickMilliseconds) <= amount;
    }
    return false;
}

std::vector<int> TAchievementList::ManageAll(const TAchievementFacts& facts,
                                             std::vector<std::int32_t>& achievementsLocked) const
{
    std::vector<int> earned;
    for (const TAchievement& achievement : achievements)
    {
        const auto slot = static_cast<std::size_t>(achievement.index);
        // Skips ids the lock list does not cover and slots that are not exactly 1, so an
        // achievement already earned is not tested again.
        if (slot >= achievementsLocked.size() || achievementsLocked[slot] != 1)
            continue;
        if (!ConditionHolds(achievement, facts))
            continue;
        // Clearing the slot here makes each unlock be reported once; the next call passes over it.
        // The caller's list is changed in place.
        achievementsLocked[slot] = 0;
        earned.push_back(achievement.index);
    }
    return earned;
}

std::string TAchievementList::TitleOf(const TAchievement& achievement, const TTextMap& texts)
{
    return texts.Find(achievement.titleKey);
}

std::string TAchievementList::DescriptionOf(const TAchievement& achievement, const TTextMap& texts)
{
    // Cash amounts go through NumberText and the rest are plain digits; the result then replaces
    // the value marker in the looked-up text.
    const bool cash = achievement.what == "CASH_TOTAL" || achievement.what == "CASH_ROUND";
    const std::string amount = cash ? NumberText(achievement.amount, 0, true) : std::to_string(achievement.amount);
    return ReplaceValueMarker(texts.Find(achievement.textKey), amount);
}
