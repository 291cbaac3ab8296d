#pragma once

#include <cstdint>
#include <string>

// A labelled counter with its maximum, shown as one line of the debug overlay.
class TTrackingVar
{
public:
    virtual ~TTrackingVar() = default;
    virtual void Init();
    virtual std::string GetDisplay() const;

    int Current = 0;
    int maximum = 0;
    int displayLimit = 999;
    int displayLimitChars = 3;
    std::string Label;

protected:
    static std::string Pad(int value, int width);
};

// Measures a duration in milliseconds: Start, then Calc.
class TDebugVar : public TTrackingVar
{
public:
    void Start(std::int64_t now) { Current = static_cast<int>(now); }
    void Calc(std::int64_t now);
};

// Frames per second, recounted about once a second, with the lowest rate seen.
class TFPSCounter : public TTrackingVar
{
public:
    void Init(std::int64_t now);
    void Calc(std::int64_t now);
    std::string GetDisplay() const override;

    int counter = 0;
    std::int64_t time = 0;
    int framerate = 0;
    int minimum = 999;
};
