#pragma once

#include <string>

class TGame;

// The one way a problem reaches the player and the error log.

// Shows the message (an in-game box when the display exists and someone can answer it, else a system box and
// stderr), writes the error log, and, when fatal, ends the run through the top-level handler.
void ShowError(const std::string& message, int fatal);
// Replaces ErrorLogFolder + "ErrorLog.txt" with the date, the time and the message.
void LogError(const std::string& message);
// The in-game blocking box; returns when a key or button is pressed.
void DrawMessageBox(const std::string& message, int width, int height);
// The top-level handler's text: "(stage) message" while a start-up stage code is set.
std::string FatalText(const TGame& game, const std::string& message);
// The top-level handler: shows and logs a fatal error; the caller then ends the run.
void ReportFatal(const std::string& message);
