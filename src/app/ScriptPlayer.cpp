/*
 * Feeds script commands into the game as platform events and reports how they went. OnTick runs
 * commands until one has to wait for a later tick; the events they make go into a queue that Poll
 * empties ahead of the window's events. Mouse and key releases are held back for one tick, and a
 * settle holds the script until the screen is at rest or its limit is reached. Screenshots wait
 * for OnFrame, while state files are written at once. A live player reads its commands from a
 * stream and answers on another; a player with a fixed script keeps its first failure in error.
 */
#include "app/ScriptPlayer.h"

#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/core/Screen.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/PngWriter.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

TScriptPlayer::TScriptPlayer(std::vector<TScriptCommand> commands, TEventSource* windowEvents)
    : commands(std::move(commands)), windowEvents(windowEvents)
{
}

// Both streams are kept as pointers, so they must outlive the player.
TScriptPlayer::TScriptPlayer(std::istream& live, std::ostream& reply, TEventSource* windowEvents)
    : windowEvents(windowEvents), live(&live), reply(&reply)
{
}

// Malformed lines are answered with an error and skipped, so one bad line does not end the
// session; blank lines get no answer.
bool TScriptPlayer::ReadLive()
{
    for (std::string line; live && std::getline(*live, line);)
    {
        ++liveLine;
        TScriptCommand command;
        std::string problem;
        if (ParseScriptLine(line, liveLine, command, problem))
        {
            commands.push_back(command);
            return true;
        }
        if (!problem.empty())
            Reply("error " + std::to_string(liveLine) + ": " + problem);
    }
    // Clearing the pointer marks the end of the input: nothing more is read, and Finished can
    // become true.
    live = nullptr;
    return false;
}

void TScriptPlayer::Reply(const std::string& line) const
{
    if (!reply)
        return;
    *reply << line << "\n";
    // Whoever drives the game may wait for this line before sending the next command, so it must
    // not stay in a buffer.
    reply->flush();
}

void TScriptPlayer::Answer(TGame& game, const std::string& word) const
{
    Reply(word + " " + std::to_string(game.TickCount));
}

// The move comes first so that the pointer is already at the spot when the button goes down. The
// release is kept for the next tick, which leaves the button down in between.
void TScriptPlayer::ClickAt(TGame& game, int designX, int designY, int button)
{
    int x = 0;
    int y = 0;
    ToWindow(game, designX, designY, x, y);
    Push(TEventKind::MouseMove, x, y);
    Push(TEventKind::MouseDown, x, y, button);
    TPlatformEvent release;
    release.kind = TEventKind::MouseUp;
    release.x = x;
    release.y = y;
    release.button = button;
    releaseNextTick.push_back(release);
}

// Looks among the buttons the screen lists, then among the "button.<id>" entries of its state.
// Returns "" once the click is queued, else the problem. The id is compared in lower case.
std::string TScriptPlayer::Press(TGame& game, const std::string& id)
{
    std::vector<TButtonSpot> buttons;
    if (game.CurrentTScreen)
        game.CurrentTScreen->ListButtons(buttons);
    const std::string wanted = ToLowerAscii(id);
    // The topmost button with the id wins.
    const auto found = std::find_if(buttons.rbegin(), buttons.rend(),
                                    [&](const TButtonSpot& spot) { return spot.id == wanted; });
    if (found == buttons.rend())
    {
        // Screens that write their own buttons give each centre as "button.<id>": "X Y".
        TStateWriter state;
        if (game.CurrentTScreen)
            game.CurrentTScreen->DescribeState(state);
        const std::string place = state.Find("button." + wanted);
        int x = 0;
        int y = 0;
        // The value found starts with a quotation mark, which the + 1 steps over; fewer than two
        // characters cannot hold a place.
        if (place.size() < 2 || std::sscanf(place.c_str() + 1, "%d %d", &x, &y) != 2)
            return "no visible button '" + id + "'";
        ClickAt(game, x, y, 1);
        return {};
    }
    // Half sizes are rounded down: a button at x 10 with width 25 has its middle at 22.5 and is
    // clicked at 22.
    ClickAt(game, static_cast<int>(std::floor(found->x + static_cast<float>(found->w) / 2)),
            static_cast<int>(std::floor(found->y + static_cast<float>(found->h) / 2)), 1);
    return {};
}

