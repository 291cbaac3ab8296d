#pragma once

#include <array>
#include <memory>

// A timeline of phases with ratio queries: dialogs, screens and effects start it, call Manage each tick and read
// Finished, Active and the ratios to place what they draw.
class TAnimation
{
public:
    static constexpr int MAX_PHASES = 50;

    int Active = 0;
    int LoopTotal = 0;       // runs after which a cycling timeline finishes; below 1 = endless
    float Counter = 0;       // clock of the current phase, in ticks
    int CurrentPhase = 0;
    int Finished = 0;
    int TotalPhases = 1;
    int Cycle = 0;           // start again after the last phase
    int Direction = 1;       // 1: phases run forwards; 0: backwards (ping-pong return)
    std::array<float, MAX_PHASES> Length{}; // ticks of each phase
    int LeaveActive = 0;     // on finishing, stay active and hold the end state
    int PingPong = 0;
    int Reverse = 0;         // 0: the clock counts down from the phase length to 0; 1: up from 0
    int OriginalReverse = 0;
    int LoopCount = 0;       // runs completed since Start

    // Appends a phase; a timeline that already has MAX_PHASES phases is left as it is.
    void AddPhase(int ms);
    static std::shared_ptr<TAnimation> Create(int ms, int leaveActive, int reverse, int cycle, int pingPong);
    // Every field but the phase lengths back to its default.
    void Clear();
    // End of a phase; returns 1 when the timeline finished.
    int EndAnim();
    int GetAnimFrame(int frames);
    // As GetAnimFrame, counted from the other end when the clock runs up.
    int GetAnimFrameProper(int frames);
    // Clock / phase length. A phase of no length counts as complete: 0 counting down, 1 counting up.
    float GetRatio();
    float GetRatioSine();
    float GetRatioSine180();
    float GetRatioInv();
    float GetRatioInvSine();
    float GetRatioInvSine180();
    // Sets up one phase of ms; the timeline is not started.
    void Init(int ms, int leaveActive, int reverse, int cycle, int pingPong);
    // Inserts a phase before index (clamped to the phases in use); ignored when the timeline is full.
    void InsertPhase(int ms, int index);
    // Per tick while Active; returns 1 when a phase ended this tick. A finished, held timeline stays put.
    int Manage();
    void Reset();
    void Start();
    // Jumps to the last phase (first when running backwards) and ends it.
    void Stop();

private:
    int PhaseIndex() const;
    float PhaseLength() const;
};
