/*
 * Runs a small state machine that moves on once per query: a press arms the initial delay, its end
 * arms the repeat delay, and each later expiry arms that again. Release resets the state, so the
 * next press starts over. The mouse version uses the same step and passes its answer on unreduced.
 */
#include "framework/core/KeyRepeat.h"

#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"

TKeyRepeat TKeyRepeat::Create(int initialMs, int repeatMs)
{
    TKeyRepeat repeat;
    repeat.InitialDelayLength = initialMs;
    repeat.DelayLength = repeatMs;
    return repeat;
}

void TKeyRepeat::ClearDelays()
{
    InitialDelayCounter = 0;
    DelayCounter = 0;
}

int TKeyRepeat::Step(bool held)
{
    if (!held)
    {
        ClearDelays();
        LastState = 0;
        return 0;
    }
    int answer = 0;
    if (!LastState)
    {
        InitialDelayCounter = Game->CalcAnimLength(InitialDelayLength);
        answer = 1;
    }
    else if (InitialDelayCounter > 0)
    {
        InitialDelayCounter -= Delta();
        // The first repeat is reported on the step where the initial delay runs out; later steps
        // then take the repeat branch below.
        if (InitialDelayCounter <= 0)
        {
            InitialDelayCounter = 0;
            DelayCounter = TruncToInt(Game->CalcAnimLength(DelayLength));
            answer = 2;
        }
    }
    else
    {
        // The counter is a whole number, so each step drops the fraction: 5 minus 1.5 leaves 3.
        if (DelayCounter > 0)
            DelayCounter = TruncToInt(DelayCounter - Delta());
        if (DelayCounter < 1)
        {
            DelayCounter = TruncToInt(Game->CalcAnimLength(DelayLength));
            answer = 2;
        }
    }
    LastState = 1;
    return answer;
}

int TKeyRepeat::GetKey(int key)
{
    return Step(KeyDown(key) != 0) != 0 ? 1 : 0;
}

TMouseRepeat TMouseRepeat::Create(int initialMs, int repeatMs)
{
    TMouseRepeat mouse;
    mouse.repeat = TKeyRepeat::Create(initialMs, repeatMs);
    return mouse;
}

int TMouseRepeat::GetButton()
{
    return repeat.Step(Game->Mouse->GetMb() != 0);
}
