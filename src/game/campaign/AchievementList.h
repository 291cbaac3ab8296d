#pragma once

#include "framework/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TXmlElement;
class TTextMap;

// One goal of achievements.xml: an action and a thing counted, with its threshold and text keys.
struct TAchievement
{
    int index = 0; // into the save data's achievementsLocked
    std::string action;
    std::int32_t amount = 0;
    std::string what;
    std::string titleKey;
    std::string textKey;
};

// What a check knows of the game, as plain values: the play screen and the results overlay fill it from the
// player, its save data and their own flags.
struct TAchievementFacts
{
    std::int32_t runTotal = 0;
    std::int32_t roundScore = 0;
    std::int32_t cash = 0;
    std::int32_t totalNoOfPerfects = 0;
    std::int32_t noOfWildCardsUsed = 0;
    std::int32_t noOfSpoonUsed = 0;
    std::int32_t noOfPepperGrinderUsed = 0;
    std::int32_t noOfCleaverUsed = 0;
    std::int32_t noOfPotions = 0;
    std::int32_t noOfKeys = 0;
    std::int32_t gameCompleted = 0;
    std::int32_t completeStates = 0;
    float roundTicks = 0;             // the player's TimeTaken
    std::int32_t timeTakenLevel = 0;  // the save data's TimeTakenLevel, in ticks
    int perfectThisRound = 0;         // set by a perfect clear of the round in progress, cleared at round start
    int levelcomplete = 0;            // the results overlay has just advanced a round
    int tickMilliseconds = 5;
};

// The achievements of the definition file and the test of each against the facts. Earned ones are stored in
// the save data's achievementsLocked (0 = earned), so an achievement pops up once per profile.
class TAchievementList
{
public:
    static constexpr int MaxAchievements = 21;

    // Reads a parsed file (root "achievements"). An id outside 0-20, or one already read, is skipped and logged.
    static TResult<TAchievementList> Read(const TXmlElement& root, const std::function<void(const std::string&)>& log);
    // Loads the file; a missing file or a wrong root is a failure.
    static TResult<TAchievementList> Load(const std::string& path,
                                          const std::function<void(const std::string&)>& log);

    const std::vector<TAchievement>& Achievements() const { return achievements; }

    // True when the achievement's condition holds; unknown pairs of action and thing never hold.
    static bool ConditionHolds(const TAchievement& achievement, const TAchievementFacts& facts);
    // Tests every still-locked achievement in list order, marks the earned ones 0 in achievementsLocked and
    // answers their indices in that order (empty when nothing new was earned).
    std::vector<int> ManageAll(const TAchievementFacts& facts, std::vector<std::int32_t>& achievementsLocked) const;

    // The title text, and the description with "@1" replaced by the amount (digit-grouped for cash).
    static std::string TitleOf(const TAchievement& achievement, const TTextMap& texts);
    static std::string DescriptionOf(const TAchievement& achievement, const TTextMap& texts);

private:
    std::vector<TAchievement> achievements;
};
