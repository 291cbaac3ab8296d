/*
 * Checks that campaign progress survives the trip through a profile file and that a new game
 * resets the right parts of it. Most tests create and select a profile in a temporary world,
 * change the player, then write, read or restart and compare the values. The save data is a block
 * of four-byte numbers whose length depends on the number of states, and it is stored together
 * with a fixed profile record. The resume marker is a separate file beside the profiles, tested by
 * its existence.
 */
#include "game/campaign/CampaignWorld.h"
#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Serialises into memory, so the block's length can be checked without a profile file.
std::vector<std::uint8_t> BlockOf(TSaveData& data)
{
    TBinaryWriter writer;
    data.Save(writer);
    return writer.Bytes();
}
} // namespace

TEST(SaveData, ANewProfileSavedAndReadBackHoldsExactlyTheNewGameValues)
{
    TCampaignWorld world;
    ASSERT_TRUE(CreateAndSelectProfile(world.player, "Nora").Ok());
    // The second part is the save block, 2120 numbers of 4 bytes; the other 440 bytes are the rest
    // of the profile file.
    EXPECT_EQ(fs::file_size(world.ProfileFile("Nora")), 440u + 8480u);
    // Whatever was played in between, reading the file gives the new-game values back.
    world.player.SaveData.gameMode = 2;
    // These changes stay in memory and are not saved, so the read below has to overwrite them.
    world.player.SaveData.roundNoOfStars[3] = 3;
    world.player.SaveData.eggTimerAmount = 25;
    ASSERT_TRUE(world.player.ReadProfile(world.test.game.CurrentProfile.get(), 1).Ok());
    const TSaveData& data = world.player.SaveData;
    EXPECT_EQ(data.gameMode, 0);
    EXPECT_EQ(data.characterSelected, 1);
    EXPECT_EQ(data.noOfSlots, 6);
    EXPECT_EQ(data.autoFinish, 1);
    EXPECT_EQ(data.eggTimerAmount, 10);
    EXPECT_EQ(data.round, 1);
    for (const std::int32_t locked : data.achievementsLocked)
        EXPECT_EQ(locked, 1);
    EXPECT_EQ(data.GetNoOfStars(), 0);
    EXPECT_EQ(world.player.Score, 0);
    EXPECT_EQ(world.player.Level, 0);
    EXPECT_EQ(world.player.Unlocked, 1);
    EXPECT_EQ(world.test.game.ProfileName, "Nora");
}

TEST(SaveData, TheBlockOfA48StateCampaignIs2120NumbersAndFollowsMaxLevels)
{
    // The sizes fit 1064 numbers plus 22 for each state: 1064 + 48 * 22 = 2120, 1064 + 10 * 22 =
    // 1284 and 1064 + 22 = 1086.
    for (const auto& [states, numbers] : std::vector<std::pair<int, int>>{{48, 2120}, {10, 1284}, {1, 1086}})
    {
        TSaveData data(states);
        EXPECT_EQ(data.BlockInts(), numbers) << states;
        EXPECT_EQ(BlockOf(data).size(), static_cast<std::size_t>(numbers) * 4) << states;
    }
}

TEST(SaveData, StarCountsIgnoreTheSpareRoundAndSumOneStatesTenRounds)
{
    TSaveData data;
    // Indexes 0 to 9 belong to state 1 and 10 to 19 to state 2, so state 1 has 3 + 2 = 5 stars and
    // state 2 has 1. The campaign sum is 3 + 2 + 1 + 3 = 9, without the spare entry.
    data.roundNoOfStars[0] = 3;
    data.roundNoOfStars[9] = 2;
    data.roundNoOfStars[10] = 1;
    data.roundNoOfStars[479] = 3;
    data.roundNoOfStars[480] = 3; // no round maps to it
    data.levelComplete[0] = data.levelComplete[47] = 1;
    data.levelBought[5] = 1;
    EXPECT_EQ(data.GetNoOfStars(), 9);
    EXPECT_EQ(data.GetNoOfStarsForLevel(1), 5);
    EXPECT_EQ(data.GetNoOfStarsForLevel(2), 1);
    EXPECT_EQ(data.GetNoOfStarsForLevel(48), 3);
    // State numbers outside 1 to 48 give 0 stars.
    EXPECT_EQ(data.GetNoOfStarsForLevel(49), 0);
    EXPECT_EQ(data.GetNoOfStarsForLevel(0), 0);
    EXPECT_EQ(data.GetNoOfLevelsComplete(), 2);
    EXPECT_EQ(data.GetNoOfRestaurantsBought(), 1);
}

TEST(SaveData, TheDeveloperGetsEveryStateAndMoreCashEachTimePlayStarts)
{
    // The name matches whatever its letter case.
    for (const std::string name : {"quahogpi", "QuahogPi", "QUAHOGPI"})
    {
        TCampaignWorld world;
        ASSERT_TRUE(CreateAndSelectProfile(world.player, name).Ok());
        auto& profile = *world.test.game.CurrentProfile;
        // The score is stored first, so the read shows that 10000 is added to what the file holds:
        // 500 becomes 10500.
        profile.Score = 500;
        ASSERT_TRUE(profile.Save().Ok());
        // Clearing the player first means the values checked below come from the read.
        world.player.InitStats();
        ASSERT_TRUE(world.player.ReadProfile(&profile, 1).Ok());
        EXPECT_EQ(world.player.Unlocked, 100) << name;
        EXPECT_EQ(world.player.Score, 10500) << name;
    }
    // A name that only begins the same way gets nothing extra.
    TCampaignWorld world;
    ASSERT_TRUE(CreateAndSelectProfile(world.player, "Quahog").Ok());
    ASSERT_TRUE(world.player.ReadProfile(world.test.game.CurrentProfile.get(), 1).Ok());
    EXPECT_EQ(world.player.Score, 0);
}

