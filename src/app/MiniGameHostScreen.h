#pragma once

#include "framework/core/Screen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TMiniGameScreen;

// A test bench reached with "--minigame match3|memory|pipes|burger": a table background with the four mini-game
// overlays over it, the chosen one open at the start. Points won go into a score of the bench; the hot keys Q, W,
// E and R open a game again once none is showing. The state output and the buttons are the overlay's.
class TMiniGameHostScreen : public TScreen
{
public:
    TMiniGameHostScreen();
    ~TMiniGameHostScreen() override;

    // "match3", "memory", "pipes" or "burger".
    std::string kind = "match3";
    // The egg timer's extra seconds are added when set.
    bool eggTimer = false;

    void Load() override;
    void Start() override;
    void Logic() override;
    void Draw() override;
    void DescribeState(TStateWriter& state) const override;
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    bool Settled() const override;

    // True when the name is one --minigame takes.
    static bool KnownKind(const std::string& name);

private:
    void Hook(TMiniGameScreen& overlay);
    TMiniGameScreen& Chosen() const;
    bool AnyActive() const;

    // By the names --minigame takes, in the order they are driven and drawn.
    std::vector<std::pair<std::string, std::unique_ptr<TMiniGameScreen>>> overlays;
    int score = 0;
    int opened = 0; // games opened, by the start or a hot key
    int wasActive = 0;
};
