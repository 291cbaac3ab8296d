/*
 * Exercises the FileSystem functions against real files on disk: atomic writes, listing, path
 * lookup without regard to letter case, size-limited reads, and creating, copying and deleting.
 * Each test builds its own TTempFolder, puts files there with Write, calls FileSystem on paths
 * joined to Root(), and checks the result through a return value, an output argument or the disk
 * itself. Output arguments are often filled beforehand, so a call that forgets to reset them is
 * caught. Root() is joined to names without a separator, so it has to end in one.
 */
#include "platform/FileSystem.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The braces pick the iterator-range constructor, since string iterators cannot turn into bytes;
// the vector gets one element per character and no terminating zero.
std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }
} // namespace

TEST(FileSystemTest, WriteFileAtomicReplacesContentAndLeavesNoTemporaryFile)
{
    TTempFolder folder;
    const std::string target = folder.Write("player.dat", "old profile");
    // A successful write must clear the message, so it starts out non-empty; otherwise the check
    // for "" would pass even if the call never touched it.
    std::string error = "stale";
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target, BytesOf("new profile, longer than before"), error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(TTempFolder::Read(target), "new profile, longer than before");
    EXPECT_FALSE(FileSystem::Exists(target + ".tmp"));

    // Empty text is a valid write: the result is a file of zero bytes, not a skipped write or an
    // error.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(folder.Root() + "fresh.ini", "", error));
    EXPECT_TRUE(FileSystem::Exists(folder.Root() + "fresh.ini"));
    EXPECT_EQ(TTempFolder::Read(folder.Root() + "fresh.ini"), "");
}

// Each case breaks a different step of the write; whatever breaks, the old content must survive, no temporary
// file may be left behind, and the error must name the target.
TEST(FileSystemTest, FailedAtomicWriteKeepsTheOldFile)
{
    struct TCase
    {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*breakIt)(const std::string& target);
        const char* reason;
        bool blockerStays; // a folder in the way is not ours to delete; a half-written file is
    };
    // Both cases rely on the writer using the target's name plus ".tmp". If that name changes,
    // nothing gets in the way any more, the writes succeed and the test fails.
    const TCase cases[] = {
        // The disk fills up while writing: the temporary file points at a device that is always full.
        {"write fails", [](const std::string& target) { std::filesystem::create_symlink("/dev/full", target + ".tmp"); },
         "No space left on device", false},
        // The temporary file cannot be created because a folder has its name.
        {"open fails", [](const std::string& target) { std::filesystem::create_directory(target + ".tmp"); },
         "Is a directory", true},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        TTempFolder folder;
        const std::string target = folder.Write("settings.ini", "old settings");
        // The obstacle is set up only after the old file exists, so there is old content to lose.
        testCase.breakIt(target);
        std::string error;
        EXPECT_FALSE(FileSystem::WriteTextFileAtomic(target, "new settings", error));
        EXPECT_EQ(error, "cannot write " + target + ": " + testCase.reason);
        EXPECT_EQ(TTempFolder::Read(target), "old settings");
        // symlink_status looks at the link itself and does not follow it to the device, so a
        // leftover link counts as a leftover file. The comparison gives true when something is
        // still there, which must match blockerStays.
        EXPECT_EQ(std::filesystem::symlink_status(target + ".tmp").type() != std::filesystem::file_type::not_found,
                  testCase.blockerStays);
    }
}

TEST(FileSystemTest, AtomicWriteOverAFolderFailsAndLeavesTheFolder)
{
    TTempFolder folder;
    const std::string target = folder.Root() + "profiles";
    // Putting a file inside makes "profiles" a folder that is not empty, so both the folder and
    // its content can be checked after the failed write.
    folder.Write("profiles/ann.dat", "ann");
    std::string error;
    EXPECT_FALSE(FileSystem::WriteTextFileAtomic(target, "text", error));
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test. The reason after the colon is left open.
    EXPECT_EQ(error.rfind("cannot write " + target + ": ", 0), 0u) << error;
    EXPECT_TRUE(FileSystem::IsDirectory(target));
    EXPECT_EQ(TTempFolder::Read(target + "/ann.dat"), "ann");
    EXPECT_FALSE(FileSystem::Exists(target + ".tmp"));
}

TEST(FileSystemTest, ListDirectorySortsNamesAndSkipsDots)
{
    TTempFolder folder;
    for (const char* name : {"b.xml", "A.xml", "a.xml", "10.dat", "2.dat"})
        folder.Write(name, "x");
    std::filesystem::create_directory(folder.Root() + "sub");
    std::vector<std::string> names = {"left over"};
    ASSERT_TRUE(FileSystem::ListDirectory(folder.Root(), names));
    // The order goes by character code, not by number or alphabet: "10.dat" comes before "2.dat"
    // because '1' is below '2', and "A.xml" before "a.xml" because capitals come first. Subfolders
    // are listed with the files, and "left over" must be gone. A.xml and a.xml can only coexist
    // where the disk tells case apart.
    EXPECT_EQ(names, (std::vector<std::string>{"10.dat", "2.dat", "A.xml", "a.xml", "b.xml", "sub"}));
    EXPECT_FALSE(FileSystem::ListDirectory(folder.Root() + "missing", names));
    EXPECT_TRUE(names.empty());
}

