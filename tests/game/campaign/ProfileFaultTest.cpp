/*
 * Puts saving and loading of profiles under stress: a process killed while it saves, files cut
 * short or filled with noise, a switch between players, and odd or duplicate names. Each test has
 * its own TCampaignWorld, whose player holds the save data while the profile object holds the
 * fixed record, so a load is judged on both. SetGeneration and GenerationOf are a pair: one
 * spreads a number over both parts, the other tells whether they still agree. ExpectInRange comes
 * after a load and then ReadProfile, which hands the loaded numbers to the player.
 */
#include "game/campaign/CampaignWorld.h"
#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// 440 bytes of fixed record and 2120 four-byte numbers of save data, 8920 in all. The field ends
// in the cut test rest on the same layout.
constexpr std::size_t FullSize = 440 + 2120 * 4;

// Values that all follow from one generation number, so a file mixing two saves shows at once.
void SetGeneration(TProfile& profile, TPlayer& player, std::int32_t generation)
{
    // The factors and offsets differ, so a value that lands in another field is noticed too.
    // Generation 5 gives Score 5, Kills 15, Difficulty 6 and highestRun 10. A field added here
    // must also be checked in GenerationOf.
    profile.Score = generation;
    profile.Kills = generation * 3;
    profile.Difficulty = generation + 1;
    TSaveData& data = player.SaveData;
    data.levelScore = generation;
    data.highestRun = generation * 2;
    for (std::size_t index = 0; index < data.objectivesComplete.size(); ++index)
        data.objectivesComplete[index] = generation + static_cast<std::int32_t>(index);
    data.woodenspoon = generation;
}

// The generation the loaded values all agree on, or -1 when they do not.
std::int32_t GenerationOf(const TProfile& profile, const TPlayer& player)
{
    // Score is taken as the candidate and the other values are tested against it. The result -1
    // cannot be mistaken for a generation, because the tests count from 0 upwards.
    const std::int32_t generation = profile.Score;
    const TSaveData& data = player.SaveData;
    bool same = profile.Kills == generation * 3 && profile.Difficulty == generation + 1 &&
                data.levelScore == generation && data.highestRun == generation * 2 && data.woodenspoon == generation;
    for (std::size_t index = 0; same && index < data.objectivesComplete.size(); ++index)
        same = data.objectivesComplete[index] == generation + static_cast<std::int32_t>(index);
    return same ? generation : -1;
}

// Checks every value that is used as an index or a count against its range.
void ExpectInRange(const TPlayer& player)
{
    // The limits are inclusive. Level, Unlocked and TotalTimeTaken belong to the player and not to
    // its save data, so ReadProfile has to run first or they describe an earlier load.
    const TSaveData& data = player.SaveData;
    EXPECT_GE(data.gameMode, 0);
    EXPECT_LE(data.gameMode, 3);
    EXPECT_GE(data.round, 1);
    EXPECT_LE(data.round, 10);
    EXPECT_GE(data.cardsImage, 1);
    EXPECT_LE(data.cardsImage, 2);
    EXPECT_GE(data.backcardImage, 1);
    EXPECT_LE(data.backcardImage, 4);
    EXPECT_GE(data.lastBgVal, 0);
    EXPECT_LE(data.lastBgVal, 9);
    EXPECT_GE(player.Level, 0);
    EXPECT_LE(player.Level, 48);
    EXPECT_GE(player.Unlocked, 0);
    EXPECT_LE(player.Unlocked, 1000);
    EXPECT_GE(player.TotalTimeTaken, 0);
    // 48 states of ten rounds with at most 3 stars each, so 1440.
    EXPECT_LE(data.GetNoOfStars(), 480 * 3);
    EXPECT_LE(data.GetNoOfLevelsComplete(), 48);
    EXPECT_LE(data.GetNoOfRestaurantsBought(), 48);
}
} // namespace

// A child process saves in a loop and is killed at a random moment, then the parent loads what is
// on disk. Generation 0 is saved first, so even a kill before the child's first save leaves a file
// to load.
TEST(ProfileFaults, AKilledSaveLeavesEitherTheOldOrTheNewFileNeverAMixture)
{
    TCampaignWorld world;
    auto profile = world.NewProfile("Crash");
    SetGeneration(*profile, world.player, 0);
    ASSERT_TRUE(profile->Save().Ok());

    std::mt19937 random(20261213);
    std::int32_t last = 0;
    int changes = 0;
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        // Starting one above the last generation seen keeps old and new apart. If the file holds
        // 7, the child writes 8, 9 and so on, and the parent accepts 7 or anything from 8 up.
        const std::int32_t start = last + 1;
        // After the fork the child changes its own copy of profile and world, so the parent's
        // objects stay as they were and the two share only the files. The child's loop has no
        // exit, which keeps it from running on into the rest of the test.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Saves newer and newer generations until it is killed.
            for (std::int32_t generation = start;; ++generation)
            {
                SetGeneration(*profile, world.player, generation);
                profile->Save();
            }
        }
        // Mostly short waits that land inside a save; every tenth is long enough for saves to complete.
        const useconds_t longest = attempt % 10 == 9 ? 40000 : 6000;
        usleep(std::uniform_int_distribution<useconds_t>(0, longest)(random));
        kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, and reaps it so that 200
        // attempts leave no zombies. A child that ended by exiting would fail the WIFSIGNALED
        // check.
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_EQ(fs::file_size(world.ProfileFile("Crash")), FullSize) << "after kill " << attempt;
        auto loaded = world.NewProfile("Crash");
        const auto outcome = loaded->Load();
        ASSERT_TRUE(outcome.Ok()) << outcome.Error();
        ASSERT_EQ(*outcome, TProfile::TLoadOutcome::Loaded);
        // GenerationOf sees both halves of the load, the profile and world.player. A mixture gives
        // -1, which is neither the last generation, at least 0, nor as high as start, at least 1.
        const std::int32_t generation = GenerationOf(*loaded, world.player);
        ASSERT_TRUE(generation == last || generation >= start) << "after kill " << attempt << ": " << generation;
        if (generation != last)
            ++changes;
        last = generation;
    }
    // Saves did complete between kills, so both outcomes were seen.
    EXPECT_GE(changes, 10);
    // A count of 200 would mean that no kill ever left the old file in place.
    EXPECT_LT(changes, 200);
}

