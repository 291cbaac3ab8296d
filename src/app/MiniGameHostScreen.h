#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"

#include <memory>
#include <string>

class TMiniGameScreen;

// A designer's and tests' screen reached with "--minigame NAME": one mini-game overlay opened at once over a bare
// table, as the play screen would show it, with the points it pays kept here. Escape leaves the game.
class TMiniGameHostScreen : public TScreen
{
public:
    TMiniGameHostScreen();
    ~TMiniGameHostScreen() override;

    // The mini-game to open: "pipes", "burger", "match3" or "memory".
    std::string gameName;

    void Load() override;
    void Start() override;
    void Logic() override;
    void Draw() override;
    void Kill() override;
    void DescribeState(TStateWriter& state) const override;
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    bool Settled() const override;

private:
    std::unique_ptr<TMiniGameScreen> overlay;
    TGameImageRef background;
    int pointsWon = 0;
};
