// The audio operations of the application object: music with its fades, sound effects through the channel pool,
// speech, the on/off switches and volumes, and the choice of sound device.
#include "framework/core/Game.h"

#include "framework/core/Channel.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/GameFade.h"
#include "framework/core/GameSound.h"
#include "framework/core/Mixer.h"
#include "framework/core/Sample.h"
#include "framework/core/XmlDocument.h"

#include <algorithm>
#include <array>

namespace
{
// Matched by exact spelling, capitals included. Any other name sends ChangeSoundDriver to the
// silent device.
constexpr std::array<const char*, 3> KnownSoundDrivers = {"FreeAudio", "DirectSound", "OpenAL Generic Software"};

// Turns a 0 to 100 setting into the 0 to 1 factor that channels take, so 75 gives 0.75.
float Fraction(int volume)
{
    return static_cast<float>(volume) / 100.0f;
}

// (L - counter) / L, with a zero length counting as finished.
float FadeProgress(float length, float counter)
{
    return length > 0 ? (length - counter) / length : 1.0f;
}

// Stops at exactly zero: 0.25 less a Delta of 1 gives 0, not -0.75. The fade steps test for a
// counter above zero, and FadeProgress would pass 1 with a negative one.
void CountDown(float& counter)
{
    counter = std::max(0.0f, counter - Delta());
}

// An empty name and "none" in any mix of capitals both mean that there is no file to load.
bool IsNoTrack(const std::string& name)
{
    return name.empty() || ToLowerAscii(name) == "none";
}

// Track names may leave out the extension; the music folder holds OGG files.
std::string MusicFile(const std::string& folder, const std::string& name)
{
    const std::size_t nameStart = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    // A dot counts only after the last slash. "v1.2/theme" has its dot in the folder part and so
    // still gets ".ogg", while "v1/theme.ogg" is left alone.
    const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    return folder + name + (hasExtension ? "" : ".ogg");
}
} // namespace

// ---- device and channels ----

int TGame::ClampVolume(int volume)
{
    return std::clamp(volume, 0, 100);
}

bool TGame::IsKnownSoundDriver(const std::string& name)
{
    return std::find(KnownSoundDrivers.begin(), KnownSoundDrivers.end(), name) != KnownSoundDrivers.end();
}

// Creates the mixer on first use, so a channel can be asked for before ChangeSoundDriver has run.
std::shared_ptr<TChannel> TGame::NewChannel()
{
    if (!Mixer)
        Mixer = TMixer::Create();
    return Mixer->NewChannel();
}

void TGame::ChangeSoundDriver(const std::string& name, int updateSettings)
{
    if (!Mixer)
        Mixer = TMixer::Create();
    // Every known name opens our one mixer on the platform's device. When that fails (no sound card, or a name
    // we do not know) the mixer runs on a silent device, so sounds still start and end as in a normal run, and
    // the settings say "None" so that the next start tries again with "FreeAudio".
    const bool opened = IsKnownSoundDriver(name) && Mixer->Attach(Audio);
    if (!opened)
        Mixer->AttachSilent();
    SoundDriver = opened ? name : "None";
    IniUpdate(updateSettings);
    // The timer is given the current time only after the device change and the settings write,
    // which can both be slow.
    FixedRateLogic->Init(Millisecs());
}

void TGame::PumpAudio(int milliseconds)
{
    if (Mixer)
        Mixer->Pump(milliseconds);
}

void TGame::CloseAudio()
{
    if (Mixer)
        Mixer->Detach();
}

void TGame::ChannelsCreate(int count)
{
    Channels = TChannelArray::Create(count);
    Channels->MaxVol = static_cast<float>(count);
}

void TGame::ChannelsKill()
{
    if (Channels)
        Channels->Kill();
    Channels.reset();
}

// Fresh channels take the place of the stopped ones, so the next MusicPlay or SpeechPlay has
// something to cue on. The effect pool and the escape channel are not touched.
void TGame::StopChannels()
{
    if (MusicChannel)
        MusicChannel->Stop();
    if (SpeechChannel)
        SpeechChannel->Stop();
    MusicChannel = NewChannel();
    SpeechChannel = NewChannel();
}

// ---- music ----

