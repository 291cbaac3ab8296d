/*
 * Answers the map's questions about progress straight from the save data and the state table,
 * keeping no copy, so a change shows at the next call. The list of offered states is the centre:
 * marker looks, the affordability check and unlocking all depend on it. Levels count from 1 while
 * the save arrays count from 0, so the range check comes before the arrays are indexed.
 */
#include "game/campaign/MapProgress.h"

#include "game/campaign/SaveData.h"
#include "game/campaign/USStateMap.h"

#include <algorithm>

bool TMapProgress::InCampaign(int level) const
{
    return level >= 1 && level <= saveData.MaxLevels();
}

bool TMapProgress::IsUnlocked(int level) const
{
    return InCampaign(level) && saveData.levelBought[level - 1] == 1;
}

bool TMapProgress::IsComplete(int level) const
{
    return InCampaign(level) && saveData.levelComplete[level - 1] == 1;
}

int TMapProgress::UnlockedCount() const
{
    return saveData.GetNoOfRestaurantsBought();
}

int TMapProgress::TotalStars() const
{
    return saveData.GetNoOfStars();
}

int TMapProgress::StarsOfState(int level) const
{
    return saveData.GetNoOfStarsForLevel(level);
}

int TMapProgress::HighestUnlocked() const
{
    for (int level = saveData.MaxLevels(); level >= 1; --level)
        if (IsUnlocked(level))
            return level;
    return -1;
}

// Complete is tested first because a complete state is normally unlocked too. The star count alone
// decides the rest: CanUnlock can be returned for a state not yet on offer, which Unlock would
// refuse.
TStateStatus TMapProgress::Status(const TUSState& state) const
{
    const int level = state.Level();
    if (IsComplete(level))
        return TStateStatus::Complete;
    if (IsUnlocked(level))
        return TStateStatus::Unlocked;
    return TotalStars() >= state.stars ? TStateStatus::CanUnlock : TStateStatus::Locked;
}

TMarkerLook TMapProgress::MarkerLook(const TUSState& state, int playerLevel) const
{
    return MarkerLook(state, playerLevel, IsOffered(state.Level()));
}

TMarkerLook TMapProgress::MarkerLook(const TUSState& state, int playerLevel, bool offered) const
{
    // Each later rule overrides the earlier ones.
    const int level = state.Level();
    const bool unlocked = IsUnlocked(level);
    const bool affordable = TotalStars() >= state.stars;
    TMarkerLook look = TMarkerLook::Grey;
    // The chosen state looks unlocked even before it is, unless a later rule says otherwise.
    if (level == playerLevel || unlocked)
        look = TMarkerLook::Unlocked;
    if (offered && affordable)
        look = TMarkerLook::CanUnlock;
    if (offered && unlocked)
        look = TMarkerLook::Unlocked;
    // A complete state with 30 stars gets Complete, one with 29 CompleteNotAllStars.
    if (offered && IsComplete(level))
        look = StarsOfState(level) > AllStarsAbove ? TMarkerLook::Complete : TMarkerLook::CompleteNotAllStars;
    // Comes last so that a state neither unlocked nor affordable is grey even when it is the
    // chosen one.
    if (!unlocked && !affordable)
        look = TMarkerLook::Grey;
    return look;
}

// The limit of two applies to the first loop only. The loops take opposite cases of IsUnlocked, so
// no state is listed by both.
std::vector<int> TMapProgress::OfferedStates() const
{
    std::vector<int> offered;
    const int unlockedCount = UnlockedCount();
    for (const auto& [id, state] : states.States())
    {
        if (static_cast<int>(offered.size()) == OfferedNewStates)
            break;
        // With 3 states unlocked, a state whose unlockLevelAmount is 3 qualifies and one with 4
        // has to wait.
        if (!IsUnlocked(state.Level()) && state.unlockLevelAmount <= unlockedCount)
            offered.push_back(state.Level());
    }
    for (const auto& [id, state] : states.States())
        if (IsUnlocked(state.Level()))
            offered.push_back(state.Level());
    return offered;
}

bool TMapProgress::IsOffered(int level) const
{
    const std::vector<int> offered = OfferedStates();
    return std::find(offered.begin(), offered.end(), level) != offered.end();
}

// One offered state out of reach is enough for false: with 10 stars and new states at 8 and 12 the
// answer is false. With no new state on offer it is true.
bool TMapProgress::CanUnlockNextLevel() const
{
    for (const int level : OfferedStates())
    {
        const TUSState* state = states.FindLevel(level);
        if (state != nullptr && !IsUnlocked(level) && state->stars > TotalStars())
            return false;
    }
    return true;
}

bool TMapProgress::RoundAvailable(int level, int round) const
{
    // IsUnlocked also checks the level's range, which keeps the flat index valid: level 3, round 4
    // is entry 23.
    if (!IsUnlocked(level) || round < 1 || round > RoundsPerState)
        return false;
    return round == 1 || saveData.roundUnlocked[FlatRound(level, round)] == 1;
}

// Rounds of a state still locked are read too; only numbers out of range give 0.
int TMapProgress::RoundStars(int level, int round) const
{
    if (!InCampaign(level) || round < 1 || round > RoundsPerState)
        return 0;
    return saveData.roundNoOfStars[FlatRound(level, round)];
}

bool TMapProgress::Unlock(int level)
{
    const TUSState* state = states.FindLevel(level);
    // IsOffered is also true for unlocked states, so being already unlocked needs its own test.
    if (state == nullptr || !InCampaign(level) || IsUnlocked(level) || !IsOffered(level) ||
        TotalStars() < state->stars)
        return false;
    // Changes the save data in memory only; storing it is left to the caller.
    saveData.levelBought[level - 1] = 1;
    return true;
}