TEST(FileSystemTest, ResolveNoCaseFindsTheSpellingOnDisk)
{
    TTempFolder folder;
    folder.Write("Data/xml/Menus/MainMenu.xml", "m");
    folder.Write("Data/levels/1.xml", "l");
    const std::string root = folder.Root();
    struct TCase
    {
        std::string asked;
        std::string expected;
    };
    // When the whole path is found, the spelling on disk comes back, with a trailing slash kept.
    // When a part is missing, the path returns as asked, with only backslashes turned into
    // slashes: "data/levels/2.xml" keeps its small "d" although "Data/levels" exists.
    const TCase cases[] = {
        {root + "Data/xml/Menus/MainMenu.xml", root + "Data/xml/Menus/MainMenu.xml"},
        {root + "data/XML/menus/mainmenu.XML", root + "Data/xml/Menus/MainMenu.xml"},
        {root + "data\\xml\\menus\\MAINMENU.xml", root + "Data/xml/Menus/MainMenu.xml"},
        {root + "DATA/Levels/", root + "Data/levels/"},
        {root + "data/levels/2.xml", root + "data/levels/2.xml"},
        {root + "data\\nothing\\1.xml", root + "data/nothing/1.xml"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(FileSystem::ResolveNoCase(testCase.asked), testCase.expected) << testCase.asked;
}

TEST(FileSystemTest, ResolveNoCaseWorksOnRelativePaths)
{
    TTempFolder folder;
    folder.Write("Fonts/GameFont.otf", "f");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    const std::string resolved = FileSystem::ResolveNoCase("fonts\\gamefont.OTF");
    // The working directory belongs to the whole process, so it is put back before the check and
    // before the temporary folder goes out of scope.
    std::filesystem::current_path(previous);
    EXPECT_EQ(resolved, "Fonts/GameFont.otf");
}

TEST(FileSystemTest, ReadFileHonoursTheSizeLimit)
{
    TTempFolder folder;
    const std::string file = folder.Write("level.xml", "0123456789");
    std::vector<std::uint8_t> bytes;
    // The limit is inclusive: ten bytes pass a limit of 10 and fail a limit of 9, and the failure
    // also empties the buffer filled by the earlier read.
    ASSERT_TRUE(FileSystem::ReadFile(file, bytes, 10));
    EXPECT_EQ(bytes, BytesOf("0123456789"));
    EXPECT_FALSE(FileSystem::ReadFile(file, bytes, 9));
    EXPECT_TRUE(bytes.empty());
    std::string text;
    EXPECT_FALSE(FileSystem::ReadTextFile(folder.Root() + "missing.xml", text));
    EXPECT_FALSE(FileSystem::ReadTextFile(folder.Root(), text)) << "a folder is not a readable file";
}

TEST(FileSystemTest, CreatesCopiesAndDeletes)
{
    TTempFolder folder;
    const std::string deep = folder.Root() + "a/b/c";
    // CreateDirectory makes one level only and fails here because "a/b" does not exist yet;
    // CreateDirectories makes the missing parents too.
    EXPECT_FALSE(FileSystem::CreateDirectory(deep));
    EXPECT_TRUE(FileSystem::CreateDirectories(deep));
    EXPECT_TRUE(FileSystem::CreateDirectories(deep)) << "an existing folder is fine";
    EXPECT_TRUE(FileSystem::IsDirectory(deep));

    const std::string source = folder.Write("a/source.txt", "copy me");
    EXPECT_TRUE(FileSystem::CopyFile(source, deep + "/copy.txt"));
    EXPECT_EQ(TTempFolder::Read(deep + "/copy.txt"), "copy me");
    EXPECT_FALSE(FileSystem::CopyFile(folder.Root() + "missing", deep + "/other.txt"));

    EXPECT_TRUE(FileSystem::CreateEmptyFile(deep + "/marker.dat"));
    EXPECT_TRUE(FileSystem::Exists(deep + "/marker.dat"));
    EXPECT_FALSE(FileSystem::IsDirectory(deep + "/marker.dat"));
    EXPECT_TRUE(FileSystem::DeleteFile(deep + "/marker.dat"));
    EXPECT_FALSE(FileSystem::Exists(deep + "/marker.dat"));
    // Deleting a file that is already gone reports false, so the return value tells whether
    // something was removed.
    EXPECT_FALSE(FileSystem::DeleteFile(deep + "/marker.dat"));
}
