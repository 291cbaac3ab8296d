#pragma once

#include "platform/KeyCodes.h"

#include <array>

// The keyboard as the logic sees it: per key a hit counter and a held flag, and a ring of typed characters.
// Filled from the platform's events once per tick; widgets and screens read and consume it.
class TKeyTables
{
public:
    void OnKeyDown(int key);
    void OnKeyUp(int key);
    // A character typed into a full ring is lost.
    void OnCharacter(int character);

    // 1 once per hit: the count is consumed.
    int KeyHit(int key);
    int KeyDown(int key) const;
    // The next typed character, 0 when none.
    int GetChar();
    // 1 when some key was hit exactly once since its count was cleared; nothing is consumed.
    int AnyKeyHit() const;
    // The lowest key hit exactly once, else -1; nothing is consumed.
    int FirstKeyHit() const;
    void FlushKeys();
    void ClearKey(int key);
    // Puts a consumed hit back, for a key the framework read on a screen's behalf.
    void RestoreHit(int key);

    static constexpr int RingSize = 256;

private:
    std::array<int, Key::Count> hitCounts{};
    std::array<int, Key::Count> downFlags{};
    std::array<int, RingSize> charRing{};
    unsigned charPut = 0;
    unsigned charGet = 0;
};

// The functions widgets and screens call; they read the game object's tables (and pump the platform first while
// a blocking message box polls input directly).
int KeyHit(int key);
int KeyDown(int key);
int GetChar();
int AnyKeyHit();
int FirstKeyHit();
void FlushKeys();
void ClearKey(int key);
void FlushMouse();
