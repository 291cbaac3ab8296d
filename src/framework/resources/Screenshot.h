#pragma once

#include "framework/core/Result.h"
#include "framework/resources/DateTime.h"

#include <string>

// Saving the current picture as "YYYY-MM-DD HHNNSS screenshot.png" in the per-user folder (or beside the
// executable when the game does not use the per-user folder). The F12 hot key reaches it through the game object.

// The file name for a moment.
std::string ScreenshotFileName(const TDateTime& moment);
// Grabs the frame, writes it as PNG, then empties the key tables and restarts the tick timer so the time spent
// saving is not run as logic.
TStatus SaveScreenshot();
// Makes Game->TakeScreenshot save screenshots.
void InstallScreenshots();
