#pragma once

#include "framework/core/Screen.h"

#include <vector>

class TStateWriter;

// An overlay the play screen opens over its table and drives while it is open: the in-game menu. The play room
// knows only this face of it, so the app can hand the screen one made by the front end.
class TPlayOverlay
{
public:
    virtual ~TPlayOverlay() = default;

    // Loads its menu for the round; miniGameMode above 0 is a quick-play table.
    virtual void Load(int miniGameMode) = 0;
    virtual void Kill() = 0;
    // Opens the overlay; flag set plays its opening sound.
    virtual void Show(int flag) = 0;
    // True from Show until the overlay has faded out again; the table waits meanwhile.
    virtual bool IsActive() const = 0;
    // True when no fade runs (for a script's settle).
    virtual bool Settled() const = 0;
    virtual void Logic() = 0;
    virtual void Draw() = 0;
    virtual void ListButtons(std::vector<TButtonSpot>& buttons) const = 0;
    virtual void DescribeState(TStateWriter& state) const = 0;
};
