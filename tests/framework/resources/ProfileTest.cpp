/*
 * Exercises saving and loading of player profiles, the rules for their names, and the folder-wide
 * query and delete. Tests that touch the disk build a TProfileWorld, which points the game at an
 * empty folder, and then compare what the profile object holds with the bytes in its .dat file.
 * The file is 440 bytes: 40 bytes of fixed numbers, then 100 hint flags of four bytes each.
 * Several tests damage or block a file first, to show that existing data survives a failed load or
 * save.
 */
#include "framework/resources/Profile.h"
#include "framework/resources/ProfileName.h"
#include "platform/BinaryStream.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A game whose profiles folder is a fresh temporary folder.
struct TProfileWorld
{
    TProfileWorld()
    {
        fs::create_directories(folder.Root() + "profiles");
        // The trailing slash matters, because Path appends the file name directly.
        test.game.ProfilePath = folder.Root() + "profiles/";
    }
    std::string Path(const std::string& name) const { return test.game.ProfilePath + name; }

    // Declared before the game, so the folder is created first and outlives it on destruction.
    TTempFolder folder;
    TTestGame test;
};

// Reads four bytes as a little-endian number, starting from the highest: 05 01 00 00 gives 0x105,
// or 261. Shifting is done unsigned so that negative values come out right. There is no range
// check, so offset + 3 must lie inside the buffer.
std::int32_t IntAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (int index = 3; index >= 0; --index)
        bits = (bits << 8) | bytes[offset + static_cast<std::size_t>(index)];
    return static_cast<std::int32_t>(bits);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    const std::string text = TTempFolder::Read(path);
    return {text.begin(), text.end()};
}
} // namespace

TEST(Profile, ANewProfileIs440BytesAndReadsBackWithItsStartingValues)
{
    TProfileWorld world;
    auto created = TProfile::Create("Ann");
    // There is no Ann.dat yet, so Load writes one with the starting values and reports Created.
    const auto first = created->Load();
    ASSERT_TRUE(first.Ok()) << first.Error();
    EXPECT_EQ(*first, TProfile::TLoadOutcome::Created);
    EXPECT_EQ(fs::file_size(world.Path("Ann.dat")), 440u);

    TProfile read;
    read.Name = "Ann";
    read.CurrentLevel = 99; // whatever the object held before is replaced
    const auto second = read.Load();
    ASSERT_TRUE(second.Ok()) << second.Error();
    EXPECT_EQ(*second, TProfile::TLoadOutcome::Loaded);
    EXPECT_EQ(read.CurrentLevel, 1);
    EXPECT_EQ(read.LockedLevel, 2);
    EXPECT_EQ(read.Lives, 3);
    EXPECT_EQ(read.TipsFlag, 1);
    EXPECT_EQ(read.InstructionsFlag, 1);
    for (const std::int32_t shown : read.HintsShown)
        EXPECT_EQ(shown, 0);
}

TEST(Profile, TheFirstFiveNumbersAreStoredWithAddendsAndTheRestAsTheyAre)
{
    TProfileWorld world;
    TProfile zero;
    zero.Name = "Zed";
    // Serialising a profile that still holds zeros reveals the addends, so the test need not
    // repeat them.
    const std::vector<std::uint8_t> zeros = zero.Serialise();
    TProfile profile;
    profile.Name = "Zed";
    profile.CurrentLevel = 5;
    profile.LockedLevel = -7;
    profile.Score = 123456;
    profile.Lives = 2;
    profile.Kills = 9;
    profile.Difficulty = 4;
    profile.TipsFlag = 17;
    profile.InstructionsFlag = 1;
    profile.HintsShown[99] = 1;
    const std::vector<std::uint8_t> bytes = profile.Serialise();
    ASSERT_EQ(bytes.size(), 440u);
    const std::int32_t values[5] = {5, -7, 123456, 2, 9};
    for (std::size_t slot = 0; slot < 5; ++slot)
    {
        // A zero is stored as the addend itself; a value v as addend + v (wrapping).
        EXPECT_NE(IntAt(zeros, slot * 4), 0) << slot;
        // Unsigned arithmetic wraps without undefined behaviour: -7 becomes 4294967289, and adding
        // that to the addend gives the addend minus 7.
        EXPECT_EQ(static_cast<std::uint32_t>(IntAt(bytes, slot * 4)),
                  static_cast<std::uint32_t>(IntAt(zeros, slot * 4)) + static_cast<std::uint32_t>(values[slot]));
    }
    EXPECT_EQ(IntAt(bytes, 28), 4);
    EXPECT_EQ(IntAt(bytes, 32), 17);
    EXPECT_EQ(IntAt(bytes, 36), 1);
    // The last hint starts at byte 436 and fills the file to its end at 440.
    EXPECT_EQ(IntAt(bytes, 40 + 99 * 4), 1);
}

