/*
 * Saves the frame now on the display as a PNG named after the current time. SaveScreenshot does
 * the whole job and reports the result, and InstallScreenshots hooks it into the game object,
 * where that result is dropped.
 */
#include "framework/resources/Screenshot.h"

#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/resources/PngWriter.h"
#include "platform/System.h"

std::string ScreenshotFileName(const TDateTime& moment)
{
    return TDateTime::Get_String(moment, "YYYY-MM-DD HHNNSS screenshot.png");
}

TStatus SaveScreenshot()
{
    TRenderer* target = Game->Renderer();
    if (!target)
        return TStatus::Failure("no picture to save: the display is not open");
    const TPixels frame = target->ReadPixels();
    TDateTime now;
    now.Set_DateTimeCurrent();
    const std::string folder = Game->UseCorrectPath ? Game->SubPath : System::ExecutableFolder();
    // An empty folder keeps an empty prefix, which leaves the bare file name as a relative path.
    const std::string prefix = folder.empty() ? std::string() : EnsureTrailingSlash(folder);
    const TStatus saved = SavePng(frame, prefix + ScreenshotFileName(now));
    // Done after a failed save as well, since the time has passed either way; the status is
    // returned only afterwards.
    FlushKeys();
    if (Game->FixedRateLogic)
        Game->FixedRateLogic->Init(Game->Millisecs());
    return saved;
}

void InstallScreenshots()
{
    // A screenshot that cannot be written is not worth stopping the game for; the hot key simply does nothing.
    Game->ScreenshotFunction = [] { SaveScreenshot(); };
}
