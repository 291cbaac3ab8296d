#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace
{
// About 23 ms at 44.1 kHz: short enough for clicks to feel immediate, long enough not to starve.
constexpr Uint16 BufferFrames = 1024;
} // namespace

TSdlAudioDevice::~TSdlAudioDevice() { Close(); }

bool TSdlAudioDevice::Open(int sampleRate, TMixCallback callback)
{
    Close();
    if (sampleRate <= 0 || !callback)
    {
        lastError = "cannot open sound at " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        lastError = std::string("cannot start the sound system: ") + SDL_GetError();
        return false;
    }
    audioReady = true;
    mix = std::move(callback);

    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    wanted.callback = [](void* self, Uint8* stream, int length) { Fill(self, stream, length); };
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the card wants, so the mixer always sees this format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
    {
        lastError = std::string("cannot open the sound device: ") + SDL_GetError();
        Close();
        return false;
    }
    rate = sampleRate;
    const char* driver = SDL_GetCurrentAudioDriver();
    name = driver != nullptr ? std::string("SDL ") + driver : "SDL audio";
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void TSdlAudioDevice::Close()
{
    if (device != 0)
    {
        SDL_CloseAudioDevice(device); // waits for a running callback to finish
        device = 0;
    }
    if (audioReady)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioReady = false;
    }
    mix = nullptr;
    rate = 0;
}

void TSdlAudioDevice::Lock()
{
    if (device != 0)
        SDL_LockAudioDevice(device);
}

void TSdlAudioDevice::Unlock()
{
    if (device != 0)
        SDL_UnlockAudioDevice(device);
}

void TSdlAudioDevice::Fill(void* self, std::uint8_t* stream, int length)
{
    auto& owner = *static_cast<TSdlAudioDevice*>(self);
    // The mixer adds into the block, so it starts as silence.
    std::memset(stream, 0, static_cast<size_t>(length));
    if (owner.mix)
        owner.mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}
