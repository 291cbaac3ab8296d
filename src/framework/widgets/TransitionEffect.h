#pragma once

#include "framework/resources/GameImage.h"

#include <memory>

// One phase of a slide (in, hold or out): how long it lasts, how the picture scrolls and zooms meanwhile, and
// whether it fades from or to black or cross-fades from the previous slide.
class TTransitionEffect
{
public:
    static constexpr int Plain = 0;
    static constexpr int FadeFromBlack = 1;
    static constexpr int FadeToBlack = 2;
    static constexpr int CrossFade = 3;

    int EffectType = Plain;
    int Length = 0;          // ticks
    float ScrollSpeedX = 0;  // pixels per tick; positive values move the picture left and up
    float ScrollSpeedY = 0;
    float ZoomSpeed = 0;     // scale added per tick
    TGameImageRef MaskImage; // drawn over the slide; slides files set none
    float MaskStartSize = 1;
    float MaskEndSize = 1;
    int MaskAndFade = 0;

    static std::shared_ptr<TTransitionEffect> Create(int effectType, int lengthMs);
    // Progress through the phase, 0 rising to 1, for a clock in ticks; a phase of no length is complete.
    float Progress(float counter) const;
};
