#pragma once

#include <functional>
#include <string>

// The sound card: asks the mixer for the next block of interleaved stereo float samples. The SDL device calls
// back on its own thread; Lock()/Unlock() guard state shared with that callback. The silent device (no sound
// card, headless runs) calls back from Pump() on the main thread, so the same mixing code runs everywhere.
class TAudioDevice
{
public:
    using TMixCallback = std::function<void(float* stereoFrames, int frameCount)>;

    virtual ~TAudioDevice() = default;
    virtual bool Open(int sampleRate, TMixCallback callback) = 0;
    virtual void Close() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Advances a device without a thread of its own by the given time; real devices ignore it.
    virtual void Pump(int milliseconds) = 0;
    virtual bool IsSilent() const = 0;
    virtual std::string Name() const = 0;
    virtual int SampleRate() const = 0;
};
