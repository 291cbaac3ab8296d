#pragma once

#include "framework/core/Screen.h"
#include "game/play/Level.h"

#include <string>

// A designer's screen reached with "--level NAME": the level dealt onto a table background with its stock and
// discard pile, and nothing else. Escape leaves the game.
class TLevelViewScreen : public TScreen
{
public:
    TLevelViewScreen() { name = "levelview"; }

    // The level file to deal, without ".xml".
    std::string levelName;
    TLevel level;

    void Load() override;
    void Start() override;
    void Logic() override;
    void Draw() override;
    void DescribeState(TStateWriter& state) const override;

private:
    void TurnFirstCard();
};
