// Fuzz target: profile files, the fixed record and the player's save data after it. The seed
// (tests/fuzz/seeds/profile/Sam.dat) is a new player's file as the game saves it.
#include "FuzzInput.h"
#include "framework/resources/Profile.h"
#include "game/campaign/Player.h"
#include "game/campaign/ProfileHooks.h"
#include "support/TestGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TTestGame test;
    TPlayer player;
    TProfile profile;
    profile.Init("fuzz");
    AttachSaveData(profile, player);
    (void)profile.Deserialise(InputBytes(data, size));
    return 0;
}
