#pragma once

// Lowers the music under a spoken line and brings it back: the story book and the map's guide use it while their
// narration plays. It remembers the volume setting when it begins, so a restore never leaves the music quieter
// than the player set it.
class TMusicDuck
{
public:
    // The music under a voice sits at the setting divided by this.
    static constexpr float Lowering = 2.5f;
    // Volume fraction taken off per tick while lowering.
    static constexpr float Step = 0.003f;

    // Takes the music volume setting (0..100) now.
    void Begin();
    // One tick: the music channel steps down towards the lowered volume; true once it is there.
    bool Lower(float delta);
    // The music back at the setting.
    void Restore() const;

    float MusicVolume() const { return musicVol; }
    float LoweredVolume() const { return halfMusicVol; }

private:
    float musicVol = 1;
    float halfMusicVol = 1 / Lowering;
};
