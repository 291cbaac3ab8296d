#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

// An input script for automated runs, one command a line, "#" comments:
//   at TICK | move X Y | click X Y [right] | key NAME | type TEXT | screenshot PATH | state PATH | quit
//   press ID (clicks the centre of the visible button with that id) | settle MAX (ticks until the screen has
//   settled, at most MAX ticks)
// Coordinates are design coordinates.

enum class TScriptVerb
{
    At,
    Move,
    Click,
    Press,
    Key,
    Type,
    Screenshot,
    State,
    Quit,
    Settle
};

struct TScriptCommand
{
    TScriptVerb verb = TScriptVerb::Quit;
    int line = 0;
    long long tick = 0;
    int x = 0;
    int y = 0;
    int button = 1;
    int key = 0;
    std::string text;
};

// One line: false for a blank or comment line; a malformed line sets error.
bool ParseScriptLine(const std::string& line, int number, TScriptCommand& command, std::string& error);
// Fails on the first malformed line with "line N: ..." in the message.
TResult<std::vector<TScriptCommand>> ParseScript(const std::string& text);
