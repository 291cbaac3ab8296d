#pragma once

#include "framework/core/Screen.h"

// Where the game goes after loading until the title screen exists: the first table background with the game's
// name over it, with the title music. Escape leaves the game.
class TWelcomeScreen : public TScreen
{
public:
    TWelcomeScreen() { name = "welcome"; }
    void Load() override;
    void Start() override;
    void Draw() override;
};
