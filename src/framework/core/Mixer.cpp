/*
 * Mixes a limited number of voices into the device's stereo buffer, resampling each to the mixer's
 * rate. The device calls Mix, possibly on its own thread, so voice state is guarded by one mutex;
 * Deactivate, MakeRoom, Pull and MixVoice expect it to be held already. Cue lists a voice as
 * paused, Mix marks it ended when its source runs out, and a later Pump or Cue removes it. Objects
 * to be freed go into a garbage list declared before the lock guard, so they are destroyed after
 * the lock is released.
 */
#include "framework/core/Mixer.h"

#include "framework/core/Channel.h"
#include "framework/core/Sample.h"
#include "platform/AudioDevice.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below the knee the sum passes unchanged; above it, it bends smoothly towards full scale and never passes it.
constexpr float LimiterKnee = 0.8f;
// SetRate holds rates within these bounds: the lower one keeps a voice moving towards its end, the
// upper one limits how many source frames one output frame can pull.
constexpr float MinRate = 1.0f / 64.0f;
constexpr float MaxRate = 64.0f;

float SoftLimit(float value)
{
    const float magnitude = std::fabs(value);
    // The negated test also catches NaN, which becomes silence.
    if (!(magnitude > LimiterKnee))
        return std::isnan(value) ? 0.0f : value;
    // A sum of 1.2 gives over = 2 and comes out at about 0.993.
    const float over = (magnitude - LimiterKnee) / (1.0f - LimiterKnee);
    return std::copysign(LimiterKnee + (1.0f - LimiterKnee) * std::tanh(over), value);
}
} // namespace

TMixer::TMixer(int sampleRate, int maxVoices) : sampleRate(std::max(sampleRate, 1)), maxVoices(std::max(maxVoices, 1))
{
    voices.reserve(static_cast<std::size_t>(this->maxVoices));
}

std::shared_ptr<TMixer> TMixer::Create(int sampleRate, int maxVoices)
{
    return std::shared_ptr<TMixer>(new TMixer(sampleRate, maxVoices));
}

TMixer::~TMixer()
{
    Detach();
}

bool TMixer::Attach(TAudioDevice* target)
{
    if (target != nullptr && target == device)
        return true;
    Detach();
    if (target == nullptr)
        return false;
    // The device stops calling back in Close(), which Detach() and the destructor run before the mixer goes.
    if (!target->Open(sampleRate, [this](float* stereoFrames, int frameCount) { Mix(stereoFrames, frameCount); }))
        return false;
    // Set after a successful Open, so a failed one leaves the mixer detached.
    device = target;
    return true;
}

void TMixer::AttachSilent()
{
    if (silentDevice && device == silentDevice.get())
        return;
    Detach();
    if (!silentDevice)
        silentDevice = CreateSilentAudioDevice();
    Attach(silentDevice.get());
}

void TMixer::Detach()
{
    if (device == nullptr)
        return;
    // Closed without holding the lock: Mix takes it on the device's callback, and Close may have
    // to wait for that callback.
    device->Close();
    device = nullptr;
}

std::shared_ptr<TChannel> TMixer::NewChannel()
{
    auto voice = std::make_shared<TChannelVoice>();
    voice->chunk.resize(static_cast<std::size_t>(ChunkFrames) * 2);
    return std::make_shared<TChannel>(shared_from_this(), std::move(voice));
}

void TMixer::Pump(int milliseconds)
{
    // Also outside the lock, since the device may call Mix from here and one thread cannot lock
    // this mutex twice.
    if (device != nullptr)
        device->Pump(milliseconds);
    TGarbage garbage;
    std::lock_guard<std::mutex> guard(lock);
    MakeRoom(garbage);
}

int TMixer::ActiveVoices() const
{
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(voices.size());
}

