#pragma once

#include "framework/core/Result.h"
#include "game/campaign/SaveData.h"

#include <cstdint>
#include <string>

class TProfile;

// The player currently playing: name, cash, chosen state and the counters of the round in progress, with the
// campaign progress in SaveData. There is one; the persistent fields travel in the profile's fixed record.
class TPlayer
{
public:
    // The developer profile's name, compared upper-cased: it gets every state unlocked and extra cash. The
    // start-up code may set developerName from the environment; this is its default.
    static constexpr const char* DeveloperName = "QUAHOGPI";
    std::string developerName = DeveloperName;
    // Whether the name belongs to the developer profile (compared upper-cased; an empty setting matches nobody).
    bool IsDeveloper(const std::string& name) const;

    explicit TPlayer(int maxLevels = 48) : SaveData(maxLevels) {}


    std::string Name;
    std::int32_t Level = 0; // the state chosen on the map, 1-based; 0 before any choice
    std::int32_t Unlocked = 1;
    std::int32_t Score = 0; // the player's cash
    std::int32_t LevelStartScore = 0;
    std::int32_t NoChecks = 0;
    float TimeTaken = 0; // of the current round, in ticks scaled by the step factor
    std::int32_t TotalTimeTaken = 0;
    TSaveData SaveData;
    std::int32_t lastLevel = 0;
    std::int32_t canClick = 0;
    std::int32_t roundScore = 0;
    std::int32_t runTotal = 0;
    float bonus = 1.0f;

    void InitStats();
    // Takes the player's fields from the profile, first loading it from disk when load is set. The fields are
    // brought into their ranges; a failed load is answered as it is, with the fields at a new profile's values.
    TResult<int> ReadProfile(TProfile* profile, int load);
    // Copies the fields into the profile and saves it (which writes the save data too).
    TStatus WriteProfile(TProfile* profile);
    TStatus ProfileGameOver(TProfile* profile, int save);
    void NewLevelStats();
    void resetValues();
    // level is only for the log.
    TStatus resetLevel(TProfile* profile, int level);
    void UpdateTotals();
};
