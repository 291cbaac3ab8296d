#pragma once

#include <memory>

class TMixer;
class TSample;
struct TChannelVoice;

// One playing voice of the mixer, as the game holds it: cue a sample (paused), set volume, pan and rate, resume,
// pause, stop, and ask whether it still plays. Safe to call from the main thread while the sound card mixes.
class TChannel
{
public:
    TChannel(std::shared_ptr<TMixer> mixer, std::shared_ptr<TChannelVoice> voice);
    ~TChannel();

    // Starts the sample on this channel, paused; a sample already playing here is replaced.
    void Cue(std::shared_ptr<TSample> sample);
    void SetVolume(float volume); // 0..1
    float Volume() const;
    void SetPan(float pan); // -1 left .. 1 right
    void SetRate(float rate); // playback rate factor, 1 = as recorded
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const; // cued or running, not paused, not ended
    bool HasEnded() const;  // played to its end (an unlooped sample)

private:
    std::shared_ptr<TMixer> mixer;
    std::shared_ptr<TChannelVoice> voice;
};
