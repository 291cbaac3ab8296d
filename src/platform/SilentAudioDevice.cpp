/*
 * Turns elapsed milliseconds into calls of the mix callback, which do nothing before a successful
 * Open() or after Close().
 */
#include "platform/SilentAudioDevice.h"

#include <algorithm>

bool TSilentAudioDevice::Open(int sampleRate, TMixCallback callback)
{
    if (sampleRate <= 0 || !callback)
        return false;
    mix = std::move(callback);
    rate = sampleRate;
    leftoverMillisecondFrames = 0;
    block.assign(static_cast<size_t>(BlockFrames) * 2, 0.0f);
    return true;
}

void TSilentAudioDevice::Close()
{
    mix = nullptr;
    rate = 0;
    leftoverMillisecondFrames = 0;
}

void TSilentAudioDevice::Pump(int milliseconds)
{
    if (!mix || milliseconds <= 0)
        return;
    // Counted in thousandths of a frame: at 22050 Hz, 1 ms adds 22050, which gives 22 frames and
    // carries 50 over.
    leftoverMillisecondFrames += static_cast<std::int64_t>(milliseconds) * rate;
    std::int64_t frames = leftoverMillisecondFrames / 1000;
    leftoverMillisecondFrames %= 1000;
    while (frames > 0)
    {
        const int count = static_cast<int>(std::min<std::int64_t>(frames, BlockFrames));
        // Two floats a frame; without clearing, the callback would find the previous block's mix
        // here.
        std::fill(block.begin(), block.begin() + count * 2, 0.0f);
        mix(block.data(), count);
        frames -= count;
    }
}
