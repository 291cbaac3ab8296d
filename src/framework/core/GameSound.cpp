/*
 * Makes named sounds, either by loading a file or by wrapping a sample that is already in memory,
 * and hands playback to the game object together with the caller's channel reference. Both ways
 * take the name from the path with the same helper.
 */
#include "framework/core/GameSound.h"

#include "framework/core/Game.h"
#include "framework/core/Sample.h"
#include "framework/core/XmlDocument.h"

std::shared_ptr<TGameSound> TGameSound::Create(const std::string& path, int flags)
{
    auto sound = std::make_shared<TGameSound>();
    sound->Load(path, flags);
    return sound;
}

std::shared_ptr<TGameSound> TGameSound::Create(const std::string& path, std::shared_ptr<TSample> sample)
{
    auto sound = std::make_shared<TGameSound>();
    // The path supplies the name here; no sound is loaded from it.
    sound->name = UpperStemOf(path);
    sound->sound = std::move(sample);
    return sound;
}

void TGameSound::Load(const std::string& path, int flags)
{
    name = UpperStemOf(path);
    sound = LoadSoundOrFail(path, flags);
}

void TGameSound::PlayInChannel(std::shared_ptr<TChannel>& channel, float pan)
{
    Game->GameSoundPlay(channel, *this, pan);
}

void TGameSound::PlayInChannel(std::shared_ptr<TChannel>& channel, float pan, float volumeFactor)
{
    Game->GameSoundPlayAtVolume(channel, *this, pan, volumeFactor);
}
