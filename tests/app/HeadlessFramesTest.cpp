#include "app/GameRun.h"
#include "framework/resources/ImageLoading.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Screenshots during the first screen's fade-in (the loop draws nothing until asked) and once it stands still.
std::string ShotsScript(const std::string& folder)
{
    return "at 150\nscreenshot " + folder + "fading.png\nstate " + folder + "fading.json\n" + "at 400\nscreenshot " +
           folder + "still.png\nstate " + folder + "still.json\nquit\n";
}
} // namespace

// Headless frames are drawn only for screenshots; what they show and what the state says is the same on every
// run of the same seed and script.
TEST(HeadlessFrames, ScreenshotsAndStatesAreTheSameOnEveryRun)
{
    TTempFolder first;
    TTempFolder second;
    const TGameRun one = TGameRun::Start(first, ShotsScript(first.Root()), "--seed 7");
    const TGameRun two = TGameRun::Start(second, ShotsScript(second.Root()), "--seed 7");
    ASSERT_EQ(one.exitCode, 0) << one.errors;
    ASSERT_EQ(two.exitCode, 0) << two.errors;
    for (const char* file : {"fading.png", "still.png", "fading.json", "still.json"})
    {
        const std::string a = TTempFolder::Read(first.Root() + file);
        ASSERT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, TTempFolder::Read(second.Root() + file)) << file << " differs between two runs";
    }
    // The frames are really drawn: the fade-in is darker than the still screen.
    const TResult<TPixels> fading = DecodeImageFile(first.Root() + "fading.png");
    const TResult<TPixels> still = DecodeImageFile(first.Root() + "still.png");
    ASSERT_TRUE(fading.Ok() && still.Ok());
    auto brightness = [](const TPixels& pixels) {
        long long sum = 0;
        for (size_t index = 0; index < pixels.rgba.size(); index += 4)
            sum += pixels.rgba[index] + pixels.rgba[index + 1] + pixels.rgba[index + 2];
        return sum;
    };
    EXPECT_LT(brightness(*fading), brightness(*still));
    EXPECT_GT(brightness(*still), 0);
}

// A headless run draws in memory: no graphics driver is ever loaded into the process.
TEST(HeadlessFrames, AHeadlessRunLoadsNoGraphicsDriver)
{
    TTempFolder folder;
    const std::string ready = folder.Root() + "ready.json";
    const std::string script = folder.Write("script.txt", "at 300\nscreenshot " + folder.Root() + "shot.png\nat 320\nstate " +
                                                              ready + "\nat 100000\nquit\n");
    const std::string home = folder.Root() + "home";
    std::vector<std::string> arguments = {SAUCELARK_EXE, "--headless", "--fixed-ticks", "1",   "--home",
                                          home,          "--script",   script,          "--max-ticks", "200000"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(SAUCELARK_EXE, argv.data());
        _exit(127);
    }
    // Waits for the state file the script writes after the screenshot was drawn; the run ends with --max-ticks
    // if something goes wrong.
    int status = 0;
    bool ended = false;
    while (!std::filesystem::exists(ready) && !ended)
    {
        ended = waitpid(child, &status, WNOHANG) == child;
        usleep(20000);
    }
    const std::string maps = ended ? std::string() : TTempFolder::Read("/proc/" + std::to_string(child) + "/maps");
    if (!ended)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_FALSE(ended) << "the game ended before the screenshot";
    ASSERT_TRUE(std::filesystem::exists(folder.Root() + "shot.png"));
    ASSERT_NE(maps.find("saucelark"), std::string::npos) << "the memory map could not be read";
    for (const char* library : {"libGL", "libEGL", "libLLVM", "_dri.so", "libgallium", "libvulkan"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded";
}
