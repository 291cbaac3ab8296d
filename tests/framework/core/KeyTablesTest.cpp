/*
 * Feeds key and character events into TKeyTables by hand and reads them back, then polls
 * TKeyRepeat tick by tick over a held key. Reading a hit or a character uses it up, so the order
 * of the checks matters.
 */
#include "framework/core/Game.h"
#include "framework/core/KeyRepeat.h"
#include "framework/core/KeyTables.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

TEST(KeyTables, AHitIsConsumedOnceAndCountsAboveOneAreNotAnyKey)
{
    TKeyTables keys;
    keys.OnKeyDown(Key::Space);
    keys.OnKeyDown(Key::Space);
    EXPECT_EQ(keys.AnyKeyHit(), 0) << "a key hit twice is not 'exactly once'";
    EXPECT_EQ(keys.FirstKeyHit(), -1);
    // One read clears the whole count: two presses answer 1 here and leave nothing for the next
    // call.
    EXPECT_EQ(keys.KeyHit(Key::Space), 1);
    EXPECT_EQ(keys.KeyHit(Key::Space), 0);
    EXPECT_EQ(keys.KeyDown(Key::Space), 1);
    keys.OnKeyUp(Key::Space);
    EXPECT_EQ(keys.KeyDown(Key::Space), 0);
    keys.OnKeyDown('Z');
    keys.OnKeyDown('B');
    // The lowest code wins, not the earliest press: 'B' is 66 and 'Z' is 90.
    EXPECT_EQ(keys.FirstKeyHit(), 'B');
}

TEST(KeyTables, CodesOutsideTheTableAreIgnored)
{
    TKeyTables keys;
    // The table covers 0 to 255, so -1 and 256 are its nearest misses on each side.
    for (int code : {-1, 256, 1073741903, -2147483647})
    {
        keys.OnKeyDown(code);
        keys.OnKeyUp(code);
        EXPECT_EQ(keys.KeyHit(code), 0);
        EXPECT_EQ(keys.KeyDown(code), 0);
        keys.ClearKey(code);
    }
    EXPECT_EQ(keys.AnyKeyHit(), 0);
}

TEST(KeyTables, TheCharacterRingDropsThe257thAndReadsInOrder)
{
    TKeyTables keys;
    for (int i = 0; i < 257; ++i)
        keys.OnCharacter(1000 + i);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(keys.GetChar(), 1000 + i);
    // 0 means that no character is waiting. The ring must take new ones again after it has been
    // full and emptied.
    EXPECT_EQ(keys.GetChar(), 0);
    keys.OnCharacter('a');
    EXPECT_EQ(keys.GetChar(), 'a');
    keys.OnCharacter('b');
    keys.FlushKeys();
    EXPECT_EQ(keys.GetChar(), 0);
}

TEST(KeyRepeat, HeldKeyRepeatsAfterTheInitialDelay)
{
    TTestGame world;
    world.game.FixedRateLogic->SetDelta(1.0f);
    // Create is handed no game, so the repeat has to reach the keys and the step factor through
    // shared state; the world must exist first. With a step of 1.0, each GetKey call counts as one
    // tick.
    TKeyRepeat repeat = TKeyRepeat::Create(400, 100);
    world.game.Keys.OnKeyDown(Key::Right);
    std::vector<int> firingTicks;
    for (int tick = 0; tick < 141; ++tick)
        if (repeat.GetKey(Key::Right))
            firingTicks.push_back(tick);
    // 400 ms is 80 ticks, 100 ms is 20.
    EXPECT_EQ(firingTicks, (std::vector<int>{0, 80, 100, 120, 140}));
    world.game.Keys.OnKeyUp(Key::Right);
    EXPECT_EQ(repeat.GetKey(Key::Right), 0);
    world.game.Keys.OnKeyDown(Key::Right);
    EXPECT_EQ(repeat.GetKey(Key::Right), 1) << "a new press fires at once";
}
