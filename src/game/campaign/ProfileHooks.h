#pragma once

#include "framework/core/Result.h"

#include <string>

class TPlayer;
class TProfile;

// How the game ties its player to the framework's profiles: the creation hook, the save and load functions that
// append the save data to the profile file, creating and choosing a profile, a new game, and the resume marker
// "<name>.save". The player given must outlive the profiles and the hook it is attached to.

// A new profile object starts the campaign afresh: no cash, no state chosen, the save data's new-game values.
void CreateProfileExtra(TPlayer& player, TProfile& profile);
// Installs CreateProfileExtra as the hook every new profile runs.
void InstallProfileHooks(TPlayer& player);
// The profile's file then carries the player's save data after its fixed record.
void AttachSaveData(TProfile& profile, TPlayer& player);
// Makes a new profile of that name current, saves its file and records the name as the last player. A name that
// cannot name a file, or one whose file exists already (in any letter case), is refused.
TStatus CreateAndSelectProfile(TPlayer& player, const std::string& name);
// A new game for the current profile: a fresh profile with the same name that keeps the card, back, tutorial,
// hint-screen and blur choices; the resume marker goes.
TStatus StartNewGame(TPlayer& player);

// SubPath + name + ".save"; fails for a name that is not a valid profile name.
TResult<std::string> ResumeMarkerPath(const std::string& name);
bool ResumeMarkerExists(const std::string& name);
// Deletes the resume marker when there is one; the player list calls this before it deletes a profile.
void DeleteProfileSaveFile(const std::string& name);
// True when a profile file of that name exists, compared without regard to letter case.
bool ProfileExists(const std::string& name);
