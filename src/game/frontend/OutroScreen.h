#pragma once

#include "game/frontend/IntroScreen.h"

// The narrated slide show after the last state is complete: the cook comes home. Leads to the title screen.
class TOutroScreen : public TIntroScreen
{
public:
    TOutroScreen();
};