bool TScriptPlayer::Settling(TGame& game)
{
    if (settleStart < 0)
        return false;
    // At least one tick must pass, so that input queued just before the settle can take effect
    // first. A settle of 5 begun at tick 100 is last checked at tick 105, where a settled screen
    // still counts as a success.
    const long long waited = game.TickCount - settleStart;
    const bool settled = waited >= 1 && !game.Fading() && game.CurrentTScreen && game.CurrentTScreen->Settled();
    if (!settled && waited < settleMax)
        return true;
    settleStart = -1;
    // A timeout is an ordinary answer for a live player, but an error for a fixed script.
    if (settled)
        Answer(game, "ok");
    else if (reply)
        Answer(game, "timeout");
    else if (error.empty())
        error = "settle: the screen did not settle within " + std::to_string(settleMax) + " ticks";
    answerPending = false;
    return false;
}

bool TScriptPlayer::Poll(TPlatformEvent& event)
{
    if (!queue.empty())
    {
        event = queue.front();
        queue.pop_front();
        return true;
    }
    return windowEvents && windowEvents->Poll(event);
}

void TScriptPlayer::Push(TEventKind kind, int x, int y, int button, int key, int character)
{
    TPlatformEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    event.key = key;
    event.character = character;
    queue.push_back(event);
}

// Each code point becomes one Character event. For the bytes C3 A9 the lead gives length 2 and the
// bits 3, and the next byte adds 29 hex: 3 * 64 + 41 = 233, or E9 hex.
void TScriptPlayer::PushText(const std::string& text)
{
    // UTF-8 to code points; a malformed byte is passed on as it is.
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        // A sequence cut off by the end of the text would read past it, so its lead byte is sent
        // alone.
        if (i + static_cast<size_t>(length) > text.size())
            length = 1;
        int code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        Push(TEventKind::Character, 0, 0, 0, 0, code);
        i += static_cast<size_t>(length);
    }
}

// Design positions are shifted by the offset and then divided by the scale: with offset 0 and
// scale 0.5, design 100 becomes window 200. Without a virtual resolution the two are the same.
void TScriptPlayer::ToWindow(TGame& game, int designX, int designY, int& windowX, int& windowY) const
{
    if (!game.UsingVirtualResolution)
    {
        windowX = designX;
        windowY = designY;
        return;
    }
    windowX = static_cast<int>(std::lround((designX + game.vxoff) / game.VirtualScaleX));
    windowY = static_cast<int>(std::lround((designY + game.vyoff) / game.VirtualScaleY));
}

// The order matters: held releases are queued first, then the last live command is answered, then
// a running settle is checked, and only then do new commands run.
void TScriptPlayer::OnTick(TGame& game)
{
    for (const TPlatformEvent& release : releaseNextTick)
        queue.push_back(release);
    // Noted before the list is cleared. A tick that delivers a release runs no new command, so a
    // click or key is complete before the next one starts.
    const bool waitedForRelease = !releaseNextTick.empty();
    releaseNextTick.clear();
    if (answerPending && live)
    {
        // A live command's input has been delivered: it is answered from the tick that took it.
        Answer(game, "ok");
        answerPending = false;
    }
    if (waitedForRelease || Settling(game))
        return;
    // The stream is read only when the stored commands are used up, and the read holds up the tick
    // until a line arrives.
    while (next < commands.size() || (live && ReadLive()))
    {
        const TScriptCommand& command = commands[next];
        // The position is not advanced here, so the same 'at' is tested again on the next tick.
        // One whose tick has already passed is left behind at once.
        if (command.verb == TScriptVerb::At && game.TickCount < command.tick)
            return;
        ++next;
        if (RunCommand(game, command))
            return;
    }
}

