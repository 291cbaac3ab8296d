/*
 * Fills and searches the table of named sounds. Load builds each path from Path and Ext as they
 * stand at the call, so both must be set first.
 */
#include "framework/core/SoundBank.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/XmlDocument.h"
#include "platform/FileSystem.h"

void TSoundBank::SetPath(const std::string& path)
{
    Path = path.empty() ? path : EnsureTrailingSlash(path);
}

void TSoundBank::Load(const std::string& fileName, float pitch, float volume, const std::string& nameOverride,
                      int flags)
{
    const std::size_t nameStart = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.rfind('.');
    // A dot counts only after the last slash: "fx.old/click" has no extension and becomes
    // "fx.old/click.wav" with the default Ext.
    const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string extension = hasExtension ? fileName.substr(dot) : Ext;
    const std::string path = Path + stem + extension;
    // The first use of a key inserts an empty pointer, which the reference fills below once the
    // sound exists. The flags belong in the key because looping is stored in the sample itself.
    std::shared_ptr<TSample>& sample = samples[{FileSystem::ResolveNoCase(path), flags}];
    auto sound = sample ? TGameSound::Create(path, sample) : TGameSound::Create(path, flags);
    sample = sound->sound;
    sound->pitch = pitch;
    sound->volume = volume;
    if (!nameOverride.empty())
        sound->name = ToUpperAscii(nameOverride);
    Items[sound->name] = sound;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const std::string& name) const
{
    const std::string key = ToUpperAscii(name);
    const auto found = Items.find(key);
    if (found != Items.end())
        return found->second;
    if (Game->ReportMissingResources)
        RaiseFatal("Sound '" + key + "' was not found in the SoundBank");
    return nullptr;
}
