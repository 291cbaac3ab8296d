/*
 * Passes each call to the shared mixer along with this channel's own voice, so playback state is
 * asked of the mixer and not cached here.
 */
#include "framework/core/Channel.h"

#include "framework/core/Mixer.h"
#include "framework/core/Sample.h"

// Neither pointer may be null, since the methods use them unchecked.
TChannel::TChannel(std::shared_ptr<TMixer> mixer, std::shared_ptr<TChannelVoice> voice)
    : mixer(std::move(mixer)), voice(std::move(voice))
{
}

TChannel::~TChannel()
{
    // The mixer is still alive here, because this channel shares its ownership.
    mixer->Release(*voice);
}

void TChannel::Cue(std::shared_ptr<TSample> sample)
{
    mixer->Cue(voice, std::move(sample));
}

void TChannel::SetVolume(float volume)
{
    mixer->SetVolume(*voice, volume);
}

float TChannel::Volume() const
{
    return mixer->Volume(*voice);
}

void TChannel::SetPan(float pan)
{
    mixer->SetPan(*voice, pan);
}

void TChannel::SetRate(float rate)
{
    mixer->SetRate(*voice, rate);
}

void TChannel::Pause()
{
    mixer->SetPaused(*voice, true);
}

void TChannel::Resume()
{
    mixer->SetPaused(*voice, false);
}

void TChannel::Stop()
{
    mixer->Stop(*voice);
}

bool TChannel::IsPlaying() const
{
    return mixer->IsPlaying(*voice);
}

bool TChannel::HasEnded() const
{
    return mixer->HasEnded(*voice);
}
