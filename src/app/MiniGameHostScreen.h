#pragma once

#include "framework/core/Screen.h"

#include <memory>
#include <string>

class TMiniGameScreen;
class TMiniMatch3;
class TMiniMatchThemUp;

// A test bench reached with "--minigame match3|memory": a table background with the two mini-game overlays over
// it, the chosen one open at the start. Points won go into a score of the bench; the hot keys Q and W open a game
// again once none is showing. The state output and the buttons are the overlay's.
class TMiniGameHostScreen : public TScreen
{
public:
    TMiniGameHostScreen();
    ~TMiniGameHostScreen() override;

    // "match3" or "memory".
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
    void Hook(TMiniGameScreen& overlay, TMiniGameScreen& other);
    TMiniGameScreen& Chosen() const;

    std::unique_ptr<TMiniMatch3> match3;
    std::unique_ptr<TMiniMatchThemUp> memory;
    int score = 0;
    int opened = 0; // games opened, by the start or a hot key
    int wasActive = 0;
};
