#pragma once

#include "framework/core/Result.h"

#include <memory>

class TPlayer;
class TPlayerManager;

// The game's player list: the framework's list with the game's pictures, texts, dialogs, limit of six players,
// and profile creation and deletion that carry the player's save data. Used by the screens that let the player
// change who is playing.

// Makes sure a current profile exists, as the list needs one: the last player when the settings name one with a
// readable file, else an unnamed profile that the list replaces once a player is chosen or created.
TStatus EnsureCurrentProfile(TPlayer& player);
// A started player list; the owner calls Manage each tick and Draw each frame, and kills it once Manage answers.
std::shared_ptr<TPlayerManager> ShowPlayerManager(TPlayer& player);
