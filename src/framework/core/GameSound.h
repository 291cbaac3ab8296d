#pragma once

#include <memory>
#include <string>

class TChannel;
class TSample;

// A named sound effect of the SoundBank with its own playback rate and volume factor. Game code plays it through
// the channel pool (Game->Channels->PlayGameSound), so the volume settings apply.
class TGameSound
{
public:
    // A new sound loaded from path; a file that cannot be loaded is fatal.
    static std::shared_ptr<TGameSound> Create(const std::string& path, int flags);
    // A new sound named after path that plays a sample loaded before (the same file listed under a second name).
    static std::shared_ptr<TGameSound> Create(const std::string& path, std::shared_ptr<TSample> sample);
    // name = the upper-cased file name without folder and extension.
    void Load(const std::string& path, int flags);
    void PlayInChannel(std::shared_ptr<TChannel>& channel, float pan);
    // The same with a volume factor in place of the sound's own.
    void PlayInChannel(std::shared_ptr<TChannel>& channel, float pan, float volumeFactor);

    std::string name;
    std::shared_ptr<TSample> sound;
    float pitch = 1.0f;
    float volume = 1.0f;
};