void TGame::MusicLoad(const std::string& name, int looped)
{
    // With music off only the name and loop flag are kept. MusicRestart then makes MusicOn call
    // this again and load the file.
    if (Music)
    {
        MusicStop();
        // "none" is the released track, not a file: nothing is loaded and nothing can play.
        MusicSample.reset();
        if (!IsNoTrack(name))
            MusicSample = LoadSoundOrFail(MusicFile(MusicPath, name),
                                          SampleFlags::Stream | (looped ? SampleFlags::Loop : 0));
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = name;
}

// Takes a sample that is already loaded. With music off the sample is dropped and MusicOn later
// loads by name, so the name must be one that MusicLoad can open.
void TGame::MusicSet(std::shared_ptr<TSample> sample, const std::string& name, int looped)
{
    if (Music)
    {
        MusicStop();
        MusicSample = std::move(sample);
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = name;
}

void TGame::MusicStop()
{
    if (Music && MusicChannel && MusicChannel->IsPlaying())
    {
        MusicChannel->Stop();
        MusicChannel = NewChannel();
    }
    // Set even when nothing was playing: it marks that there is no track to resume, so MusicOn
    // must load and play instead.
    MusicRestart = 1;
}

// Changes only the record of the track. What is sounding goes on until MusicStop, and a later
// MusicOn loads and plays nothing.
void TGame::MusicNone()
{
    MusicFileName = "none";
    MusicName = "none";
    MusicRestart = 1;
}

void TGame::MusicPlay(int fadeIn, int customVolume, int startSilent)
{
    // A custom volume of 0 means that the track has none of its own, not that it is silent; see
    // GetMusicVolume.
    CustomMusicVolume = customVolume;
    if (!Music)
        MusicRestart = 1;
    else if (MusicChannel && MusicSample)
    {
        // The counter starts from a length one shorter than the one MusicFadeInCalc divides by, so
        // the fade begins a little above silence. If lengths grow in proportion, a MusicFadeIn of
        // 10 starts at 0.1. Without a fade the counter is 0, which gives full volume at once.
        MusicFadeInCounter = fadeIn ? CalcAnimLength(static_cast<int>(MusicFadeIn - 1)) : 0.0f;
        MusicChannel->Cue(MusicSample);
        MusicFadeInApply();
        // Overrides only the starting level. If a fade is running, its next step in
        // MusicFadeInManage raises the volume again.
        if (startSilent)
            MusicChannel->SetVolume(0.0f);
        // Resume comes last so that the track is first heard at the level set above.
        MusicChannel->Resume();
        MusicRestart = 0;
        MusicStopped = 0;
    }
    // Recorded even when music is off, because MusicOn plays the track only if this name is not
    // "none".
    MusicName = MusicFileName;
}

// The custom volume is a percentage of the player's setting, and the result is cut to a whole
// number: 50 with a setting of 75 gives 37.
int TGame::GetMusicVolume() const
{
    if (CustomMusicVolume == 0)
        return MusicVolume;
    return static_cast<int>(Fraction(CustomMusicVolume) * static_cast<float>(MusicVolume));
}

float TGame::MusicFadeInCalc() const
{
    return FadeProgress(CalcAnimLength(static_cast<int>(MusicFadeIn)), MusicFadeInCounter);
}

float TGame::MusicFadeOutCalc() const
{
    return FadeProgress(CalcAnimLength(static_cast<int>(MusicFadeOut)), MusicFadeOutCounter);
}

void TGame::MusicFadeInApply()
{
    if (MusicChannel)
        MusicChannel->SetVolume(Fraction(GetMusicVolume()) * (MusicFadeIn > 0 ? MusicFadeInCalc() : 1.0f));
}

// The opposite of the fade-in: with 3 of 4 units left, progress is 0.25 and the factor 0.75. A
// zero length gives silence at once. At the end the channel is silent but has not been stopped.
void TGame::MusicFadeOutApply()
{
    if (MusicChannel)
        MusicChannel->SetVolume((MusicFadeOut > 0 ? 1.0f - MusicFadeOutCalc() : 0.0f) * Fraction(GetMusicVolume()));
}

void TGame::MusicFadeInManage()
{
    if (MusicFadeInDelay > 0)
    {
        CountDown(MusicFadeInDelay);
        // The fade itself waits for the next call, even when the delay has just reached zero.
        return;
    }
    if (MusicFadeInCounter > 0)
    {
        // Counting down before applying lets the last step run with the counter at 0, so the fade
        // ends at exactly full volume.
        CountDown(MusicFadeInCounter);
        MusicFadeInApply();
    }
}

void TGame::MusicFadeOutManage()
{
    if (MusicFadeOutCounter > 0)
    {
        CountDown(MusicFadeOutCounter);
        MusicFadeOutApply();
    }
}

// Starts a fade-out that MusicFadeOutManage then runs down. The length is kept beside the counter
// because progress is measured against it.
void TGame::MusicFadeOutSet(int length)
{
    MusicFadeOut = static_cast<float>(length);
    MusicFadeOutCounter = CalcAnimLength(length);
}

float TGame::PauseFadeCalc() const
{
    return FadeProgress(CalcAnimLength(static_cast<int>(PauseFadeLength)), PauseFadeCounter);
}

void TGame::PauseFadeApply()
{
    const float progress = PauseFadeCalc();
    // Direction 0 fades towards silence and any other value back up. With 1 of 4 units left the
    // factor is 0.25 going down and 0.75 going up.
    const float factor = PauseFadeDirection == 0 ? 1.0f - progress : progress;
    if (MusicChannel)
        MusicChannel->SetVolume(Fraction(GetMusicVolume()) * factor);
}

void TGame::PauseFadeManage()
{
    if (PauseFadeCounter > 0)
    {
        CountDown(PauseFadeCounter);
        PauseFadeApply();
    }
}

void TGame::MusicSetVolume(int volume, int updateSettings)
{
    MusicVolume = ClampVolume(volume);
    // Sets the level without regard to a fade; a fade still running replaces it at its next step.
    if (MusicChannel)
        MusicChannel->SetVolume(Fraction(GetMusicVolume()));
    if (updateSettings == 1)
    {
        IniUpdate(1);
        FixedRateLogic->Init(Millisecs());
    }
}

void TGame::MusicChangeVolume(int step, int updateSettings)
{
    MusicSetVolume(MusicVolume + step, updateSettings);
}

int TGame::MusicOff()
{
    if (SpecialChannel)
        SpecialChannel->Pause();
    if (MusicRestart != 0)
        return 0;
    Music = 0;
    // Paused rather than stopped, so MusicOn can go on from the same place.
    if (MusicChannel)
        MusicChannel->Pause();
    return 1;
}

int TGame::MusicOn()
{
    if (SpecialChannel)
        SpecialChannel->Resume();
    if (Music == 1)
        return 0;
    // Must be set before MusicLoad and MusicPlay, which load and start nothing while Music is 0.
    Music = 1;
    if (MusicRestart == 1 || !MusicChannel)
    {
        MusicLoad(MusicFileName, MusicLooped);
        if (MusicName != "none")
            MusicPlay(1, 0, 0);
    }
    else if (MusicLooped || !MusicStopped)
        MusicChannel->Resume();
    return 1;
}

void TGame::ToggleMusic()
{
    if (Paused)
        return;
    if (Music)
        MusicOff();
    else
        MusicOn();
    IniUpdate(1);
    FixedRateLogic->Init(Millisecs());
}

// ---- sound effects ----

void TGame::GameSoundPlay(std::shared_ptr<TChannel>& channel, TGameSound& sound, float pan)
{
    GameSoundPlayAtVolume(channel, sound, pan, sound.volume);
}

void TGame::GameSoundPlayAtVolume(std::shared_ptr<TChannel>& channel, TGameSound& sound, float pan, float volume)
{
    if (!Sound || !channel)
        return;
    // A sound cut off mid-way goes quiet first rather than stopping at full volume.
    if (channel->IsPlaying())
        channel->SetVolume(0.1f);
    channel->Cue(sound.sound);
    // The three factors multiply: a SoundVolume of 80, a sound volume of 0.5 and a fade ratio of
    // 0.5 give 0.2.
    float level = Fraction(SoundVolume) * volume;
    if (GameFade && GameFade->Active)
        level *= GameFade->Ratio;
    channel->SetVolume(level);
    channel->SetPan(pan);
    channel->SetRate(sound.pitch);
    channel->Resume();
}

void TGame::SoundPlay(std::shared_ptr<TSample> sample)
{
    if (!Sound)
        return;
    // Nobody keeps the channel: the sound plays to its end on its own.
    std::shared_ptr<TChannel> channel = NewChannel();
    channel->Cue(std::move(sample));
    channel->SetVolume(Fraction(SoundVolume));
    channel->Resume();
}

void TGame::SoundPlaySameChannel(std::shared_ptr<TChannel>& channel, std::shared_ptr<TSample> sample)
{
    if (!Sound || !channel)
        return;
    if (channel->IsPlaying())
        channel->SetVolume(0.1f);
    channel->Cue(std::move(sample));
    channel->SetVolume(Fraction(SoundVolume));
    channel->Resume();
}

// The caller's old channel is replaced, not stopped. With sound off the reference stays as it was
// and may still be empty, so callers must check it.
void TGame::SoundPlayReturnChannel(std::shared_ptr<TChannel>& channel, std::shared_ptr<TSample> sample, float rate)
{
    if (!Sound)
        return;
    channel = NewChannel();
    channel->Cue(std::move(sample));
    channel->SetVolume(Fraction(SoundVolume));
    channel->SetRate(rate);
    channel->Resume();
}

// Takes effect from the next sound played; those already playing keep their level.
void TGame::SoundSetVolume(int volume, int updateSettings)
{
    SoundVolume = ClampVolume(volume);
    if (updateSettings == 1)
    {
        IniUpdate(1);
        FixedRateLogic->Init(Millisecs());
    }
}

void TGame::SoundChangeVolume(int step)
{
    SoundSetVolume(SoundVolume + step, 1);
}

void TGame::ToggleSound()
{
    Sound = Sound ? 0 : 1;
    IniUpdate(1);
    FixedRateLogic->Init(Millisecs());
}

// Unlike ToggleSound, this leaves the settings file alone.
void TGame::SoundOff()
{
    Sound = 0;
}

void TGame::SoundOn()
{
    Sound = 1;
}

// The name is given without folder or extension.
void TGame::SetEscapeSound(const std::string& name)
{
    EscapeSound = TGameSound::Create(SoundPath + name + ".wav", 0);
}

void TGame::EscapeSoundPlay()
{
    if (EscapeSound)
        GameSoundPlay(EscapeChannel, *EscapeSound, 0.0f);
}

// ---- speech ----

void TGame::SpeechPlay(TGameSound& sound, int interrupt)
{
    // Speech needs the general sound switch as well as its own.
    if (!Sound || !Speech || !SpeechChannel)
        return;
    // A line that may not interrupt is dropped, not queued for later.
    if (SpeechChannel->IsPlaying() && !interrupt)
        return;
    SpeechChannel->Cue(sound.sound);
    SpeechChannel->SetVolume(Fraction(SpeechVolume));
    SpeechChannel->Resume();
    SpeechStopped = 0;
}

void TGame::SpeechStop()
{
    if (Speech && SpeechChannel && SpeechChannel->IsPlaying())
    {
        SpeechChannel->Stop();
        SpeechChannel = NewChannel();
    }
}

void TGame::SpeechSetVolume(int volume, int updateSettings)
{
    SpeechVolume = ClampVolume(volume);
    if (SpeechChannel)
        SpeechChannel->SetVolume(Fraction(SpeechVolume));
    if (updateSettings == 1)
    {
        IniUpdate(1);
        FixedRateLogic->Init(Millisecs());
    }
}

void TGame::SpeechChangeVolume(int step)
{
    SpeechSetVolume(SpeechVolume + step, 1);
}

int TGame::SpeechOff()
{
    Speech = 0;
    if (SpeechChannel)
        SpeechChannel->Pause();
    return 1;
}

int TGame::SpeechOn()
{
    if (Speech)
        return 0;
    Speech = 1;
    // A line that SpeechOff paused goes on where it was, unless SpeechStopped says that there is
    // nothing to continue.
    if (SpeechChannel && !SpeechStopped)
        SpeechChannel->Resume();
    return 1;
}