TEST(Profile, AFileEndingAfterTheFixedNumbersClearsTheHintsAndStillRunsTheLoadFunction)
{
    TProfileWorld world;
    TProfile written;
    written.Name = "Bea";
    written.Score = 77;
    std::vector<std::uint8_t> bytes = written.Serialise();
    // Keeps the ten fixed numbers and drops all the hints.
    bytes.resize(40);
    TTempFolder::WriteFile(world.Path("Bea.dat"), std::string(bytes.begin(), bytes.end()));

    TProfile read;
    read.Name = "Bea";
    // Sets the hints beforehand, so that finding zero later proves Load cleared them.
    read.HintsSet(1);
    std::size_t positionSeen = 0;
    // One is added so that zero still means the function never ran; 41 therefore means it was
    // called with the reader at byte 40.
    read.LoadUserFunction = [&positionSeen](TBinaryReader& reader) { positionSeen = reader.Position() + 1; };
    const auto loaded = read.Load();
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // Damage still counts as a successful load: the numbers that could be read are kept, and only
    // the outcome tells the difference.
    EXPECT_EQ(*loaded, TProfile::TLoadOutcome::Damaged);
    EXPECT_EQ(read.Score, 77);
    EXPECT_EQ(read.HintsShown[0], 0);
    EXPECT_EQ(positionSeen, 41u);
    // A damaged file is reported, not rewritten, and a copy is kept for when the next save replaces it.
    EXPECT_EQ(fs::file_size(world.Path("Bea.dat")), 40u);
    ASSERT_TRUE(read.Save().Ok());
    EXPECT_EQ(fs::file_size(world.Path("Bea.dat.damaged")), 40u);
    EXPECT_GT(fs::file_size(world.Path("Bea.dat")), 40u);
}

TEST(Profile, ShowHintAnswersOnceAndSavesWhenAsked)
{
    TProfileWorld world;
    auto profile = TProfile::Create("Cy");
    ASSERT_TRUE(profile->Load().Ok());
    // The first request for a hint answers 1 and marks it as shown, so the second answers 0.
    // Indexes outside 0 to 99 also answer 0.
    EXPECT_EQ(profile->ShowHint(3, 1), 1);
    EXPECT_EQ(profile->ShowHint(3, 1), 0);
    EXPECT_EQ(profile->ShowHint(100, 1), 0);
    EXPECT_EQ(profile->ShowHint(-1, 1), 0);
    // The new file held 0 here and the test never calls Save, so this 1 was written by ShowHint.
    EXPECT_EQ(IntAt(ReadBytes(world.Path("Cy.dat")), 40 + 3 * 4), 1);
}

TEST(Profile, AFileThatCannotBeReadIsReportedAndNeverReplaced)
{
    TProfileWorld world;
    // Far bigger than any profile: not read, so not ours to replace.
    const std::string huge(2u << 20, 'x');
    TTempFolder::WriteFile(world.Path("Dee.dat"), huge);
    TProfile profile;
    profile.Name = "Dee";
    const auto loaded = profile.Load();
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("could not be read"), std::string::npos) << loaded.Error();
    // After the failed load the same object must refuse to save, or the unread file would be
    // overwritten.
    EXPECT_FALSE(profile.Save().Ok());
    EXPECT_EQ(TTempFolder::Read(world.Path("Dee.dat")), huge);
}

