/*
 * Pins the profile file format from both sides against one text table of offsets and values.
 * BuildFixture turns the table into bytes without using the profile code, and SetGoldenValues puts
 * the same values into the objects. One test saves the objects and compares the file with the
 * fixture, the other loads the fixture and compares the objects. A change to the format therefore
 * has to be made in the table and in SetGoldenValues together.
 */
#include "game/campaign/CampaignWorld.h"
#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <sstream>
#include <vector>

namespace
{
// Every non-zero number of the golden profile, as "offset kind value": i32 little-endian, f64 IEEE double, and
// a32 for one of the five numbers stored with an addend (the value before its addend is added; the addends are
// part of the format, so they are pinned here). The file is 440 + 2120 x 4 bytes; all bytes not listed are 0.
const char* const GoldenLayout = R"(
0 a32 7
4 a32 13
8 a32 25000
12 a32 3
16 a32 -2
20 f64 3600.5
28 i32 1
32 i32 6
36 i32 1
40 i32 1
436 i32 1
440 i32 1
444 i32 2
448 i32 1
452 i32 4321
456 i32 4
460 i32 2
464 i32 9000
468 i32 3
472 i32 1
476 i32 6
480 i32 2
484 i32 5
488 i32 11
492 i32 37
496 i32 1
4492 i32 1
4496 i32 1
4500 i32 1
4580 i32 1
4584 i32 21
4588 i32 22
4592 i32 23
4596 i32 24
4600 i32 25
4604 i32 26
4608 i32 1
4612 i32 4
4616 i32 1
4620 i32 31
4624 i32 32
4628 i32 33
4632 i32 1
4820 i32 1
4824 i32 1
6744 i32 1
6748 i32 1
6936 i32 1
6940 i32 3
7000 i32 2
8860 i32 1
8864 i32 1
8868 i32 1
8912 i32 5
8916 i32 7
)";

// The index is the file offset divided by 4, so these cover offsets 0 to 16.
constexpr std::uint32_t PinnedAddends[5] = {0x1F3A5C27u, 0x2B6D4E91u, 0x35C28A13u, 0x4E7F1B65u, 0x5A9D3C08u};

// Writes the lowest byte first whatever the byte order of the machine: 25000 is 0x61A8 and becomes
// A8 61 00 00. Four bytes must exist from the offset on, since the index is not checked.
void PutInt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value >> (8 * index));
}

std::vector<std::uint8_t> BuildFixture(const std::string& layout)
{
    std::vector<std::uint8_t> bytes(440 + 2120 * 4, 0);
    // The addends go in first, so one of these five numbers would read as 0 if the table left it
    // out. A listed number overwrites its slot whole.
    for (std::size_t slot = 0; slot < 5; ++slot)
        PutInt(bytes, slot * 4, PinnedAddends[slot]);
    std::istringstream lines(layout);
    std::size_t offset = 0;
    std::string kind;
    // Extraction skips the line breaks, including the one that opens the table, and fails at the
    // end of the text, which ends the loop.
    while (lines >> offset >> kind)
    {
        if (kind == "f64")
        {
            double value = 0;
            lines >> value;
            const auto bits = std::bit_cast<std::uint64_t>(value);
            // The low half comes first, as in a little-endian double. 3600.5 is
            // 0x40AC210000000000, so offset 20 gets 0 and offset 24 gets 0x40AC2100.
            PutInt(bytes, offset, static_cast<std::uint32_t>(bits));
            PutInt(bytes, offset + 4, static_cast<std::uint32_t>(bits >> 32));
            continue;
        }
        std::int64_t value = 0;
        lines >> value;
        const std::uint32_t addend = kind == "a32" ? PinnedAddends[offset / 4] : 0;
        // Unsigned arithmetic wraps, so negative values work: -2 becomes 0xFFFFFFFE, and adding
        // the addend gives the addend less 2.
        PutInt(bytes, offset, static_cast<std::uint32_t>(value) + addend);
    }
    return bytes;
}

