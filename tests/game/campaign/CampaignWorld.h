#pragma once

#include "framework/core/IniFile.h"
#include "framework/resources/Profile.h"
#include "game/campaign/Player.h"
#include "game/campaign/ProfileHooks.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

#include <filesystem>
#include <memory>
#include <string>

// A game with a 48-state campaign, ten table backgrounds, the game's profile hooks installed for one player, and
// fresh home and profiles folders.
struct TCampaignWorld
{
    TCampaignWorld()
    {
        std::filesystem::create_directories(folder.Root() + "home/profiles");
        test.game.SubPath = folder.Root() + "home/";
        test.game.ProfilePath = folder.Root() + "home/profiles/";
        test.game.MaxLevels = 48;
        test.game.BackgroundLast = 9;
        test.game.Ini->FileName = test.game.SubPath + "saucelark";
        InstallProfileHooks(player);
    }
    std::string ProfileFile(const std::string& name) const { return test.game.ProfilePath + name + ".dat"; }
    // A new profile of that name with the player's save data attached (not yet on disk).
    std::shared_ptr<TProfile> NewProfile(const std::string& name)
    {
        auto profile = TProfile::Create(name);
        AttachSaveData(*profile, player);
        return profile;
    }

    TTempFolder folder;
    TTestGame test;
    TPlayer player;
};
