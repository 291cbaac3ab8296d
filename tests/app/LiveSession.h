#pragma once

#include "app/LiveGame.h"

#include <gtest/gtest.h>

#include <string>

// A live game driven command by command: every command must be answered "ok TICK" (anything else is a test
// failure), and the state file is read back whole.
class TLiveSession
{
public:
    TLiveSession(const TTempFolder& folder, const std::string& options)
        : game(folder, options), statePath(folder.Root() + "state.json")
    {
    }

    // The state output now.
    std::string State()
    {
        game.Send("state " + statePath);
        return TTempFolder::Read(statePath);
    }
    // Sends a command; answers the tick of its "ok" reply, or -1.
    long long Do(const std::string& command)
    {
        const std::string reply = game.Send(command);
        if (reply.rfind("ok ", 0) != 0)
        {
            ADD_FAILURE() << command << " -> " << reply;
            return -1;
        }
        return std::stoll(reply.substr(3));
    }
    // Lets the game run on for that many ticks.
    void Wait(long long ticks) { Do("at " + std::to_string(Do("at 0") + ticks)); }
    int Quit() { return game.Quit(); }

private:
    TLiveGame game;
    std::string statePath;
};
