#pragma once

#include "app/Script.h"
#include "platform/Events.h"

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

class TGame;

// Plays a script's input into the game's normal event path, one logic tick at a time, and takes the screenshots
// and state files it asks for. Its event source hands out scripted events before the window's own.
class TScriptPlayer : public TEventSource
{
public:
    TScriptPlayer(std::vector<TScriptCommand> commands, TEventSource* windowEvents);
    // Commands read from a stream as they arrive (blocking when none is waiting); each answered on reply with
    // "ok TICK", "timeout TICK" (settle) or "error LINE: message".
    TScriptPlayer(std::istream& live, std::ostream& reply, TEventSource* windowEvents);

    bool Poll(TPlatformEvent& event) override;
    // Runs the commands due at the start of the current tick.
    void OnTick(TGame& game);
    // Runs one command; true when the rest must wait for the next tick.
    bool RunCommand(TGame& game, const TScriptCommand& command);
    // Takes a screenshot asked for since the last frame.
    void OnFrame(TGame& game);
    bool Finished() const { return next >= commands.size() && !live && pendingScreenshots.empty(); }
    // The first failure writing a screenshot or state file, "" when none.
    const std::string& Error() const { return error; }

private:
    void Push(TEventKind kind, int x = 0, int y = 0, int button = 0, int key = 0, int character = 0);
    void PushText(const std::string& text);
    void WriteState(TGame& game, const std::string& path);
    void ToWindow(TGame& game, int designX, int designY, int& windowX, int& windowY) const;
    // Reads the next live command into commands; false at the end of the stream.
    bool ReadLive();
    // Clicks the middle of the visible button with that id; answers an error when there is none.
    std::string Press(TGame& game, const std::string& id);
    // Presses and, on the next tick, releases a mouse button at a design position.
    void ClickAt(TGame& game, int designX, int designY, int button);
    // While a settle runs: true when it is still waiting.
    bool Settling(TGame& game);
    void Reply(const std::string& line) const;
    void Answer(TGame& game, const std::string& word) const;

    std::vector<TScriptCommand> commands;
    TEventSource* windowEvents;
    std::deque<TPlatformEvent> queue;
    std::vector<TPlatformEvent> releaseNextTick;
    std::vector<std::string> pendingScreenshots;
    size_t next = 0;
    std::string error;
    std::istream* live = nullptr;
    std::ostream* reply = nullptr;
    int liveLine = 0;
    bool answerPending = false; // a live command ran and waits for its "ok"
    long long settleStart = -1; // tick a settle began; -1 when none runs
    long long settleMax = 0;
};
