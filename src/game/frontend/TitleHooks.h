#pragma once

#include <functional>

class TScreen;

// Where the title screen hands over: the application fills these in once the screens they lead to exist. Each
// hook starts its own screen change; an unset hook leaves the player on the title screen.
struct TTitleHooks
{
    // Play the campaign: resume 0 opens the map, 1 goes straight back to the round the player left.
    std::function<void(int resume)> StartGame;
    // A quick-play table outside the campaign: 1 the three-peaks table, 2 a random round of a bought state, 3 the
    // five-peaks table.
    std::function<void(int miniGameMode)> StartQuickPlay;
    // The developer profile's keys: 1 shows the intro, 2 the outro.
    std::function<void()> ShowIntro;
    std::function<void()> ShowOutro;
    // The credits, returning to the given screen.
    std::function<void(TScreen& back)> ShowCredits;
};
