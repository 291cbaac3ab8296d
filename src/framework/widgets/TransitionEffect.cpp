/*
 * Creates slide phases with their length converted to ticks, and turns a tick clock into progress.
 */
#include "framework/widgets/TransitionEffect.h"

#include "framework/core/Game.h"
#include "framework/core/Maths.h"

#include <algorithm>

std::shared_ptr<TTransitionEffect> TTransitionEffect::Create(int effectType, int lengthMs)
{
    auto effect = std::make_shared<TTransitionEffect>();
    effect->EffectType = effectType;
    effect->Length = TruncToInt(Game->CalcAnimLength(lengthMs));
    return effect;
}

float TTransitionEffect::Progress(float counter) const
{
    if (Length <= 0)
        return 1.0f;
    // With Length 50, a counter of 20 gives 0.4 and 80 is held at 1.
    return std::clamp(counter / static_cast<float>(Length), 0.0f, 1.0f);
}