// The chosen values, set field by field, that the golden layout lists.
void SetGoldenValues(TProfile& profile, TPlayer& player)
{
    // Neighbouring counters get different values, such as 21 to 26 and 31 to 33, so that two
    // swapped fields show up as a difference.
    profile.CurrentLevel = 7;
    profile.LockedLevel = 13;
    profile.Score = 25000;
    profile.Lives = 3;
    profile.Kills = -2;
    profile.TimeTaken = 3600.5;
    profile.Difficulty = 1;
    profile.TipsFlag = 6;
    profile.InstructionsFlag = 1;
    profile.ClearHints();
    profile.HintsShown[0] = 1;
    profile.HintsShown[99] = 1;
    TSaveData& data = player.SaveData;
    // Init comes before the assignments because it would undo them. Whatever it leaves in a field
    // not set below must agree with the table too.
    data.Init();
    data.cursor = 1;
    data.gameMode = 2;
    data.tutorial = 1;
    data.levelScore = 4321;
    data.round = 4;
    data.noOfPerfectsThisLevel = 2;
    data.TimeTakenLevel = 9000;
    data.noOfStarsOnLevel = 3;
    data.characterSelected = 1;
    data.noOfSlots = 6;
    data.cardsImage = 2;
    data.wildCards[0] = 5;
    data.totalNoOfPerfects = 11;
    data.highestRun = 37;
    // Setting the first and last elements pins where an array starts and how long it is: offsets
    // 496 and 4492 are 999 numbers apart, so there are 1000 elements.
    data.objectivesComplete.front() = 1;
    data.objectivesComplete.back() = 1;
    data.gameCompleted = 1;
    // Cleared first, because the table has non-zero values only for the two ends of this array.
    std::fill(data.achievementsLocked.begin(), data.achievementsLocked.end(), 0);
    data.achievementsLocked.front() = 1;
    data.achievementsLocked.back() = 1;
    data.noOfWildCardsUsed = 21;
    data.noOfPotions = 22;
    data.noOfKeys = 23;
    data.noOfCleaverUsed = 24;
    data.noOfSpoonUsed = 25;
    data.noOfPepperGrinderUsed = 26;
    data.playHO = 1;
    data.backcardImage = 4;
    data.showBlurEffect = 1;
    data.cleaverAmount = 31;
    data.spoonAmount = 32;
    data.pepperGrinderAmount = 33;
    data.levelBought.front() = data.levelBought.back() = 1;
    data.roundUnlocked.front() = data.roundUnlocked.back() = 1;
    data.levelComplete.front() = data.levelComplete.back() = 1;
    data.roundNoOfStars[0] = 3;
    data.roundNoOfStars[15] = 2;
    // Element 480 lies at 6940 + 480 x 4 = 8860, the offset in the table.
    data.roundNoOfStars[480] = 1;
    data.autoFinish = 1;
    data.menuboard = 1;
    data.woodenspoon = 5;
    data.lastBgVal = 7;
}
} // namespace

TEST(ProfileLayout, AProfileWithChosenValuesIsWrittenByteForByteAsTheGoldenLayout)
{
    TCampaignWorld world;
    auto profile = world.NewProfile("Golden");
    SetGoldenValues(*profile, world.player);
    // Raised after the golden values to show that a successful Save lowers it again.
    world.player.SaveData.saveProfile = 1;
    ASSERT_TRUE(profile->Save().Ok());
    EXPECT_EQ(world.player.SaveData.saveProfile, 0);

    const std::string written = TTempFolder::Read(world.ProfileFile("Golden"));
    const std::vector<std::uint8_t> expected = BuildFixture(GoldenLayout);
    ASSERT_EQ(written.size(), expected.size());
    // The size was checked first, so both indexes stay in range. The cast is needed where char is
    // signed, or bytes from 0x80 up would compare as negative numbers.
    for (std::size_t offset = 0; offset < expected.size(); ++offset)
        ASSERT_EQ(static_cast<std::uint8_t>(written[offset]), expected[offset]) << "first difference at " << offset;
}

TEST(ProfileLayout, TheGoldenFixtureReadsBackAsTheChosenValues)
{
    TCampaignWorld world;
    const std::vector<std::uint8_t> fixture = BuildFixture(GoldenLayout);
    TTempFolder::WriteFile(world.ProfileFile("Golden"), std::string(fixture.begin(), fixture.end()));

    // These two are never loaded from the file, so they give an independent copy of what to
    // expect.
    TPlayer expectedPlayer;
    TProfile expectedProfile;
    SetGoldenValues(expectedProfile, expectedPlayer);

    auto profile = world.NewProfile("Golden");
    const auto loaded = profile->Load();
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(*loaded, TProfile::TLoadOutcome::Loaded);
    EXPECT_EQ(profile->CurrentLevel, 7);
    EXPECT_EQ(profile->LockedLevel, 13);
    EXPECT_EQ(profile->Score, 25000);
    EXPECT_EQ(profile->Lives, 3);
    EXPECT_EQ(profile->Kills, -2);
    EXPECT_EQ(profile->TimeTaken, 3600.5);
    EXPECT_EQ(profile->Difficulty, 1);
    EXPECT_EQ(profile->TipsFlag, 6);
    EXPECT_EQ(profile->InstructionsFlag, 1);
    EXPECT_EQ(profile->HintsShown, expectedProfile.HintsShown);

    // The save data compares as the block it writes, so every field and array element is checked.
    TBinaryWriter got;
    TBinaryWriter want;
    world.player.SaveData.Save(got);
    expectedPlayer.SaveData.Save(want);
    EXPECT_EQ(got.Bytes(), want.Bytes());
    // The table contains no 10, so this value does not come from the file.
    EXPECT_EQ(world.player.SaveData.eggTimerAmount, 10);

    // ReadProfile converts as it copies: LockedLevel 13 gives Unlocked 12, and 3600.5 seconds lose
    // their fraction.
    ASSERT_TRUE(world.player.ReadProfile(profile.get(), 0).Ok());
    EXPECT_EQ(world.player.Level, 7);
    EXPECT_EQ(world.player.Unlocked, 12);
    EXPECT_EQ(world.player.Score, 25000);
    EXPECT_EQ(world.player.TotalTimeTaken, 3600);
    EXPECT_EQ(world.player.lastLevel, 6);
}
