#pragma once

#include <memory>

// A clock that runs between two angles and keeps the sine of where it is: the pulse of a glowing sprite, the
// wobble of a particle, any effect that swings back and forth.
class TSineCounter
{
public:
    int Active = 1;
    float Counter = 0;
    float Speed = 1;
    float StartPoint = 0;
    float EndPoint = 360;
    float ratio = 0;
    int RunOnce = 0;

    static std::shared_ptr<TSineCounter> Create(float start, float end, float speed, int runOnce);
    void Init(float start, float end, float speed, int runOnce);
    // Advances by Speed x Delta; wraps at the ends, or with RunOnce stops there and goes inactive. Returns 1
    // when it ran, 0 when inactive.
    int Manage();
    void SetCounter(float value);
};