void TMixer::Mix(float* stereoFrames, int frameCount)
{
    std::lock_guard<std::mutex> guard(lock);
    // Voices are added to what the buffer already holds; it is not cleared here.
    for (const auto& voice : voices)
        if (!voice->paused && !voice->ended)
            MixVoice(*voice, stereoFrames, frameCount);
    for (int i = 0; i < frameCount * 2; ++i)
        stereoFrames[i] = SoftLimit(stereoFrames[i]);
}

bool TMixer::Pull(TChannelVoice& voice, float frame[2])
{
    if (voice.chunkPosition >= voice.chunkFrames)
    {
        if (voice.sourceDone)
            return false;
        voice.chunkFrames = voice.reader->Read(voice.chunk.data(), ChunkFrames);
        voice.chunkPosition = 0;
        // A short read marks the end of the source, but the frames it brought are still played. A
        // source that fills its last chunk exactly ends on the next read, which brings none.
        voice.sourceDone = voice.chunkFrames < ChunkFrames;
        if (voice.chunkFrames <= 0)
            return false;
    }
    frame[0] = voice.chunk[2 * voice.chunkPosition];
    frame[1] = voice.chunk[2 * voice.chunkPosition + 1];
    ++voice.chunkPosition;
    return true;
}

void TMixer::MixVoice(TChannelVoice& voice, float* stereoFrames, int frameCount) const
{
    // Output is interpolated between two neighbouring source frames, so both must be filled before
    // the first sample.
    if (!voice.primed)
    {
        if (!Pull(voice, voice.current))
        {
            voice.ended = true;
            return;
        }
        if (!Pull(voice, voice.next))
        {
            voice.next[0] = voice.next[1] = 0.0f;
            voice.draining = true;
        }
        voice.primed = true;
    }
    // Pan turns the far side down and leaves the near side at full volume.
    const float leftGain = voice.volume * std::min(1.0f, 1.0f - voice.pan);
    const float rightGain = voice.volume * std::min(1.0f, 1.0f + voice.pan);
    // Source frames per output frame: 22050 Hz at rate 1 into 44100 Hz gives 0.5, so each source
    // frame spans two output frames.
    const double step = static_cast<double>(voice.rate) * voice.sourceRate / sampleRate;
    for (int i = 0; i < frameCount; ++i)
    {
        const auto fraction = static_cast<float>(voice.fraction);
        stereoFrames[2 * i] += (voice.current[0] + (voice.next[0] - voice.current[0]) * fraction) * leftGain;
        stereoFrames[2 * i + 1] += (voice.current[1] + (voice.next[1] - voice.current[1]) * fraction) * rightGain;
        voice.fraction += step;
        while (voice.fraction >= 1.0)
        {
            voice.fraction -= 1.0;
            // The last real frame has now faded into the silent one after it, which avoids a jump
            // at the end.
            if (voice.draining)
            {
                voice.ended = true;
                return;
            }
            voice.current[0] = voice.next[0];
            voice.current[1] = voice.next[1];
            if (!Pull(voice, voice.next))
            {
                voice.next[0] = voice.next[1] = 0.0f;
                voice.draining = true;
            }
        }
    }
}

void TMixer::Deactivate(TChannelVoice& voice, TGarbage& garbage)
{
    if (voice.active)
    {
        const auto found = std::find_if(voices.begin(), voices.end(),
                                        [&voice](const auto& held) { return held.get() == &voice; });
        if (found != voices.end())
        {
            // The list may hold the last reference to a released voice; the garbage keeps it alive
            // while the lines below still use it.
            garbage.push_back(*found);
            voices.erase(found);
        }
        voice.active = false;
    }
    // Freed after the lock is let go, so the sound card never waits on a large free.
    if (voice.reader)
        garbage.push_back(std::shared_ptr<TSampleReader>(std::move(voice.reader)));
    if (voice.sample)
        garbage.push_back(std::move(voice.sample));
}

