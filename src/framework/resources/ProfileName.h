#pragma once

#include <string>

// The one check every player name passes before it becomes a file name: from the name prompt, from the settings
// file's last player, or from a listing of the profiles folder. A name is never a path.

constexpr int MaxProfileNameLength = 10;

// True when the name may name a profile file; otherwise reason says why, in words a player understands.
bool IsValidProfileName(const std::string& name, std::string* reason = nullptr);
