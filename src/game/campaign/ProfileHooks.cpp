/*
 * Binds the one player object to whichever profile is current. The profile's save and load
 * functions and the creation hook all work directly on player.SaveData, so creating a profile
 * object resets the live progress and loading one overwrites it. This fixes the order used below:
 * create, attach, then load, and copy out beforehand anything that must survive. The resume marker
 * is a separate file found by the profile's name.
 */
#include "game/campaign/ProfileHooks.h"

#include "framework/core/Game.h"
#include "framework/resources/Profile.h"
#include "framework/resources/ProfileName.h"
#include "framework/resources/TextMap.h"
#include "game/campaign/Player.h"
#include "platform/BinaryStream.h"
#include "platform/FileSystem.h"

#include <vector>

namespace
{
// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
} // namespace

void CreateProfileExtra(TPlayer& player, TProfile& profile)
{
    profile.Score = 0;
    profile.CurrentLevel = 0;
    player.SaveData.Init();
}

void InstallProfileHooks(TPlayer& player)
{
    Game->ProfileCreatedHook = [&player](TProfile& profile) { CreateProfileExtra(player, profile); };
}

void AttachSaveData(TProfile& profile, TPlayer& player)
{
    TSaveData& saveData = player.SaveData;
    // The capture refers to the player's save data itself, not to the local reference, so it stays
    // valid after this function returns.
    profile.SaveUserFunction = [&saveData](TBinaryWriter& writer) { saveData.Save(writer); };
    profile.LoadUserFunction = [&saveData](TBinaryReader& reader) {
        // BackgroundLast is an index, hence the + 1 for a count: with 7, lastBgVal is kept within
        // 0 to 7. It is read at load time, not when attaching.
        saveData.Load(reader, Game->BackgroundLast + 1);
    };
}

bool ProfileExists(const std::string& name)
{
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(Game->ProfilePath, entries))
        return false;
    // Both sides are lowered, so "Anna" finds "ANNA.DAT" even where the file system tells letter
    // cases apart.
    const std::string wanted = LowerAscii(name + ".dat");
    for (const std::string& entry : entries)
        if (LowerAscii(entry) == wanted)
            return true;
    return false;
}

TStatus CreateAndSelectProfile(TPlayer& player, const std::string& name)
{
    std::string reason;
    if (!IsValidProfileName(name, &reason))
        return TStatus::Failure(reason);
    if (ProfileExists(name))
        return TStatus::Failure(Game->GeneralText ? Game->GeneralText->Find("PROFILE_ALREADY_EXISTS")
                                                  : "There is already a player with that name.");
    auto profile = TProfile::Create(name);
    AttachSaveData(*profile, player);
    const auto loaded = profile->Load();
    if (!loaded)
        return TStatus::Failure(loaded.Error());
    // Reached only after a successful load; on failure the earlier profile stays current and the
    // last player's name is unchanged.
    Game->CurrentProfile = profile;
    Game->ProfileName = name;
    Game->IniUpdate(1);
    return {};
}

TStatus StartNewGame(TPlayer& player)
{
    if (!Game->CurrentProfile)
        return TStatus::Failure("There is no player to start a new game for.");
    // Copied by value before Create, whose hook resets player.SaveData; a reference would see the
    // choices already lost.
    const TSaveData kept = player.SaveData;
    auto profile = TProfile::Create(Game->CurrentProfile->Name);
    // No Load follows, as that would bring the old progress back from the file.
    AttachSaveData(*profile, player);
    player.SaveData.cardsImage = kept.cardsImage;
    player.SaveData.backcardImage = kept.backcardImage;
    player.SaveData.tutorial = kept.tutorial;
    player.SaveData.playHO = kept.playHO;
    player.SaveData.showBlurEffect = kept.showBlurEffect;
    Game->CurrentProfile = profile;
    DeleteProfileSaveFile(profile->Name);
    return {};
}

TResult<std::string> ResumeMarkerPath(const std::string& name)
{
    std::string reason;
    if (!IsValidProfileName(name, &reason))
        return TResult<std::string>::Failure(reason);
    return Game->SubPath + name + ".save";
}

bool ResumeMarkerExists(const std::string& name)
{
    const auto path = ResumeMarkerPath(name);
    // The path is tested first because an invalid name yields a failure with nothing to
    // dereference.
    return path && FileSystem::Exists(*path) && !FileSystem::IsDirectory(*path);
}

void DeleteProfileSaveFile(const std::string& name)
{
    if (ResumeMarkerExists(name))
        FileSystem::DeleteFile(*ResumeMarkerPath(name));
}