TEST(ProfileFaults, AProfileCutAtEveryLengthLoadsWithWhatItHoldsAndNewValuesForTheRest)
{
    TCampaignWorld world;
    auto profile = world.NewProfile("Cut");
    // The written values have to differ from the new-game ones, or a field that was not read would
    // look the same as one that was. Hence gameMode 3 and lastBgVal 4, where a new game has 0.
    SetGeneration(*profile, world.player, 5);
    world.player.SaveData.gameMode = 3;
    world.player.SaveData.lastBgVal = 4;
    const std::vector<std::uint8_t> full = profile->Serialise();
    ASSERT_EQ(full.size(), FullSize);

    // Fields and where they end in the file: read when the cut is at or after that point, else new-game values.
    struct TField
    {
        const char* name;
        std::size_t end;
        std::int32_t written;
        std::int32_t fresh;
        std::int32_t TProfile::*profileField;
        std::int32_t TSaveData::*dataField;
    };
    // Each row sets exactly one of the two member pointers. Score lies at offset 8, so it ends at
    // 12: a cut at 11 must give 0 and a cut at 12 must give 5.
    const std::vector<TField> fields = {
        {"Score", 12, 5, 0, &TProfile::Score, nullptr},
        {"Difficulty", 32, 6, 0, &TProfile::Difficulty, nullptr},
        {"gameMode", 448, 3, 0, nullptr, &TSaveData::gameMode},
        {"levelScore", 456, 5, 0, nullptr, &TSaveData::levelScore},
        {"highestRun", 496, 10, 0, nullptr, &TSaveData::highestRun},
        {"woodenspoon", 8916, 5, 0, nullptr, &TSaveData::woodenspoon},
        {"lastBgVal", 8920, 4, 0, nullptr, &TSaveData::lastBgVal},
    };
    // Both ends are included, from the empty file to the whole one. That makes 8921 lengths, of
    // which 141 go through the file: 140 multiples of 64 and the full length.
    for (std::size_t length = 0; length <= FullSize; ++length)
    {
        // Every length is read from memory by a fresh profile; every 64th also goes through the file.
        const std::vector<std::uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        auto loaded = world.NewProfile("Cut");
        if (length % 64 == 0 || length == FullSize)
        {
            TTempFolder::WriteFile(world.ProfileFile("Cut"), std::string(prefix.begin(), prefix.end()));
            const auto outcome = loaded->Load();
            ASSERT_TRUE(outcome.Ok()) << outcome.Error();
            ASSERT_EQ(*outcome, length == FullSize ? TProfile::TLoadOutcome::Loaded : TProfile::TLoadOutcome::Damaged)
                << length;
            // Damaged files are kept as they are.
            ASSERT_EQ(fs::file_size(world.ProfileFile("Cut")), length);
        }
        else
            ASSERT_EQ(loaded->Deserialise(prefix), false) << length;
        for (const TField& field : fields)
        {
            // The member pointer that is set decides whether the value is read from the profile or
            // from the player's save data.
            const std::int32_t value = field.profileField ? (*loaded).*field.profileField
                                                          : world.player.SaveData.*field.dataField;
            ASSERT_EQ(value, length >= field.end ? field.written : field.fresh) << field.name << " at " << length;
        }
        ASSERT_TRUE(world.player.ReadProfile(loaded.get(), 0).Ok());
        ExpectInRange(world.player);
    }
}