bool TMixer::MakeRoom(TGarbage& garbage)
{
    // Collected first, because Deactivate erases from the list that is being walked.
    std::vector<TChannelVoice*> finished;
    for (const auto& voice : voices)
        if (voice->ended)
            finished.push_back(voice.get());
    for (TChannelVoice* voice : finished)
        Deactivate(*voice, garbage);
    if (static_cast<int>(voices.size()) < maxVoices)
        return true;
    // Full: the one-shot sound without a channel that started first makes way.
    TChannelVoice* oldest = nullptr;
    for (const auto& voice : voices)
        if (!voice->owned && (oldest == nullptr || voice->cueOrder < oldest->cueOrder))
            oldest = voice.get();
    if (oldest == nullptr)
        return false;
    Deactivate(*oldest, garbage);
    return true;
}

void TMixer::Cue(const std::shared_ptr<TChannelVoice>& voice, std::shared_ptr<TSample> sample)
{
    // Opened before the lock is taken, so Mix does not wait for it.
    std::unique_ptr<TSampleReader> reader = sample ? sample->OpenReader() : nullptr;
    TGarbage garbage;
    std::lock_guard<std::mutex> guard(lock);
    // Gives up the voice's own place first, so cueing it again does not need a second one. Volume,
    // pan and rate are left as they were.
    Deactivate(*voice, garbage);
    voice->chunkFrames = 0;
    voice->chunkPosition = 0;
    voice->sourceDone = false;
    voice->fraction = 0;
    voice->primed = false;
    voice->draining = false;
    voice->paused = true;
    // A sample that cannot be played, for want of a decoder or of a free voice, counts as played.
    voice->ended = sample != nullptr;
    if (!reader || !MakeRoom(garbage))
    {
        if (reader)
            garbage.push_back(std::shared_ptr<TSampleReader>(std::move(reader)));
        if (sample)
            garbage.push_back(std::move(sample));
        return;
    }
    voice->ended = false;
    voice->sourceRate = sample->Rate();
    voice->sample = std::move(sample);
    voice->reader = std::move(reader);
    voice->cueOrder = ++cueCounter;
    voice->active = true;
    // The list shares ownership, so a one-shot can play on after its channel is gone.
    voices.push_back(voice);
}

void TMixer::SetVolume(TChannelVoice& voice, float volume)
{
    std::lock_guard<std::mutex> guard(lock);
    // clamp would pass NaN through, and one such voice would silence the whole mix in SoftLimit.
    voice.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float TMixer::Volume(const TChannelVoice& voice) const
{
    std::lock_guard<std::mutex> guard(lock);
    return voice.volume;
}

void TMixer::SetPan(TChannelVoice& voice, float pan)
{
    std::lock_guard<std::mutex> guard(lock);
    voice.pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

void TMixer::SetRate(TChannelVoice& voice, float rate)
{
    std::lock_guard<std::mutex> guard(lock);
    voice.rate = std::isnan(rate) ? 1.0f : std::clamp(rate, MinRate, MaxRate);
}

void TMixer::SetPaused(TChannelVoice& voice, bool paused)
{
    std::lock_guard<std::mutex> guard(lock);
    voice.paused = paused;
}

void TMixer::Stop(TChannelVoice& voice)
{
    TGarbage garbage;
    std::lock_guard<std::mutex> guard(lock);
    Deactivate(voice, garbage);
    voice.paused = true;
    // Cleared so that HasEnded tells a sound that ran out from one that was stopped.
    voice.ended = false;
}

bool TMixer::IsPlaying(const TChannelVoice& voice) const
{
    std::lock_guard<std::mutex> guard(lock);
    return voice.active && !voice.paused && !voice.ended;
}

bool TMixer::HasEnded(const TChannelVoice& voice) const
{
    std::lock_guard<std::mutex> guard(lock);
    return voice.ended;
}

void TMixer::Release(TChannelVoice& voice)
{
    TGarbage garbage;
    std::lock_guard<std::mutex> guard(lock);
    voice.owned = false;
    // A paused or looped voice would not finish by itself once its channel is gone, so it goes
    // now. A playing one-shot runs on and may be displaced by MakeRoom.
    if (voice.paused || voice.ended || !voice.sample || voice.sample->Looped())
        Deactivate(voice, garbage);
}