TEST(SaveData, WriteProfileCarriesThePlayerInTheFixedRecord)
{
    TCampaignWorld world;
    ASSERT_TRUE(CreateAndSelectProfile(world.player, "Ivy").Ok());
    TPlayer& player = world.player;
    player.Name = "Ivy";
    player.Level = 12;
    player.Unlocked = 30;
    player.Score = 4200;
    player.TotalTimeTaken = 77;
    player.TimeTaken = 10.75f;
    // Adds the whole part of the play time to the total: 77 + 10.75 becomes 87.
    player.UpdateTotals();
    player.lastLevel = 11;
    ASSERT_TRUE(player.WriteProfile(world.test.game.CurrentProfile.get()).Ok());

    // A second player with its own profile object does the reading, so nothing can be left over
    // from the first player's memory. The hooks and the save data are attached before the read.
    TPlayer reader;
    InstallProfileHooks(reader);
    auto profile = TProfile::Create("Ivy");
    AttachSaveData(*profile, reader);
    ASSERT_TRUE(reader.ReadProfile(profile.get(), 1).Ok());
    // The record holds the first locked state, one above the last unlocked one: 30 is stored as
    // 31.
    EXPECT_EQ(profile->LockedLevel, 31);
    EXPECT_EQ(reader.Level, 12);
    EXPECT_EQ(reader.Unlocked, 30);
    EXPECT_EQ(reader.Score, 4200);
    EXPECT_EQ(reader.TotalTimeTaken, 87);
    EXPECT_EQ(reader.lastLevel, 11);
    EXPECT_FALSE(player.WriteProfile(nullptr).Ok());
}

TEST(SaveData, ANewGameKeepsTheLookAndTutorialChoicesClearsTheRestAndDropsTheResumeMarker)
{
    TCampaignWorld world;
    ASSERT_TRUE(CreateAndSelectProfile(world.player, "Max").Ok());
    // A reference into the player, so the checks after the restart see the new values without
    // fetching them again.
    TSaveData& data = world.player.SaveData;
    data.cardsImage = 2;
    data.backcardImage = 3;
    data.tutorial = 0;
    data.playHO = 0;
    data.showBlurEffect = 0;
    data.gameMode = 3;
    data.cursor = 1;
    data.autoFinish = 0;
    data.totalNoOfPerfects = 40;
    TTempFolder::WriteFile(world.test.game.SubPath + "Max.save", "");
    ASSERT_TRUE(ResumeMarkerExists("Max"));

    // Kept to show that the restart puts a different profile object in place under the same name.
    const auto before = world.test.game.CurrentProfile;
    ASSERT_TRUE(StartNewGame(world.player).Ok());
    EXPECT_NE(world.test.game.CurrentProfile, before);
    EXPECT_EQ(world.test.game.CurrentProfile->Name, "Max");
    EXPECT_EQ(data.cardsImage, 2);
    EXPECT_EQ(data.backcardImage, 3);
    EXPECT_EQ(data.tutorial, 0);
    EXPECT_EQ(data.playHO, 0);
    EXPECT_EQ(data.showBlurEffect, 0);
    EXPECT_EQ(data.gameMode, 0);
    EXPECT_EQ(data.cursor, 0);
    // Reset means the new-game value, which is 1 here and not 0.
    EXPECT_EQ(data.autoFinish, 1);
    EXPECT_EQ(data.totalNoOfPerfects, 0);
    EXPECT_FALSE(ResumeMarkerExists("Max"));
    // The new game's values are what the next save writes.
    ASSERT_TRUE(world.test.game.CurrentProfile->Save().Ok());
    ASSERT_TRUE(world.player.ReadProfile(world.test.game.CurrentProfile.get(), 1).Ok());
    EXPECT_EQ(data.backcardImage, 3);
    EXPECT_EQ(data.gameMode, 0);
}

TEST(SaveData, TheResumeMarkerIsOnlyEverTestedAndDeletedBesideTheProfiles)
{
    TCampaignWorld world;
    TTempFolder::WriteFile(world.test.game.SubPath + "Lu.save", "");
    // This file really exists, so the false answer for "../x" comes from the name and not from a
    // missing file.
    TTempFolder::WriteFile(world.folder.Root() + "x.save", "");
    EXPECT_TRUE(ResumeMarkerExists("Lu"));
    EXPECT_FALSE(ResumeMarkerExists("../x"));
    DeleteProfileSaveFile("../x");
    EXPECT_TRUE(fs::exists(world.folder.Root() + "x.save"));
    DeleteProfileSaveFile("Lu");
    EXPECT_FALSE(fs::exists(world.test.game.SubPath + "Lu.save"));
    DeleteProfileSaveFile("Lu"); // nothing there: nothing happens
    EXPECT_EQ(*ResumeMarkerPath("Lu"), world.test.game.SubPath + "Lu.save");
}
