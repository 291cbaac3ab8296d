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

// Never null members; a sound card that cannot be opened later falls back to silence inside Open().
TPlatform CreatePlatform(TPlatformMode mode);
