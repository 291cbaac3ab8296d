/*
 * Plays the start-up pictures one after another, returning only when the last is over.
 * ShowSplashes counts the portal entries in the splash folder, builds a file name for each number
 * and gives it to ShowSplash, then shows the studio picture.
 */
#include "app/Splashes.h"

#include "framework/core/Fade.h"
#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageLoading.h"
#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace
{
constexpr float FadeInMs = 1750;
constexpr float HoldMs = 1750;
constexpr float FadeOutMs = 1500;

void ShowSplash(const std::string& path)
{
    const TImageRef picture = LoadImageOrFail(path, -1);
    TFade fade;
    fade.Init(FadeInMs, picture, nullptr);
    fade.CentreImage();
    // A negative result ends this picture without its fade-out; the caller goes on to the next
    // one.
    if (fade.FadeDo(0) < 0)
        return;
    if (fade.WaitForTime(HoldMs) < 0)
        return;
    fade.Init(FadeOutMs, picture, nullptr);
    fade.CentreImage();
    fade.FadeDo(1);
}

// Counts names containing "portal" in any letter case. A folder that cannot be listed gives 0.
int CountPortalEntries(const std::string& folder)
{
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(FileSystem::ResolveNoCase(folder), entries))
        return 0;
    int count = 0;
    for (const std::string& entry : entries)
        if (ToLowerAscii(entry).find("portal") != std::string::npos)
            ++count;
    return count;
}
} // namespace

void ShowSplashes(TGame& game)
{
    if (!game.Fade)
        return;
    const std::string folder = game.DataPrefix + "data/splash/";
    const int portals = CountPortalEntries(folder);
    for (int i = 0; i < portals; ++i)
    {
        // The first name has no number: three entries give portal, portal1 and portal2.
        const std::string base = folder + "portal" + (i == 0 ? std::string() : std::to_string(i));
        const bool png = FileSystem::Exists(FileSystem::ResolveNoCase(base + ".png"));
        ShowSplash(base + (png ? ".png" : ".jpg"));
    }
    ShowSplash(folder + "TheTollmerGames.png");
}
