#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

// An input script for automated runs, one command a line, "#" comments:
//   at TICK | move X Y | click X Y [right] | press BUTTON | key NAME | type TEXT | screenshot PATH | state PATH |
//   quit
// "press" clicks the middle of the named button the current screen lists in its state.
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
    Quit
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

// Fails on the first malformed line with "line N: ..." in the message.
TResult<std::vector<TScriptCommand>> ParseScript(const std::string& text);
