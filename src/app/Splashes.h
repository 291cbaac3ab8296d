#pragma once

class TGame;

// The start-up pictures: one for each "portal" entry of data/splash/, then the studio's own, each faded in, held
// and faded out on black. A key or a click moves on at once. Shown only while screen fades are on.
void ShowSplashes(TGame& game);
