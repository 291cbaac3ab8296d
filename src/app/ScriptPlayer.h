#pragma once

#include "app/Script.h"
#include "platform/Events.h"

#include <deque>
#include <string>
#include <vector>

class TGame;

// Plays a script's input into the game's normal event path, one logic tick at a time, and takes the screenshots
// and state files it asks for. Its event source hands out scripted events before the window's own.
class TScriptPlayer : public TEventSource
{
public:
    TScriptPlayer(std::vector<TScriptCommand> commands, TEventSource* windowEvents);

    bool Poll(TPlatformEvent& event) override;
    // Runs the commands due at the start of the current tick.
    void OnTick(TGame& game);
    // Takes a screenshot asked for since the last frame.
    void OnFrame(TGame& game);
    bool Finished() const { return next >= commands.size() && pendingScreenshots.empty(); }
    // The first failure writing a screenshot or state file, "" when none.
    const std::string& Error() const { return error; }

private:
    void Push(TEventKind kind, int x = 0, int y = 0, int button = 0, int key = 0, int character = 0);
    void PushText(const std::string& text);
    // Presses and, on the next tick, releases a mouse button at a design position.
    void PushClick(TGame& game, int designX, int designY, int button);
    // Clicks the middle of a button the current screen lists; a missing button stops the run with an error.
    void Press(TGame& game, const std::string& buttonName);
    void WriteState(TGame& game, const std::string& path);
    void ToWindow(TGame& game, int designX, int designY, int& windowX, int& windowY) const;

    std::vector<TScriptCommand> commands;
    TEventSource* windowEvents;
    std::deque<TPlatformEvent> queue;
    std::vector<TPlatformEvent> releaseNextTick;
    std::vector<std::string> pendingScreenshots;
    size_t next = 0;
    std::string error;
};
