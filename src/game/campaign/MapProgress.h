#pragma once

#include <vector>

class TSaveData;
class TUSStateMap;
struct TUSState;

// What the campaign map shows and allows for a player's progress: each state's status and marker look, the
// states on offer, which rounds may be played, and unlocking a state with stars. The map screen draws it; tests
// drive it with plain save data.

enum class TStateStatus
{
    Locked,    // not unlocked, and the player owns too few stars
    CanUnlock, // not unlocked, and the player owns enough stars
    Unlocked,  // bought with stars, not yet complete
    Complete,  // all ten rounds passed
};

// The marker picture of a state.
enum class TMarkerLook
{
    Grey,
    Unlocked,
    CanUnlock,
    Complete,            // complete with all 30 stars
    CompleteNotAllStars, // complete with 29 stars or fewer
};

class TMapProgress
{
public:
    static constexpr int RoundsPerState = 10;
    // Of a state's 30 stars, more than this many make the marker show "complete, all stars".
    static constexpr int AllStarsAbove = 29;
    // New states on offer at a time.
    static constexpr int OfferedNewStates = 2;

    TMapProgress(TSaveData& saveData, const TUSStateMap& states) : saveData(saveData), states(states) {}

    // States outside the campaign count as neither unlocked nor complete.
    bool IsUnlocked(int level) const;
    bool IsComplete(int level) const;
    int UnlockedCount() const;
    int TotalStars() const;
    int StarsOfState(int level) const;
    // The highest unlocked state number, or -1 when none is.
    int HighestUnlocked() const;

    TStateStatus Status(const TUSState& state) const;
    // playerLevel is the state currently chosen on the map (0 before any choice).
    TMarkerLook MarkerLook(const TUSState& state, int playerLevel) const;
    // The same when the caller knows already whether the state is offered (the map asks for all 48 every tick).
    TMarkerLook MarkerLook(const TUSState& state, int playerLevel, bool offered) const;
    // Up to two states not yet unlocked whose turn has come (in the map's id order), then every unlocked state.
    std::vector<int> OfferedStates() const;
    bool IsOffered(int level) const;
    // False when an offered, not unlocked state needs more stars than the player owns.
    bool CanUnlockNextLevel() const;
    // The store opens only once a state is unlocked.
    bool ShopAvailable() const { return UnlockedCount() > 0; }

    // Round 1 of an unlocked state is always playable; round k when its flag in roundUnlocked is set.
    bool RoundAvailable(int level, int round) const;
    int RoundStars(int level, int round) const;

    // Unlocks a state that is offered, not yet unlocked and affordable; the stars are a threshold, not spent.
    // Returns false and changes nothing otherwise.
    bool Unlock(int level);

private:
    bool InCampaign(int level) const;
    int FlatRound(int level, int round) const { return (level - 1) * RoundsPerState + round - 1; }

    TSaveData& saveData;
    const TUSStateMap& states;
};
