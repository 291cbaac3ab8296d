/*
 * Works out the lowered level once in Begin, then steps the channel down to it: a setting of 80
 * gives 0.8 and 0.32. Without a music channel, Lower reports done at once.
 */
#include "game/campaign/MusicDuck.h"

#include "framework/core/Channel.h"
#include "framework/core/Game.h"

#include <algorithm>

void TMusicDuck::Begin()
{
    musicVol = static_cast<float>(Game->GetMusicVolume()) / 100.0f;
    halfMusicVol = musicVol / Lowering;
}

bool TMusicDuck::Lower(float delta)
{
    if (!Game->MusicChannel)
        return true;
    const float now = Game->MusicChannel->Volume();
    if (now <= halfMusicVol)
        return true;
    Game->MusicChannel->SetVolume(std::max(halfMusicVol, now - Step * delta));
    return false;
}

void TMusicDuck::Restore() const
{
    if (Game->MusicChannel)
        Game->MusicChannel->SetVolume(musicVol);
}