bool TScriptPlayer::RunCommand(TGame& game, const TScriptCommand& command)
{
    int x = 0;
    int y = 0;
    switch (command.verb)
    {
    case TScriptVerb::At:
        break;
    case TScriptVerb::Move:
        ToWindow(game, command.x, command.y, x, y);
        Push(TEventKind::MouseMove, x, y);
        break;
    case TScriptVerb::Click:
        ClickAt(game, command.x, command.y, command.button);
        answerPending = true;
        return true;
    case TScriptVerb::Press:
    {
        const std::string problem = Press(game, command.text);
        if (problem.empty())
        {
            answerPending = true;
            return true;
        }
        // A live player is told and may go on. For a fixed script the first problem is kept, and
        // the main loop ends the run when it sees it.
        if (live)
            Reply("error " + std::to_string(command.line) + ": " + problem);
        else if (error.empty())
            error = "line " + std::to_string(command.line) + ": " + problem;
        return false;
    }
    // No answer is given here; Settling sends it when the wait is over.
    case TScriptVerb::Settle:
        settleStart = game.TickCount;
        settleMax = command.tick;
        return true;
    case TScriptVerb::Key:
    {
        Push(TEventKind::KeyDown, 0, 0, 0, command.key);
        // Text fields read these keys from the typed-character ring, as the window delivers them.
        if (command.key == Key::Backspace || command.key == Key::Enter || command.key == Key::Escape)
            Push(TEventKind::Character, 0, 0, 0, 0, command.key);
        TPlatformEvent release;
        release.kind = TEventKind::KeyUp;
        release.key = command.key;
        releaseNextTick.push_back(release);
        answerPending = true;
        return true;
    }
    case TScriptVerb::Type:
        PushText(command.text);
        break;
    // The path is only noted here, so a live "ok" comes before the picture is written.
    case TScriptVerb::Screenshot:
        pendingScreenshots.push_back(command.text);
        break;
    case TScriptVerb::State:
        WriteState(game, command.text);
        break;
    case TScriptVerb::Quit:
        // Goes through the queue like other input, so events queued earlier are delivered before
        // it.
        Push(TEventKind::Quit);
        break;
    }
    if (live)
        Answer(game, "ok");
    return false;
}

void TScriptPlayer::OnFrame(TGame& game)
{
    // Without a renderer the paths stay pending, and Finished stays false.
    if (pendingScreenshots.empty() || !game.Renderer())
        return;
    // The pixels are read back once and saved under each path asked for since the last frame.
    const TPixels pixels = game.Renderer()->ReadPixels();
    for (const std::string& path : pendingScreenshots)
    {
        const TStatus saved = SavePng(pixels, path);
        if (!saved && error.empty())
            error = "cannot write screenshot " + path + ": " + saved.Error();
    }
    // Cleared after a failed save too, so a path is not tried again on each frame.
    pendingScreenshots.clear();
}

// The player's own entries come first, then what the screen adds, then the button list.
void TScriptPlayer::WriteState(TGame& game, const std::string& path)
{
    TStateWriter state;
    state.Add("tick", static_cast<long long>(game.TickCount));
    state.Add("name", game.CurrentTScreen ? game.CurrentTScreen->name : std::string());
    state.AddBool("fading", game.Fading() != 0);
    state.Add("mouseX", game.Mouse->x);
    state.Add("mouseY", game.Mouse->y);
    if (game.CurrentTScreen)
        game.CurrentTScreen->DescribeState(state);
    std::vector<TButtonSpot> buttons;
    // A screen that has already written "buttons" itself keeps its own list; the listed buttons
    // are used only when that entry is missing.
    if (game.CurrentTScreen && state.Find("buttons").empty())
        game.CurrentTScreen->ListButtons(buttons);
    std::vector<std::string> items;
    for (const TButtonSpot& spot : buttons)
    {
        TStateWriter button;
        button.Add("id", spot.id);
        button.Add("caption", spot.caption);
        button.Add("x", static_cast<double>(spot.x));
        button.Add("y", static_cast<double>(spot.y));
        button.Add("w", spot.w);
        button.Add("h", spot.h);
        button.AddBool("enabled", spot.enabled);
        items.push_back(button.Json());
    }
    if (state.Find("buttons").empty())
        state.AddArray("buttons", items);
    std::string writeError;
    if (!FileSystem::WriteTextFileAtomic(path, state.Json(), writeError) && error.empty())
        error = "cannot write state " + path + ": " + writeError;
}
