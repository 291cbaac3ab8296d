/*
 * Holds the campaign progress and turns it into a flat run of 32-bit integers and back. Save and
 * Load both go through VisitBlock, so the two cannot disagree about the order of the fields. Load
 * ends by clamping, because the array lookups and counts elsewhere rely on the ranges. The arrays
 * get their lengths once, in the constructor, and those lengths decide the size of the block.
 */
#include "game/campaign/SaveData.h"

#include "platform/BinaryStream.h"

#include <algorithm>

namespace
{
constexpr int RoundsPerState = 10;

void Fill(std::vector<std::int32_t>& values, std::int32_t value)
{
    std::fill(values.begin(), values.end(), value);
}

void ClampAll(std::vector<std::int32_t>& values, std::int32_t low, std::int32_t high)
{
    for (std::int32_t& value : values)
        value = std::clamp(value, low, high);
}
} // namespace

// The three array lengths taken from members work because those members are declared, and so
// initialised, before their vectors. maxLevels is declared last, but the initialisers use the
// parameter of that name, not the member.
TSaveData::TSaveData(int maxLevels)
    : wildCards(static_cast<std::size_t>(maxNoOfWildCards)),
      objectivesComplete(static_cast<std::size_t>(maxObjectives)),
      achievementsLocked(static_cast<std::size_t>(maxAchievements)),
      levelBought(static_cast<std::size_t>(maxLevels)),
      roundUnlocked(static_cast<std::size_t>(maxLevels * RoundsPerState + 1)),
      levelComplete(static_cast<std::size_t>(maxLevels)),
      roundNoOfStars(static_cast<std::size_t>(maxLevels * RoundsPerState + 1)), maxLevels(maxLevels)
{
}

// Some values differ from the member defaults, such as noOfSlots 6 instead of 0 and autoFinish 1
// instead of 0, so a merely constructed object is not yet a new game.
void TSaveData::Init()
{
    cursor = saveProfile = gameMode = 0;
    tutorial = playHO = 1;
    levelScore = 0;
    round = 1;
    noOfPerfectsThisLevel = TimeTakenLevel = noOfStarsOnLevel = 0;
    characterSelected = 1;
    noOfSlots = 6;
    cardsImage = backcardImage = 1;
    // Fill changes values but never lengths, so the block keeps its size.
    Fill(wildCards, 0);
    totalNoOfPerfects = highestRun = 0;
    Fill(objectivesComplete, 0);
    gameCompleted = 0;
    Fill(achievementsLocked, 1);
    noOfWildCardsUsed = noOfPotions = noOfKeys = 0;
    noOfCleaverUsed = noOfSpoonUsed = noOfPepperGrinderUsed = 0;
    showBlurEffect = 1;
    cleaverAmount = spoonAmount = pepperGrinderAmount = 0;
    Fill(levelBought, 0);
    Fill(roundUnlocked, 0);
    Fill(levelComplete, 0);
    Fill(roundNoOfStars, 0);
    autoFinish = 1;
    menuboard = microwave = mixer = goggles = frypan = saucepan = ladle = blender = eggtimer = 0;
    pepperGrinder = cleaver = woodenspoon = 0;
}

// The file holds bare numbers without names or tags, so inserting, removing or reordering a field
// shifts everything after it in existing files. A field added at the very end is simply missing
// from an older file and keeps its value on load. BlockInts counts the same fields by hand and
// must change along with this.
template <typename TVisit>
void TSaveData::VisitBlock(TVisit&& visit)
{
    for (std::int32_t* field : {&cursor, &gameMode, &tutorial, &levelScore, &round, &noOfPerfectsThisLevel,
                                &TimeTakenLevel, &noOfStarsOnLevel, &characterSelected, &noOfSlots, &cardsImage})
        visit(*field);
    for (std::int32_t& value : wildCards)
        visit(value);
    visit(totalNoOfPerfects);
    visit(highestRun);
    for (std::int32_t& value : objectivesComplete)
        visit(value);
    visit(gameCompleted);
    for (std::int32_t& value : achievementsLocked)
        visit(value);
    for (std::int32_t* field : {&noOfWildCardsUsed, &noOfPotions, &noOfKeys, &noOfCleaverUsed, &noOfSpoonUsed,
                                &noOfPepperGrinderUsed, &playHO, &backcardImage, &showBlurEffect, &cleaverAmount,
                                &spoonAmount, &pepperGrinderAmount})
        visit(*field);
    for (auto* array : {&levelBought, &roundUnlocked, &levelComplete, &roundNoOfStars})
        for (std::int32_t& value : *array)
            visit(value);
    visit(autoFinish);
    for (std::int32_t* field : {&menuboard, &microwave, &mixer, &goggles, &frypan, &saucepan, &ladle, &blender,
                                &eggtimer, &pepperGrinder, &cleaver, &woodenspoon, &lastBgVal})
        visit(*field);
}

