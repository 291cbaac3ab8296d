#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TAudioDevice;
class TChannel;
class TSample;
class TSampleReader;

// The game's own software mixer: adds the playing voices, each with volume, pan and playback rate, into the sound
// card's stereo float blocks and limits the sum. The card calls Mix on its own thread (the silent device from
// Pump on the main thread); the game drives voices through TChannel on the main thread.

// One voice as the mixer and its TChannel share it. Every field is guarded by the mixer's lock.
struct TChannelVoice
{
    std::shared_ptr<TSample> sample;
    std::unique_ptr<TSampleReader> reader;
    double sourceRate = 0;
    // Frames read ahead from the reader, interleaved stereo.
    std::vector<float> chunk;
    int chunkFrames = 0;
    int chunkPosition = 0;
    bool sourceDone = false; // the reader has given its last frames
    // Linear interpolation runs between current and next at fraction (0..1).
    float current[2] = {0, 0};
    float next[2] = {0, 0};
    double fraction = 0;
    bool primed = false;
    bool draining = false; // next is the silence after the last frame

    float volume = 1.0f;
    float pan = 0.0f;
    float rate = 1.0f;
    bool paused = true;
    bool ended = false;
    bool owned = true;  // a TChannel still holds it
    bool active = false; // in the mixer's list of voices to mix
    std::uint64_t cueOrder = 0;
};

class TMixer : public std::enable_shared_from_this<TMixer>
{
public:
    static constexpr int DeviceRate = 44100;
    static constexpr int DefaultMaxVoices = 32;
    // Frames a voice reads ahead at a time.
    static constexpr int ChunkFrames = 256;

    static std::shared_ptr<TMixer> Create(int sampleRate = DeviceRate, int maxVoices = DefaultMaxVoices);
    ~TMixer();
    TMixer(const TMixer&) = delete;
    TMixer& operator=(const TMixer&) = delete;

    // Opens the device with this mixer as its source, after closing the one used before; false when it cannot
    // be opened (the mixer is then detached). Already attached to this device: nothing to do.
    bool Attach(TAudioDevice* device);
    // Attaches a silent device of the mixer's own, so voices still play and end without a sound card.
    void AttachSilent();
    // Closes the device; voices keep their state but no longer advance.
    void Detach();
    TAudioDevice* Device() const { return device; }
    int SampleRate() const { return sampleRate; }
    int MaxVoices() const { return maxVoices; }

    // A new channel on this mixer, with nothing cued.
    std::shared_ptr<TChannel> NewChannel();
    // Advances a device without a thread of its own, then frees voices that ended with no channel holding them.
    void Pump(int milliseconds);
    // Adds every running voice into the block and limits the sum to -1..1. Sound card thread.
    void Mix(float* stereoFrames, int frameCount);
    // Voices being mixed, running or paused.
    int ActiveVoices() const;

    // The voice operations behind TChannel. Main thread.
    void Cue(const std::shared_ptr<TChannelVoice>& voice, std::shared_ptr<TSample> sample);
    void SetVolume(TChannelVoice& voice, float volume);
    float Volume(const TChannelVoice& voice) const;
    void SetPan(TChannelVoice& voice, float pan);
    void SetRate(TChannelVoice& voice, float rate);
    void SetPaused(TChannelVoice& voice, bool paused);
    void Stop(TChannelVoice& voice);
    bool IsPlaying(const TChannelVoice& voice) const;
    bool HasEnded(const TChannelVoice& voice) const;
    // The channel is gone: a one-shot sound plays to its end, anything else stops.
    void Release(TChannelVoice& voice);

private:
    TMixer(int sampleRate, int maxVoices);

    using TGarbage = std::vector<std::shared_ptr<void>>;
    bool MakeRoom(TGarbage& garbage);
    void Deactivate(TChannelVoice& voice, TGarbage& garbage);
    void MixVoice(TChannelVoice& voice, float* stereoFrames, int frameCount) const;
    static bool Pull(TChannelVoice& voice, float frame[2]);

    mutable std::mutex lock;
    std::vector<std::shared_ptr<TChannelVoice>> voices; // the active ones, at most maxVoices
    int sampleRate;
    int maxVoices;
    std::uint64_t cueCounter = 0;
    TAudioDevice* device = nullptr;
    std::unique_ptr<TAudioDevice> silentDevice;
};
