#pragma once

#include "framework/core/Result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBinaryReader;
class TBinaryWriter;

// The framework's part of a player profile: a small fixed record kept in "<name>.dat" in the profiles folder,
// followed by whatever the game's save function appends. The game's current profile lives in Game->CurrentProfile.
class TProfile
{
public:
    static constexpr int MAX_HINTS = 100;
    // The fixed record's size; the game's block follows it.
    static constexpr std::size_t FixedSize = 440;

    // What Load found.
    enum class TLoadOutcome
    {
        Loaded,  // the whole record was read
        Created, // there was no file: a new one was saved with the current values
        Damaged  // the file was read but ended early: what was missing keeps a new profile's values
    };

    virtual ~TProfile() = default;

    std::string Name;
    std::int32_t CurrentLevel = 0;
    std::int32_t LockedLevel = 0;
    std::int32_t Score = 0;
    std::int32_t Lives = 0;
    std::int32_t Kills = 0;
    double TimeTaken = 0;
    std::int32_t Difficulty = 0;
    std::int32_t TipsFlag = 0;
    std::int32_t InstructionsFlag = 0;
    std::array<std::int32_t, MAX_HINTS> HintsShown{};
    // Called at the end of every save with the bytes written so far.
    std::function<void(TBinaryWriter&)> SaveUserFunction;
    // Called at the end of every load, positioned after the hints; also for a file that ends there.
    std::function<void(TBinaryReader&)> LoadUserFunction;

    // A new profile: Init(name), then Game->ProfileCreatedHook when one is installed.
    static std::shared_ptr<TProfile> Create(const std::string& name);
    virtual void Init(const std::string& name);
    virtual void ClearHints();
    // Writes the whole file atomically; the old file survives any failure. Refuses a name that is not a valid
    // profile name, and a file this profile could not read (it is kept as found).
    virtual TStatus Save();
    // Starts from a new profile's values, then reads the file. Only a missing file is created; a file that
    // exists but cannot be read is reported and left alone.
    virtual TResult<TLoadOutcome> Load();
    virtual void HintsSet(int value);
    // 1 the first time hint index is asked for (it is then marked, and saved when save is on), else 0.
    virtual int ShowHint(int index, int save);

    // The player's name when a folder entry is a profile file "<name>.dat" with a valid name, else "". Files such
    // as "<name>.dat.tmp" (a save cut short) and "x.DAT" are not profiles.
    static std::string NameFromFileName(const std::string& entry);
    // Game->ProfilePath + Name + ".dat".
    std::string FilePath() const;
    // The file's bytes for the current values, the game's block included.
    std::vector<std::uint8_t> Serialise() const;
    // Reads the fixed record and runs the load function; answers false when the bytes ended early.
    bool Deserialise(const std::vector<std::uint8_t>& bytes);

private:
    void ResetToNew();
    // Set when the file exists but could not be read, so a save cannot replace what may still be a good file.
    bool fileUnreadable = false;
};