void TSaveData::Save(TBinaryWriter& writer)
{
    saveProfile = 0;
    VisitBlock([&writer](std::int32_t& value) { writer.WriteInt(value); });
}

void TSaveData::Load(TBinaryReader& reader, int backgroundCount)
{
    // Neither is touched by Init, yet neither may carry over from the player loaded before.
    eggTimerAmount = 10;
    lastBgVal = 0;
    // Init is not called here, so a file that ends early leaves the remaining fields as they were
    // before the load. Values are stored one by one, so those read before the end are kept.
    VisitBlock([&reader](std::int32_t& field) {
        const std::int32_t value = reader.ReadInt();
        if (!reader.Short())
            field = value;
    });
    ClampToRanges(backgroundCount);
}

// For 48 states the arrays from levelBought on hold 48 + 481 + 48 + 481 = 1058 numbers and the
// rest 1062, together 2120.
int TSaveData::BlockInts() const
{
    const auto length = [](const std::vector<std::int32_t>& values) { return static_cast<int>(values.size()); };
    // 11 settings and tallies, 2 totals, 1 completion flag, 12 statistics and tool charges, the finish option
    // and 13 store flags with the last background, around the arrays.
    return 11 + length(wildCards) + 2 + length(objectivesComplete) + 1 + length(achievementsLocked) + 12 +
           length(levelBought) + length(roundUnlocked) + length(levelComplete) + length(roundNoOfStars) + 1 + 13;
}

void TSaveData::ClampToRanges(int backgroundCount)
{
    gameMode = std::clamp(gameMode, 0, 3);
    round = std::clamp(round, 1, RoundsPerState);
    cardsImage = std::clamp(cardsImage, 1, 2);
    backcardImage = std::clamp(backcardImage, 1, 4);
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs low not above
    // high; with no backgrounds the value becomes 0.
    lastBgVal = std::clamp(lastBgVal, 0, std::max(backgroundCount - 1, 0));
    cursor = std::clamp(cursor, 0, 1);
    noOfStarsOnLevel = std::clamp(noOfStarsOnLevel, 0, 3);
    for (std::int32_t* amount : {&cleaverAmount, &spoonAmount, &pepperGrinderAmount})
        *amount = std::max(*amount, 0);
    // Flags are forced to 0 or 1 because the counting methods below look for exactly 1; a stored 5
    // becomes 1 and is counted.
    ClampAll(levelBought, 0, 1);
    ClampAll(roundUnlocked, 0, 1);
    ClampAll(levelComplete, 0, 1);
    ClampAll(roundNoOfStars, 0, 3);
    ClampAll(achievementsLocked, 0, 1);
}

int TSaveData::GetNoOfLevelsComplete() const
{
    return static_cast<int>(std::count(levelComplete.begin(), levelComplete.end(), 1));
}

int TSaveData::GetNoOfStars() const
{
    int stars = 0;
    // Stops before the spare last element, which belongs to no round: 480 of 481 entries for 48
    // states.
    for (int index = 0; index < maxLevels * RoundsPerState; ++index)
        stars += roundNoOfStars[static_cast<std::size_t>(index)];
    return stars;
}

int TSaveData::GetNoOfRestaurantsBought() const
{
    return static_cast<int>(std::count(levelBought.begin(), levelBought.end(), 1));
}

int TSaveData::GetNoOfStarsForLevel(int level) const
{
    // Checked before indexing, since level 0 would give a negative index; 0 is also the player's
    // level before a state is chosen.
    if (level < 1 || level > maxLevels)
        return 0;
    int stars = 0;
    // State 5 covers the flat indices 40 to 49; with at most 3 stars each, the sum reaches at most
    // 30.
    for (int round = 0; round < RoundsPerState; ++round)
        stars += roundNoOfStars[static_cast<std::size_t>((level - 1) * RoundsPerState + round)];
    return stars;
}