TEST(ProfileFaults, RandomBytesLoadWithoutHarmAndEveryIndexInRange)
{
    TCampaignWorld world;
    std::mt19937 random(4242);
    for (int file = 0; file < 400; ++file)
    {
        // Up to 64 bytes more than a whole profile, so files that are too long are tried as well
        // as short and empty ones.
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, FullSize + 64)(random);
        std::string bytes(length, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        TTempFolder::WriteFile(world.ProfileFile("Noise"), bytes);
        auto loaded = world.NewProfile("Noise");
        const auto outcome = loaded->Load();
        ASSERT_TRUE(outcome.Ok()) << outcome.Error();
        ASSERT_TRUE(world.player.ReadProfile(loaded.get(), 0).Ok());
        ExpectInRange(world.player);
        // The stored time may be any bit pattern, including NaN and infinities.
        EXPECT_GE(loaded->TimeTaken, 0.0);
        // Loading noise must not rewrite the file, so its bytes are compared with those put there.
        ASSERT_EQ(TTempFolder::Read(world.ProfileFile("Noise")), bytes);
    }
}

TEST(ProfileFaults, OnePlayersProgressNeverLeaksIntoAnother)
{
    TCampaignWorld world;
    auto rich = world.NewProfile("Rich");
    world.player.SaveData.gameMode = 3;
    world.player.SaveData.levelBought[0] = 1;
    world.player.SaveData.roundNoOfStars[0] = 3;
    rich->Score = 9999;
    ASSERT_TRUE(rich->Save().Ok());
    // Poor's file holds only the fixed record.
    TProfile poorFixed;
    poorFixed.Init("Poor");
    const std::vector<std::uint8_t> fixedOnly = poorFixed.Serialise();
    TTempFolder::WriteFile(world.ProfileFile("Poor"), std::string(fixedOnly.begin(), fixedOnly.end()));

    // Loading Rich first puts his progress into the shared player. Without the check on gameMode,
    // the comparison below could pass with nothing there to leak.
    ASSERT_TRUE(rich->Load().Ok());
    ASSERT_EQ(world.player.SaveData.gameMode, 3);
    // Choosing another player reuses the profile object, as the player list does.
    rich->Name = "Poor";
    ASSERT_TRUE(rich->Load().Ok());
    TSaveData fresh;
    fresh.Init();
    // Both blocks are compared as written bytes, which covers each value that Save writes and not
    // just the three set for Rich.
    TBinaryWriter got;
    TBinaryWriter want;
    world.player.SaveData.Save(got);
    fresh.Save(want);
    EXPECT_EQ(got.Bytes(), want.Bytes());
    EXPECT_EQ(rich->Score, 0);
}

TEST(ProfileFaults, NamesAreRefusedOrStoredInsideTheProfilesFolder)
{
    struct TCase
    {
        std::string name;
        bool accepted;
    };
    // The literal is split after \x01 because the b is a hex digit and would otherwise become part
    // of the escape. The two accepted names outside ASCII are valid UTF-8, while \xff\xfe is not.
    const std::vector<TCase> cases = {
        {"../x", false},      {"a/b", false},         {"..", false},        {".", false},
        {".hidden", false},   {"CON", false},         {"nul", false},       {std::string(10000, 'n'), false},
        {"a\x01" "b", false}, {"line\nfeed", false},  {"tab\t", false},     {"del\x7f", false},
        {"Zoë", true},        {"日本語", true},       {"\xff\xfe", false},  {"a\\b", false},
        {"", false},          {"C:x", false},         {"Mary Ann", true},   {"Ann", true},
    };
    TCampaignWorld world;
    for (const TCase& test : cases)
    {
        const TStatus created = CreateAndSelectProfile(world.player, test.name);
        EXPECT_EQ(created.Ok(), test.accepted) << test.name << ": " << created.Error();
        if (!test.accepted)
        {
            EXPECT_FALSE(created.Error().empty()) << test.name;
        }
        // The overload with an error code returns false where the other would throw, which matters
        // for the name of 10000 letters.
        std::error_code tooLong;
        EXPECT_EQ(fs::exists(world.ProfileFile(test.name), tooLong), test.accepted) << test.name;
        // Only refused names are tested here: they must get no resume marker path either. For an
        // accepted name the condition is false whatever the call returns.
        EXPECT_FALSE(ResumeMarkerPath(test.name).Ok() && !test.accepted) << test.name;
    }
    // Nothing was written anywhere but the profiles folder and the settings beside it.
    for (const auto& entry : fs::recursive_directory_iterator(world.folder.Root()))
    {
        if (entry.is_directory())
            continue;
        const std::string path = entry.path().string();
        // parent_path has no slash at its end, so one is added to match the stored folder paths.
        // Equality also rules out files in deeper folders.
        const bool profile = entry.path().parent_path().string() + "/" == world.test.game.ProfilePath;
        const bool settings = entry.path().parent_path().string() + "/" == world.test.game.SubPath;
        EXPECT_TRUE(profile || settings) << path;
    }
}

// On a file system that ignores letter case, Chef and chef would be one file, and the second
// player would overwrite the first.
TEST(ProfileFaults, ANameIsRefusedWhenItsFileExistsInAnyLetterCase)
{
    TCampaignWorld world;
    ASSERT_TRUE(CreateAndSelectProfile(world.player, "Chef").Ok());
    for (const std::string name : {"Chef", "chef", "CHEF"})
        EXPECT_FALSE(CreateAndSelectProfile(world.player, name).Ok()) << name;
    // A refused name leaves the earlier selection as it was.
    EXPECT_EQ(world.test.game.ProfileName, "Chef");
}
