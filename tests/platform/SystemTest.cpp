/*
 * Runs the system services against the real process on Linux: its environment, its executable, its
 * clock, standard error and lock files. Tests that change the environment go through a guard that
 * restores it when it leaves scope, so they don't disturb one another. The lock test works in a
 * temporary folder and uses nested scopes to decide when a lock is released.
 */
#include "platform/System.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
// Sets environment variables for one test and puts the old values back afterwards.
class TEnvironment
{
public:
    ~TEnvironment()
    {
        // An empty optional marks a variable that did not exist before; it is removed again rather
        // than set to an empty string.
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void Set(const std::string& name, const char* value)
    {
        // Only the first Set of a name saves the old value. A second one would otherwise record
        // the test's own value as the original.
        if (!saved.count(name))
        {
            // The text is copied at once, because the pointer from getenv may not survive the
            // setenv below.
            const char* old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};
} // namespace

TEST(SystemTest, UserDataFolderFollowsTheXdgRules)
{
    struct TCase
    {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    const TCase cases[] = {
        {"/srv/xdg", "/home/ann", "/srv/xdg/"},
        {"/srv/xdg/", "/home/ann", "/srv/xdg/"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/"}, // relative values are invalid and ignored
        {"", "/home/ann/", "/home/ann/.local/share/"},
        {nullptr, "/home/bob", "/home/bob/.local/share/"},
    };
    for (const auto& testCase : cases)
    {
        // Made inside the loop, so each case starts from the original environment.
        TEnvironment environment;
        environment.Set("XDG_DATA_HOME", testCase.xdgDataHome);
        environment.Set("HOME", testCase.home);
        EXPECT_EQ(System::UserDataFolder(), testCase.expected) << (testCase.xdgDataHome ? testCase.xdgDataHome : "-");
    }
}

TEST(SystemTest, UserDataFolderFallsBackToThePasswordEntry)
{
    TEnvironment environment;
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("HOME", nullptr);
    const std::string folder = System::UserDataFolder();
    // Fatal, because front needs a string that is not empty.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(folder.ends_with("/.local/share/")) << folder;
}

TEST(SystemTest, ExecutablePathNamesThisTestProgram)
{
    const std::string path = System::ExecutablePath();
    // Tied to the name of the test binary: renaming that target breaks this check.
    EXPECT_TRUE(path.ends_with("/platform_tests")) << path;
    EXPECT_EQ(System::ExecutableFolder() + "platform_tests", path);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST(SystemTest, OSVersionNameHasKernelNameAndRelease)
{
    const std::string name = System::OSVersionName();
    ASSERT_TRUE(name.starts_with("Linux ")) << name;
    // "Linux " is six characters long, so a longer name has a release after it.
    EXPECT_GT(name.size(), 6u);
}

TEST(SystemTest, NowIsAPlausibleLocalTime)
{
    const System::TDateTime now = System::Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
    EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
    EXPECT_TRUE(now.weekday >= 0 && now.weekday <= 6);
}

TEST(SystemTest, MessageBoxWithoutDisplayGoesToStandardError)
{
    testing::internal::CaptureStderr();
    System::ShowMessageBox("Saucelark", "Can not load file: data/x.xml", false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Saucelark: Can not load file: data/x.xml\n");
}

TEST(SystemTest, InstanceLockIsExclusiveUntilReleased)
{
    // Declared before the locks and so destroyed after them, which keeps the folder in place while
    // they are held.
    TTempFolder folder;
    const std::string lockFile = folder.Root() + "saucelark.lock";
    {
        TInstanceLock first;
        ASSERT_TRUE(first.Acquire(lockFile));
        // A second open of the same file, as a second copy of the game would make, is refused.
        TInstanceLock second;
        // Both locks belong to one process, so a per-process lock such as fcntl's would wrongly
        // let the second one through.
        EXPECT_FALSE(second.Acquire(lockFile));
        TInstanceLock elsewhere;
        EXPECT_TRUE(elsewhere.Acquire(folder.Root() + "other.lock"));
    }
    TInstanceLock afterRelease;
    EXPECT_TRUE(afterRelease.Acquire(lockFile)) << "the lock must go with its owner";
    TInstanceLock noFolder;
    // Acquire may create the file but not the folder it belongs in.
    EXPECT_FALSE(noFolder.Acquire(folder.Root() + "missing/saucelark.lock"));
}
