#pragma once

#include "platform/AudioDevice.h"

#include <cstdint>
#include <vector>

// Stands in for the sound card in headless runs and on machines without one: the mixer still runs, from
// Pump() on the main thread, at the pace of the game's clock, and what it mixes is thrown away.
class TSilentAudioDevice : public TAudioDevice
{
public:
    bool Open(int sampleRate, TMixCallback callback) override;
    void Close() override;
    void Lock() override {}
    void Unlock() override {}
    // Mixes the frames that the given time covers at the device's rate, in blocks of at most BlockFrames.
    void Pump(int milliseconds) override;
    bool IsSilent() const override { return true; }
    std::string Name() const override { return "silent"; }
    int SampleRate() const override { return rate; }

    static constexpr int BlockFrames = 1024;

private:
    TMixCallback mix;
    int rate = 0;
    std::int64_t leftoverMillisecondFrames = 0; // frames × 1000 not yet mixed, so no time is lost to rounding
    std::vector<float> block;
};
