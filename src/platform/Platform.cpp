#include "platform/Platform.h"

#include "platform/SdlAudioDevice.h"
#include "platform/SdlDisplayDevice.h"
#include "platform/SilentAudioDevice.h"

TPlatform CreatePlatform(TPlatformMode mode)
{
    TPlatform platform;
    const bool headless = mode == TPlatformMode::Headless;
    platform.display = std::make_unique<TSdlDisplayDevice>(headless ? TDisplayKind::Headless : TDisplayKind::Windowed);
    if (headless)
        platform.audio = CreateSilentAudioDevice();
    else
        platform.audio = std::make_unique<TSdlAudioDevice>();
    platform.clock = std::make_unique<TSystemClock>();
    return platform;
}

std::unique_ptr<TAudioDevice> CreateSilentAudioDevice() { return std::make_unique<TSilentAudioDevice>(); }
