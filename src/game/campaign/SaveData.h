#pragma once

#include <cstdint>
#include <vector>

class TBinaryReader;
class TBinaryWriter;

// A player's campaign progress: game mode, states bought and completed, rounds unlocked and their stars, store
// items, tool charges, statistics and a few options. It has no file of its own: it is the block the game appends
// to the player's profile file. The game screen's player owns the one instance.
class TSaveData
{
public:
    // 2120 numbers for a 48-state campaign.
    explicit TSaveData(int maxLevels = 48);

    std::int32_t cursor = 0;
    std::int32_t saveProfile = 0; // not in the block; cleared by every save
    std::int32_t gameMode = 0;    // 0 none chosen yet, 1 Casual, 2 Normal, 3 Hard
    std::int32_t tutorial = 1;
    std::int32_t playHO = 1;
    std::int32_t levelScore = 0;
    std::int32_t round = 1; // 1 to 10
    std::int32_t noOfPerfectsThisLevel = 0;
    std::int32_t TimeTakenLevel = 0;
    std::int32_t noOfStarsOnLevel = 0;
    std::int32_t characterSelected = 0;
    std::int32_t noOfSlots = 0;
    std::int32_t cardsImage = 1;    // 1 or 2
    std::int32_t backcardImage = 1; // 1 to 4
    std::int32_t maxNoOfWildCards = 1;
    std::vector<std::int32_t> wildCards;
    std::int32_t totalNoOfPerfects = 0;
    std::int32_t highestRun = 0;
    std::int32_t maxObjectives = 1000;
    std::vector<std::int32_t> objectivesComplete;
    std::int32_t gameCompleted = 0;
    std::int32_t maxAchievements = 21;
    std::vector<std::int32_t> achievementsLocked; // 1 = still locked
    std::int32_t noOfWildCardsUsed = 0;
    std::int32_t noOfPotions = 0;
    std::int32_t noOfKeys = 0;
    std::int32_t noOfCleaverUsed = 0;
    std::int32_t noOfSpoonUsed = 0;
    std::int32_t noOfPepperGrinderUsed = 0;
    std::int32_t showBlurEffect = 1;
    std::int32_t cleaverAmount = 0; // uncharged part of the tool slot in picture rows, 0 = ready
    std::int32_t spoonAmount = 0;
    std::int32_t pepperGrinderAmount = 0;
    std::vector<std::int32_t> levelBought;    // per state
    std::vector<std::int32_t> roundUnlocked;  // per flat round index, plus one spare
    std::vector<std::int32_t> levelComplete;  // per state
    std::vector<std::int32_t> roundNoOfStars; // per flat round index, plus one spare; 0 to 3
    std::int32_t autoFinish = 0;
    // Store items: 0 = not owned, any other value = owned (a purchase stores the item's uses).
    std::int32_t menuboard = 0, microwave = 0, mixer = 0, goggles = 0, frypan = 0, saucepan = 0, ladle = 0,
                 blender = 0, eggtimer = 0, pepperGrinder = 0, cleaver = 0, woodenspoon = 0;
    std::int32_t eggTimerAmount = 10; // not in the block
    std::int32_t lastBgVal = 0;

    int MaxLevels() const { return maxLevels; }
    // The values of a new profile or a new game; lengths, eggTimerAmount and lastBgVal stay.
    void Init();
    // Reads the block; where the bytes end, the remaining fields keep their values. Then every value that is
    // later used as an index or a count is brought into its range; backgroundCount bounds lastBgVal.
    void Load(TBinaryReader& reader, int backgroundCount);
    // Clears saveProfile, then writes the block.
    void Save(TBinaryWriter& writer);
    // Numbers in the block for the current lengths.
    int BlockInts() const;
    void ClampToRanges(int backgroundCount);

    int GetNoOfLevelsComplete() const;
    int GetNoOfStars() const;
    int GetNoOfRestaurantsBought() const;
    // Stars of the ten rounds of state level (1-based); 0 for a state outside the campaign.
    int GetNoOfStarsForLevel(int level) const;

private:
    // Calls visit(int32&) for every number of the block, in file order: the one place that order is written.
    template <typename TVisit>
    void VisitBlock(TVisit&& visit);

    int maxLevels;
};
