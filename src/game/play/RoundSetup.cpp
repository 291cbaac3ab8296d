/*
 * Maps a state to its star target: 15 gives 1, 16 gives 2, 32 gives 3.
 */
#include "game/play/RoundSetup.h"

int TRoundSetup::StarsNeededFor(int state)
{
    if (state < 16)
        return 1;
    if (state < 32)
        return 2;
    return 3;
}
