/*
 * Turns key and character events into state that can be polled: the event methods fill the tables
 * and the query methods read or consume them. Hits and held flags are separate, so a key pressed
 * and released between two polls still reports its hit. The free functions work on the game
 * object's tables, and the reading ones may first pull in fresh platform input.
 */
#include "framework/core/KeyTables.h"

#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"

void TKeyTables::OnKeyDown(int key)
{
    if (!Key::Valid(key))
        return;
    downFlags[static_cast<size_t>(key)] = 1;
    ++hitCounts[static_cast<size_t>(key)];
}

void TKeyTables::OnKeyUp(int key)
{
    if (Key::Valid(key))
        downFlags[static_cast<size_t>(key)] = 0;
}

void TKeyTables::OnCharacter(int character)
{
    // Neither counter is wrapped at the ring size, so their difference is the fill level. Being
    // unsigned, they stay right past overflow, because 256 divides their range.
    if (charPut - charGet >= RingSize)
        return;
    charRing[charPut % RingSize] = character;
    ++charPut;
}

int TKeyTables::KeyHit(int key)
{
    if (!Key::Valid(key) || hitCounts[static_cast<size_t>(key)] == 0)
        return 0;
    hitCounts[static_cast<size_t>(key)] = 0;
    return 1;
}

int TKeyTables::KeyDown(int key) const
{
    return Key::Valid(key) ? downFlags[static_cast<size_t>(key)] : 0;
}

int TKeyTables::GetChar()
{
    if (charGet == charPut)
        return 0;
    const int character = charRing[charGet % RingSize];
    ++charGet;
    return character;
}

int TKeyTables::AnyKeyHit() const
{
    return FirstKeyHit() >= 0 ? 1 : 0;
}

int TKeyTables::FirstKeyHit() const
{
    for (int key = 0; key < Key::Count; ++key)
        if (hitCounts[static_cast<size_t>(key)] == 1)
            return key;
    return -1;
}

void TKeyTables::FlushKeys()
{
    hitCounts.fill(0);
    // Held keys read as up from here until their next down event.
    downFlags.fill(0);
    charGet = charPut = 0;
}

void TKeyTables::ClearKey(int key)
{
    if (!Key::Valid(key))
        return;
    hitCounts[static_cast<size_t>(key)] = 0;
    downFlags[static_cast<size_t>(key)] = 0;
}

void TKeyTables::RestoreHit(int key)
{
    // Exactly 1, since FirstKeyHit skips other counts.
    if (Key::Valid(key))
        hitCounts[static_cast<size_t>(key)] = 1;
}

namespace
{
TKeyTables& Tables()
{
    if (Game->PolledInput)
        Game->PollPlatformInput();
    return Game->Keys;
}
} // namespace

int KeyHit(int key)
{
    return Tables().KeyHit(key);
}

int KeyDown(int key)
{
    return Tables().KeyDown(key);
}

int GetChar()
{
    return Tables().GetChar();
}

int AnyKeyHit()
{
    return Tables().AnyKeyHit();
}

int FirstKeyHit()
{
    return Tables().FirstKeyHit();
}

void FlushKeys()
{
    // Goes past Tables(), so clearing does not pump the platform first.
    Game->Keys.FlushKeys();
}

void ClearKey(int key)
{
    Game->Keys.ClearKey(key);
}

void FlushMouse()
{
    Game->Mouse->ClearButtons();
}
