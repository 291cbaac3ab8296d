/*
 * Runs a timer through one or more phases and turns its position into ratios and frame numbers.
 * Counter falls from the phase length to 0, or rises from 0 to the length when Reverse is set.
 * Init sets the first length, AddPhase and InsertPhase add more, and Start activates it. Manage
 * then moves Counter by Delta on each call and hands over to EndAnim at the end of a phase, which
 * picks the next phase, loops, turns round or finishes.
 */
#include "framework/widgets/Animation.h"

#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/widgets/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
float SineOfDegrees(float degrees)
{
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}

// Eases in and out between 0 and 1: 0, 0.5 and 1 map to themselves, while 0.25 gives about 0.15.
float SCurve(float ratio)
{
    return 0.5f + SineOfDegrees(180.0f * (ratio - 0.5f)) / 2.0f;
}
} // namespace

std::shared_ptr<TAnimation> TAnimation::Create(int ms, int leaveActive, int reverse, int cycle, int pingPong)
{
    auto animation = std::make_shared<TAnimation>();
    animation->Init(ms, leaveActive, reverse, cycle, pingPong);
    return animation;
}

// Leaves Counter, Active and LoopTotal as they were, so Start is still needed before Manage does
// anything.
void TAnimation::Init(int ms, int leaveActive, int reverse, int cycle, int pingPong)
{
    Length[0] = Game->CalcAnimLength(ms);
    CurrentPhase = 0;
    Finished = 0;
    TotalPhases = 1;
    Direction = 1;
    LoopCount = 0;
    OriginalReverse = reverse;
    Reverse = reverse;
    LeaveActive = leaveActive;
    Cycle = cycle;
    PingPong = pingPong;
}

void TAnimation::AddPhase(int ms)
{
    if (TotalPhases >= MAX_PHASES)
        return;
    Length[TotalPhases] = Game->CalcAnimLength(ms);
    ++TotalPhases;
}

void TAnimation::InsertPhase(int ms, int index)
{
    if (TotalPhases >= MAX_PHASES)
        return;
    index = std::clamp(index, 0, TotalPhases);
    // Shifts from the end downwards so that no length is overwritten before it is copied.
    // Inserting at 1 turns {10, 20} into {10, new, 20}.
    for (int phase = TotalPhases; phase > index; --phase)
        Length[phase] = Length[phase - 1];
    Length[index] = Game->CalcAnimLength(ms);
    ++TotalPhases;
}

void TAnimation::Clear()
{
    // The lengths are set aside because the assignment below returns every member to its default.
    const std::array<float, MAX_PHASES> lengths = Length;
    *this = TAnimation();
    Length = lengths;
}

void TAnimation::Start()
{
    // EndAnim flips Reverse on each turn of a ping-pong, so the direction given to Init is put
    // back.
    if (PingPong)
        Reverse = OriginalReverse;
    if (Reverse)
        Counter = 0;
    else if (!(Counter > 0))
        Counter = PhaseLength();
    Active = 1;
    CurrentPhase = 0;
    Finished = 0;
    Direction = 1;
    LoopCount = 0;
}

void TAnimation::Reset()
{
    // With Counter at 0, Start has to refill it; otherwise a forward animation would carry on with
    // its remaining time.
    Counter = 0;
    Start();
}

// Answers 1 on the call that ends a phase, even when more phases or loops follow; Finished tells
// whether the whole animation is over.
int TAnimation::Manage()
{
    if (!Active || Finished)
        return 0;
    if (!Reverse)
    {
        Counter -= Delta();
        if (Counter <= 0)
        {
            EndAnim();
            return 1;
        }
        return 0;
    }
    Counter += Delta();
    if (Counter > PhaseLength())
    {
        EndAnim();
        return 1;
    }
    return 0;
}

int TAnimation::EndAnim()
{
    CurrentPhase += Direction ? 1 : -1;
    const bool runEnded = Direction ? CurrentPhase >= TotalPhases : CurrentPhase < 0;
    if (runEnded)
    {
        ++LoopCount;
        // A LoopTotal below 1 cycles without limit. In a ping-pong each direction counts as one
        // loop, so 2 means there and back.
        if (!Cycle || (LoopTotal >= 1 && LoopCount == LoopTotal))
        {
            Finished = 1;
            if (LeaveActive)
            {
                // Holds the final position, so the ratios keep giving end values while Finished
                // stops Manage from moving Counter.
                CurrentPhase = std::max(0, TotalPhases - 1);
                Counter = Reverse ? PhaseLength() : 0.0f;
            }
            else
            {
                Counter = 0;
                CurrentPhase = 0;
                Active = 0;
            }
            return 1;
        }
        if (PingPong)
        {
            if (Direction)
            {
                // The overshoot carries into the way back: a Counter of -3 starts the climb at 3.
                Counter = -Counter;
                Reverse = 1;
                Direction = 0;
                CurrentPhase = std::max(0, TotalPhases - 1);
            }
            else
            {
                // Mirrors the overshoot at the top: with a length of 100, a Counter of 104 becomes
                // 96.
                Counter = Length[0] - (Counter - Length[0]);
                Reverse = 0;
                Direction = 1;
                CurrentPhase = 0;
            }
            return 0;
        }
        CurrentPhase = 0;
    }
    Counter = Reverse ? 0.0f : PhaseLength();
    return 0;
}

void TAnimation::Stop()
{
    // Jumps to the last phase of the current direction, so EndAnim sees a run end and applies the
    // same loop and finish rules as a timed one.
    CurrentPhase = Direction ? std::max(0, TotalPhases - 1) : 0;
    EndAnim();
}

int TAnimation::PhaseIndex() const
{
    // Keeps the index inside Length even if the phase count is 0 or CurrentPhase is out of range.
    const int used = std::clamp(TotalPhases, 1, MAX_PHASES);
    return std::clamp(CurrentPhase, 0, used - 1);
}

float TAnimation::PhaseLength() const
{
    return Length[PhaseIndex()];
}

float TAnimation::GetRatio()
{
    const float length = PhaseLength();
    // A phase without length counts as already at its end, which also avoids dividing by zero.
    if (!(length > 0))
        return Reverse ? 1.0f : 0.0f;
    return Counter / length;
}

float TAnimation::GetRatioInv()
{
    return 1.0f - GetRatio();
}

float TAnimation::GetRatioSine()
{
    return SineOfDegrees(90.0f * GetRatio());
}

float TAnimation::GetRatioInvSine()
{
    return SineOfDegrees(90.0f * (1.0f - GetRatio()));
}

float TAnimation::GetRatioSine180()
{
    return SCurve(GetRatio());
}

float TAnimation::GetRatioInvSine180()
{
    return SCurve(GetRatioInv());
}

int TAnimation::GetAnimFrame(int frames)
{
    return FrameOfClock(Counter, static_cast<float>(TruncToInt(PhaseLength())), frames, Reverse);
}

int TAnimation::GetAnimFrameProper(int frames)
{
    const int frameNow = GetAnimFrame(frames);
    // Mirrors the frame for a reversed animation: with 8 frames, frame 2 becomes 5. The test on
    // frames avoids a negative result when there are none.
    return Reverse && frames > 0 ? frames - 1 - frameNow : frameNow;
}
