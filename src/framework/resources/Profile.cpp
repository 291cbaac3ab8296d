#include "framework/resources/Profile.h"

#include "framework/core/Game.h"
#include "framework/resources/ProfileName.h"
#include "platform/BinaryStream.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cmath>
#include <sys/stat.h>

namespace
{
// Each of the first five numbers is stored with an addend of its own, so the file does not show plain values.
// Changing one makes every existing profile read back wrong.
constexpr std::uint32_t Addends[5] = {0x1F3A5C27u, 0x2B6D4E91u, 0x35C28A13u, 0x4E7F1B65u, 0x5A9D3C08u};

// A profile is a few kilobytes; anything far bigger is not one of ours.
constexpr std::size_t MaxProfileBytes = 1u << 20;

// Unsigned arithmetic, so any stored value wraps instead of overflowing.
std::int32_t AddAddend(std::int32_t value, int slot)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + Addends[slot]);
}

std::int32_t SubtractAddend(std::int32_t stored, int slot)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) - Addends[slot]);
}

// Reads one number into field; a number the bytes do not hold in full leaves the field as it was.
bool Take(TBinaryReader& reader, std::int32_t& field)
{
    const std::int32_t value = reader.ReadInt();
    if (reader.Short())
        return false;
    field = value;
    return true;
}

enum class TFileState
{
    Missing,
    Present,
    Unusable // something is there but we cannot tell what (no permission to look, an I/O error)
};

TFileState StateOf(const std::string& path)
{
    struct stat info{};
    if (stat(path.c_str(), &info) == 0)
        return TFileState::Present;
    return errno == ENOENT ? TFileState::Missing : TFileState::Unusable;
}
} // namespace

std::shared_ptr<TProfile> TProfile::Create(const std::string& name)
{
    auto profile = std::make_shared<TProfile>();
    profile->Init(name);
    if (Game && Game->ProfileCreatedHook)
        Game->ProfileCreatedHook(*profile);
    return profile;
}

void TProfile::Init(const std::string& name)
{
    Name = name;
    CurrentLevel = 1;
    LockedLevel = 2;
    Score = 0;
    Lives = 3;
    Kills = 0;
    TimeTaken = 0;
    Difficulty = 0;
    TipsFlag = 1;
    InstructionsFlag = 1;
    ClearHints();
    fileUnreadable = false;
}

void TProfile::ClearHints()
{
    HintsShown.fill(0);
}

void TProfile::HintsSet(int value)
{
    HintsShown.fill(value);
}

int TProfile::ShowHint(int index, int save)
{
    if (index < 0 || index >= MAX_HINTS || HintsShown[static_cast<std::size_t>(index)] != 0)
        return 0;
    HintsShown[static_cast<std::size_t>(index)] = 1;
    if (save)
        Save(); // FIXME: a failed save here is not reported; the mark is kept in memory and saved next time
    return 1;
}

std::string TProfile::NameFromFileName(const std::string& entry)
{
    const std::string extension = ".dat";
    if (entry.size() <= extension.size() ||
        entry.compare(entry.size() - extension.size(), extension.size(), extension) != 0)
        return {};
    const std::string name = entry.substr(0, entry.size() - extension.size());
    return IsValidProfileName(name) ? name : std::string();
}

std::string TProfile::FilePath() const
{
    return (Game ? Game->ProfilePath : std::string()) + Name + ".dat";
}

std::vector<std::uint8_t> TProfile::Serialise() const
{
    TBinaryWriter writer;
    const std::int32_t withAddend[5] = {CurrentLevel, LockedLevel, Score, Lives, Kills};
    for (int slot = 0; slot < 5; ++slot)
        writer.WriteInt(AddAddend(withAddend[slot], slot));
    writer.WriteDouble(TimeTaken);
    writer.WriteInt(Difficulty);
    writer.WriteInt(TipsFlag);
    writer.WriteInt(InstructionsFlag);
    for (const std::int32_t shown : HintsShown)
        writer.WriteInt(shown);
    if (SaveUserFunction)
        SaveUserFunction(writer);
    return writer.Bytes();
}

bool TProfile::Deserialise(const std::vector<std::uint8_t>& bytes)
{
    TBinaryReader reader(bytes);
    std::int32_t* withAddend[5] = {&CurrentLevel, &LockedLevel, &Score, &Lives, &Kills};
    for (int slot = 0; slot < 5; ++slot)
    {
        std::int32_t stored = 0;
        if (Take(reader, stored))
            *withAddend[slot] = SubtractAddend(stored, slot);
    }
    const double time = reader.ReadDouble();
    // Play time is turned into whole numbers later: a value no int can hold would be undefined there.
    if (!reader.Short())
        TimeTaken = std::isfinite(time) && time >= 0 ? std::fmin(time, 2147483647.0) : 0.0;
    Take(reader, Difficulty);
    Take(reader, TipsFlag);
    Take(reader, InstructionsFlag);
    ClearHints();
    for (std::int32_t& shown : HintsShown)
    {
        std::int32_t value = 0;
        if (!Take(reader, value))
            break;
        shown = value != 0 ? 1 : 0;
    }
    if (LoadUserFunction)
        LoadUserFunction(reader);
    return !reader.Short();
}

void TProfile::ResetToNew()
{
    Init(Name);
    if (Game && Game->ProfileCreatedHook)
        Game->ProfileCreatedHook(*this);
}

TStatus TProfile::Save()
{
    std::string reason;
    if (!IsValidProfileName(Name, &reason))
        return TStatus::Failure("Could not save the player \"" + Name + "\": " + reason);
    const std::string path = FilePath();
    if (fileUnreadable && StateOf(path) != TFileState::Missing)
        return TStatus::Failure("Could not save " + path + ": the file there could not be read, so it is kept");
    std::string error;
    if (!FileSystem::WriteFileAtomic(path, Serialise(), error))
        return TStatus::Failure("Could not create file '" + path + "' (" + error + ")");
    fileUnreadable = false;
    return {};
}

TResult<TProfile::TLoadOutcome> TProfile::Load()
{
    std::string reason;
    if (!IsValidProfileName(Name, &reason))
        return TResult<TLoadOutcome>::Failure("Could not load the player \"" + Name + "\": " + reason);
    // Nothing of the previous player may survive into this one, whatever the file holds.
    ResetToNew();
    const std::string path = FilePath();
    const TFileState state = StateOf(path);
    if (state == TFileState::Missing)
    {
        const TStatus saved = Save();
        if (!saved)
            return TResult<TLoadOutcome>::Failure(saved.Error());
        return TLoadOutcome::Created;
    }
    std::vector<std::uint8_t> bytes;
    if (state == TFileState::Unusable || !FileSystem::ReadFile(path, bytes, MaxProfileBytes))
    {
        fileUnreadable = true;
        return TResult<TLoadOutcome>::Failure("The save file of " + Name + " could not be read (" + path +
                                              "). It has been left as it is.");
    }
    if (Deserialise(bytes))
        return TLoadOutcome::Loaded;
    // The player goes on from what could be read, and the next save replaces the file: keep its bytes beside it
    // first, so a damaged save is never lost.
    FileSystem::CopyFile(path, path + ".damaged");
    return TLoadOutcome::Damaged;
}
