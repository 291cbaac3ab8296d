/*
 * Brings an error to the player and then to the log. ShowError and ReportFatal both ask
 * InGameBoxPossible whether to draw the box inside the game or use the system's message box, and
 * call LogError afterwards. A fatal ShowError then throws TFatalError, while ReportFatal returns
 * and puts the start-up stage before the message. LogError and ReportFatal accept a null Game;
 * DrawMessageBox needs a running one with a renderer, a mouse and the message font.
 */
#include "app/ErrorPath.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/Font.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextLayout.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

#include <cstdio>
#include <vector>

namespace
{
std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Null when the font is not there. The raw pointer does not keep the font alive.
TFont* MessageFont()
{
    return FindNamedFont("MAINBUTTONFONT").get();
}

// True when a player can see and answer an in-game box.
bool InGameBoxPossible()
{
    // Game and Display are tested before they are used, and the font because DrawMessageBox uses
    // it unchecked.
    return Game && Game->ErrorBoxInGame && Game->Display && Game->Display->IsOpen() && !Game->ScriptedInput &&
           MessageFont() && !Game->HeadlessRun;
}
} // namespace

std::string FatalText(const TGame& game, const std::string& message)
{
    if (game.InitStage != 0)
        return "(" + std::to_string(game.InitStage) + ") " + message;
    return message;
}

void LogError(const std::string& message)
{
    if (!Game || !Game->ErrorLogEnabled)
        return;
    // Read once, so that date and time belong to the same moment.
    const System::TDateTime now = System::Now();
    const std::string text = "Date: " + std::to_string(now.year) + "-" + TwoDigits(now.month) + "-" +
                             TwoDigits(now.day) + "\nTime: " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute) +
                             ":" + TwoDigits(now.second) + "\n" + message + "\n";
    std::string error;
    // A log that cannot be written is skipped: the message has been shown already.
    FileSystem::WriteTextFileAtomic(Game->ErrorLogFolder + "ErrorLog.txt", text, error);
}

void DrawMessageBox(const std::string& message, int width, int height)
{
    TFont* font = MessageFont();
    TRenderer& target = *Game->Renderer();
    const float left = static_cast<float>(Game->NormalWidth - width) / 2.0f;
    const float top = static_cast<float>(Game->NormalHeight - height) / 2.0f;
    // Leaves 10 pixels free on each side: a 600 pixel box wraps at 580.
    const std::vector<std::string> lines = WordWrapLines(
        SplitLines(message), width - 20, [font](const std::string& text) { return font->TextWidth(text); }, 1.0f);
    // Otherwise a key or click from before the box opened could close it at once.
    FlushKeys();
    FlushMouse();
    for (;;)
    {
        // The caller is blocked while this loop runs, so input has to be polled here; without it
        // no key would arrive to end the loop.
        Game->PollPlatformInput();
        if (Game->Keys.AnyKeyHit() || Game->Mouse->GetMh(0) > 0 || Game->TerminatedEvent)
            break;
        target.SetBlend(TBlend::Alpha);
        target.SetAlpha(1.0f);
        // Painted back to front: drop shadow, one-pixel rim, face, text.
        target.SetColor(0, 0, 0);
        DrawRectAt(left + 4, top + 4, static_cast<float>(width), static_cast<float>(height));
        target.SetColor(220, 220, 200);
        DrawRectAt(left - 1, top - 1, static_cast<float>(width + 2), static_cast<float>(height + 2));
        target.SetColor(150, 150, 150);
        DrawRectAt(left, top, static_cast<float>(width), static_cast<float>(height));
        target.SetColor(0, 220, 220);
        float lineY = top + 10;
        for (const std::string& line : lines)
        {
            const float lineX = (static_cast<float>(Game->ScreenWidth) - font->TextWidth(line)) / 2.0f;
            font->Draw(line, lineX + Game->WideScreenOffSetX, lineY);
            lineY += font->TextHeight();
        }
        target.SetColor(0, 220, 0);
        const std::string prompt = "<press any key>";
        font->Draw(prompt, (static_cast<float>(Game->ScreenWidth) - font->TextWidth(prompt)) / 2.0f + Game->WideScreenOffSetX,
                   top + static_cast<float>(height) - 10 - font->TextHeight());
        Game->ShowFrame(1);
        Game->SleepMs(10);
    }
    // Restores white for later drawing, and drops the key that closed the box so the screen below
    // does not act on it.
    target.SetColor(255, 255, 255);
    FlushKeys();
    FlushMouse();
}

void ShowError(const std::string& message, int fatal)
{
    // The code below uses Game unchecked and relies on RaiseFatal not returning.
    if (!Game || !Game->ErrorBoxInGame)
        RaiseFatal(message);
    if (InGameBoxPossible())
    {
        Game->PolledInput = 1;
        DrawMessageBox(message, 600, 100);
        Game->PolledInput = 0;
    }
    else
        System::ShowMessageBox(Game->GameName, message, false);
    // Must come before the throw, which leaves the function.
    LogError(message);
    if (fatal)
        throw TFatalError(message, true);
}

void ReportFatal(const std::string& message)
{
    const std::string text = Game ? FatalText(*Game, message) : message;
    if (InGameBoxPossible())
    {
        Game->PolledInput = 1;
        DrawMessageBox(text, 600, 100);
        Game->PolledInput = 0;
        System::ShowMessageBox(Game->GameName, text, false);
    }
    else
    {
        const bool display = Game && !Game->HeadlessRun;
        if (Game && Game->Display)
            Game->Display->Close();
        System::ShowMessageBox(Game ? Game->GameName : std::string("Saucelark: USA"), text, display);
    }
    LogError(text);
}
