/*
 * Carries the player's running figures between memory and the profile. ReadProfile brings stored
 * numbers into range before use, WriteProfile copies them back and saves, and the reset methods
 * set up a new player or level. Per-level values live partly here and partly in SaveData, so
 * NewLevelStats and resetValues each clear only their own share.
 */
#include "game/campaign/Player.h"

#include "framework/core/XmlDocument.h"
#include "framework/resources/Profile.h"
#include "platform/System.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// Unlock counters above this mean nothing: the developer profile's 100 already opens every round.
constexpr std::int64_t MaxUnlocked = 1000;
} // namespace

void TPlayer::InitStats()
{
    Name.clear();
    Level = 0;
    lastLevel = 0;
    bonus = 1.0f;
    Unlocked = 1;
    Score = 1000;
    TotalTimeTaken = 0;
    roundScore = 0;
    canClick = 1;
    runTotal = 0;
}

// No profile gives 0, which is not a failure. When loading fails, the fields are still filled from
// what the profile holds, and the problem is returned at the end.
TResult<int> TPlayer::ReadProfile(TProfile* profile, int load)
{
    if (!profile)
        return 0;
    std::string problem;
    if (load)
    {
        const auto loaded = profile->Load();
        if (!loaded)
            problem = loaded.Error();
    }
    const int maxLevels = SaveData.MaxLevels();
    Name = profile->Name;
    Level = std::clamp(profile->CurrentLevel, 0, maxLevels);
    // The profile stores the counter one higher, so 5 is read as 4. The subtraction is done in 64
    // bits because the smallest 32-bit value would overflow.
    const std::int64_t unlocked = std::int64_t{profile->LockedLevel} - 1;
    Unlocked = static_cast<std::int32_t>(std::clamp<std::int64_t>(unlocked, 0, MaxUnlocked));
    Score = profile->Score;
    // The profile keeps play time as a finite, non-negative double below 2^31.
    TotalTimeTaken = static_cast<std::int32_t>(std::trunc(profile->TimeTaken));
    lastLevel = std::clamp(profile->TipsFlag, 0, maxLevels);
    if (IsDeveloper(Name))
    {
        Unlocked = 100;
        // Added in 64 bits and capped, so a score near the limit cannot wrap round to a negative
        // one.
        Score = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Score} + 10000, INT32_MAX));
    }
    if (!problem.empty())
        return TResult<int>::Failure(problem);
    return 1;
}

TStatus TPlayer::WriteProfile(TProfile* profile)
{
    if (!profile)
        return TStatus::Failure("There is no player to save.");
    profile->Name = Name;
    profile->CurrentLevel = Level;
    // Must mirror the subtraction in ReadProfile, or the counter would drift with each save and
    // load.
    profile->LockedLevel = Unlocked + 1;
    profile->Score = Score;
    profile->TimeTaken = TotalTimeTaken;
    profile->TipsFlag = lastLevel;
    return profile->Save();
}

// Resets the profile only: this player's own fields keep their values, as do the profile's name
// and unlock counter. With save at 0 nothing is written and success is returned.
TStatus TPlayer::ProfileGameOver(TProfile* profile, int save)
{
    if (!profile)
        return TStatus::Failure("There is no player to save.");
    profile->Score = 0;
    profile->CurrentLevel = 1;
    profile->Kills = 0;
    profile->TimeTaken = 0;
    return save ? profile->Save() : TStatus();
}

void TPlayer::NewLevelStats()
{
    NoChecks = 0;
    // Keeps the score from before the level; Score itself carries on.
    LevelStartScore = Score;
    TimeTaken = 0;
    bonus = 1.0f;
    roundScore = 0;
    canClick = 1;
    runTotal = 0;
}

void TPlayer::resetValues()
{
    SaveData.levelScore = 0;
    SaveData.noOfPerfectsThisLevel = 0;
    SaveData.TimeTakenLevel = 0;
    SaveData.noOfStarsOnLevel = 0;
}

TStatus TPlayer::resetLevel(TProfile* profile, int)
{
    return WriteProfile(profile);
}

void TPlayer::UpdateTotals()
{
    // Summed as doubles and clamped, so 2147483000 plus 1000 ends at 2147483647 instead of
    // overflowing.
    const double total = std::trunc(static_cast<double>(TotalTimeTaken) + static_cast<double>(TimeTaken));
    TotalTimeTaken = static_cast<std::int32_t>(std::clamp(total, 0.0, 2147483647.0));
}

// The environment variable replaces the built-in name when it is not empty. The result is in upper
// case, which IsDeveloper relies on to compare without regard to case.
std::string TPlayer::DeveloperNameSetting()
{
    const std::string setting = System::EnvironmentVariable("SAUCELARK_DEVELOPER_NAME");
    return ToUpperAscii(setting.empty() ? std::string(DeveloperName) : setting);
}

bool TPlayer::IsDeveloper(const std::string& name)
{
    // A player without a name never counts as the developer, whatever the setting.
    return !name.empty() && ToUpperAscii(name) == DeveloperNameSetting();
}
