#include "framework/core/GameSound.h"

#include "framework/core/Game.h"
#include "framework/core/Sample.h"
#include "framework/core/XmlDocument.h"

namespace
{
// The upper-cased file name without folder and extension.
std::string SoundNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string::npos)
        fileName.erase(dot);
    return ToUpperAscii(fileName);
}
} // namespace

std::shared_ptr<TGameSound> TGameSound::Create(const std::string& path, int flags)
{
    auto sound = std::make_shared<TGameSound>();
    sound->Load(path, flags);
    return sound;
}

std::shared_ptr<TGameSound> TGameSound::Create(const std::string& path, std::shared_ptr<TSample> sample)
{
    auto sound = std::make_shared<TGameSound>();
    sound->name = SoundNameOf(path);
    sound->sound = std::move(sample);
    return sound;
}

void TGameSound::Load(const std::string& path, int flags)
{
    name = SoundNameOf(path);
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
