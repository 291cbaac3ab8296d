#pragma once

#include <memory>
#include <string>

class TChannel;

// A channel of the sound-effect pool with its hand-out rules.
class TGameChannel
{
public:
    static std::shared_ptr<TGameChannel> Create();
    void Kill();

    std::shared_ptr<TChannel> Channel;
    std::string name;
    int Reserved = 0;
    int PlayWhenFinished = 1;
    float OriginalVolume = 1.0f;
    // The own volume factor of the sound last played here, kept apart so balancing never loses it.
    float SoundFactor = 1.0f;
};
