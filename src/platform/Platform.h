#pragma once

#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/DisplayDevice.h"

#include <memory>

// The back ends chosen once at start-up: SDL with a real window and sound card, or (headless) an off-screen
// window and a silent sound device running the same code.
struct TPlatform
{
    std::unique_ptr<TDisplayDevice> display;
    std::unique_ptr<TAudioDevice> audio;
    std::unique_ptr<TClock> clock;
};

enum class TPlatformMode
{
    Windowed,
    Headless
};

// Never null members. Windowed mode gets the SDL sound device; when its Open() fails (no sound card), the caller
// swaps in CreateSilentAudioDevice(). Headless mode gets the silent device from the start.
TPlatform CreatePlatform(TPlatformMode mode);

// A sound device that mixes on Pump() and discards the result.
std::unique_ptr<TAudioDevice> CreateSilentAudioDevice();
