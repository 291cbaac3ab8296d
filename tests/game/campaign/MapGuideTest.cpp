#include "game/campaign/MapGuide.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MapGuide, GreetsANewPlayerAndThePlayerWhoHasJustCompletedTheFirstState)
{
    struct Case
    {
        int unlocked, complete;
        bool canUnlockNext;
        int sequence;
    };
    const std::vector<Case> cases = {
        {0, 0, true, 1},  {0, 0, false, 1}, // no state unlocked yet
        {1, 1, true, 2},                    // the first state done, the next affordable
        {1, 1, false, 0},                   // ... but too few stars for it
        {1, 0, true, 0},  {2, 1, true, 0},  {2, 2, true, 0}, {5, 1, true, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(TMapGuide::SequenceFor(test.unlocked, test.complete, test.canUnlockNext), test.sequence)
            << test.unlocked << " unlocked, " << test.complete << " complete, can unlock " << test.canUnlockNext;
}
