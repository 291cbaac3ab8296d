#pragma once

#include "platform/AudioDevice.h"

#include <cstdint>

// The sound card through SDL audio: float stereo at the asked rate, mixed by the callback on SDL's audio
// thread. Open() fails cleanly on machines without sound; the caller then uses the silent device.
class TSdlAudioDevice : public TAudioDevice
{
public:
    TSdlAudioDevice() = default;
    TSdlAudioDevice(const TSdlAudioDevice&) = delete;
    TSdlAudioDevice& operator=(const TSdlAudioDevice&) = delete;
    ~TSdlAudioDevice() override;

    bool Open(int sampleRate, TMixCallback callback) override;
    void Close() override;
    void Lock() override;
    void Unlock() override;
    void Pump(int) override {}
    bool IsSilent() const override { return false; }
    std::string Name() const override { return name; }
    int SampleRate() const override { return rate; }
    // Why the last Open() failed.
    std::string LastError() const { return lastError; }

private:
    static void Fill(void* self, std::uint8_t* stream, int length);

    std::uint32_t device = 0;
    bool audioReady = false;
    TMixCallback mix;
    int rate = 0;
    std::string name = "SDL audio";
    std::string lastError;
};