TEST(Profile, AFailedSaveReportsAndKeepsTheOldFile)
{
    TProfileWorld world;
    auto profile = TProfile::Create("Eve");
    profile->Score = 10;
    // Puts a good file in place, without a Load before it, for the failing save to leave alone.
    ASSERT_TRUE(profile->Save().Ok());
    const std::string before = TTempFolder::Read(world.Path("Eve.dat"));
    // A folder where the temporary file must go makes the write fail.
    fs::create_directories(world.Path("Eve.dat.tmp"));
    profile->Score = 20;
    const TStatus saved = profile->Save();
    EXPECT_FALSE(saved.Ok());
    EXPECT_NE(saved.Error().find("Eve.dat"), std::string::npos) << saved.Error();
    EXPECT_EQ(TTempFolder::Read(world.Path("Eve.dat")), before);
}

TEST(Profile, NamesThatAreNotFileNamesAreRefusedWithoutTouchingTheDisk)
{
    TProfileWorld world;
    // Covers path separators of both kinds, dot names, an empty name, an overlong one and a
    // control character.
    const std::vector<std::string> names = {"../x", "a/b", "..", ".", "", "a\\b", std::string(10000, 'n'), "tab\there"};
    for (const std::string& name : names)
    {
        TProfile profile;
        profile.Name = name;
        EXPECT_FALSE(profile.Save().Ok()) << name;
        EXPECT_FALSE(profile.Load().Ok()) << name;
    }
    EXPECT_TRUE(fs::is_empty(world.folder.Root() + "profiles"));
    // "../x" would land here, one level above the profiles folder, where the check for emptiness
    // cannot see it.
    EXPECT_FALSE(fs::exists(world.folder.Root() + "x.dat"));
}

TEST(ProfileName, DeviceNamesAndNamesOfOnlyDotsOrSpacesAreRefusedOthersPass)
{
    struct TCase
    {
        std::string name;
        bool valid;
    };
    // Device names are refused in any mix of case, and also with an extension ("prn.x") or a
    // trailing space ("Aux "). Only the whole name counts: "Console" and "COM10" pass.
    const std::vector<TCase> cases = {
        {"Ann", true},        {"Ann Lee", true},   {"Con", false},     {"con", false},     {"NUL", false},
        {"prn.x", false},     {"Aux ", false},     {"COM1", false},    {"lpt9", false},    {"COM0", true},
        {"COM10", true},      {"Console", true},   {"LPT", true},      {"...", false},     {"   ", false},
        {". .", false},       {" Ann", true},      {"a.b", true},      {"Zoë", true},      {"12345678901", false},
    };
    for (const TCase& test : cases)
    {
        std::string reason;
        EXPECT_EQ(IsValidProfileName(test.name, &reason), test.valid) << "'" << test.name << "'";
        // A reason must be given exactly when the name is refused.
        EXPECT_EQ(reason.empty(), test.valid) << "'" << test.name << "' " << reason;
    }
}

TEST(ProfileFolder, InUseAndDeleteAllSeeOnlyProfileFilesWithValidNames)
{
    struct TCase
    {
        std::vector<std::string> files;
        int inUse;
        std::vector<std::string> left; // after DeleteAllProfiles, sorted
    };
    // ".dat" has no name before the extension, and "x.DAT" fails because the extension must be
    // lower case. Two profiles still give 1, so the result is a flag and not a count.
    const std::vector<TCase> cases = {
        {{}, 0, {}},
        {{".dat", "x.DAT", "Bob.dat.tmp", "notes.txt"}, 0, {".dat", "Bob.dat.tmp", "notes.txt", "x.DAT"}},
        {{"Bob.dat", "Bob.dat.tmp", "Al.dat"}, 1, {"Bob.dat.tmp"}},
    };
    for (const TCase& test : cases)
    {
        TProfileWorld world;
        for (const std::string& file : test.files)
            TTempFolder::WriteFile(world.Path(file), "x");
        EXPECT_EQ(world.test.game.ProfileFolderInUse(), test.inUse);
        EXPECT_EQ(world.test.game.DeleteAllProfiles(), 0);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(world.folder.Root() + "profiles"))
            left.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to match the expected
        // lists.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, test.left);
    }
}
