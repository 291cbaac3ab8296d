#pragma once

// The charges of the three tools a player carries between rounds (cleaver, pepper grinder, wooden spoon), in rows
// of their grey cover picture. The round's rules charge and empty them; the game screen draws the slots.

enum class TChargedTool
{
    Cleaver = 0,
    Grinder = 1,
    Spoon = 2
};

struct TToolCharges
{
    int owned[3] = {0, 0, 0};
    int amount[3] = {0, 0, 0}; // uncharged rows, 0 = ready
    int greyHeight[3] = {64, 64, 64};

    float Charge(int tool) const; // 0..1
    bool Ready(int tool) const { return owned[tool] != 0 && amount[tool] == 0; }

    // An isolated card was played: every owned tool not yet full gains a sixth of its height (a quarter with
    // the blender).
    void ChargeAll(bool blender);
    void Empty(int tool) { amount[tool] = greyHeight[tool]; }
};
