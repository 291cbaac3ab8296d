/*
 * Runs the game's music, effects and speech against a test device and checks levels, playing state
 * and stored settings. The fixture writes two music files to a temporary folder and points the
 * game at them; a test then loads or builds a sound, starts it and moves time on with Ticks, where
 * one tick is 5 ms. Music has to be loaded before it is played, and its fades move only when their
 * manage method is called.
 */
#include "framework/core/Game.h"

#include "framework/core/Channel.h"
#include "framework/core/Fatal.h"
#include "framework/core/GameFade.h"
#include "framework/core/GameSound.h"
#include "framework/core/IniFile.h"
#include "framework/core/Mixer.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

namespace
{
// A sound card that cannot be opened.
class TBrokenAudioDevice : public TAudioDevice
{
public:
    // The callback is not kept and Pump does nothing, so no sound can advance through this device;
    // the game has to move its voices on without it.
    bool Open(int, TMixCallback) override { return false; }
    void Close() override {}
    void Lock() override {}
    void Unlock() override {}
    void Pump(int) override {}
    bool IsSilent() const override { return false; }
    std::string Name() const override { return "broken"; }
    int SampleRate() const override { return 0; }
};

class GameAudioTest : public testing::Test
{
protected:
    GameAudioTest()
    {
        // The path has no closing slash, yet a file name is later joined straight to MusicPath, so
        // the setter has to supply one.
        game.game.SetMusicPath(game.folder.Root() + "music");
        // Two seconds of music, 0.2 s of an unlooped jingle.
        game.folder.Write("music/theme.ogg", OggFile(ToneFrames(2, 44100, 88200, 0.5f)));
        game.folder.Write("music/jingle.ogg", OggFile(ToneFrames(1, 44100, 8820, 0.5f)));
    }

    TGame& g() { return game.game; }
    float MusicLevel() { return g().MusicChannel->Volume(); }

    TAudioTestGame game;
};
} // namespace

TEST_F(GameAudioTest, VolumesAreClampedToTheirRange)
{
    struct TCase
    {
        int volume;
        int stored;
    };
    const TCase cases[] = {{150, 100}, {-5, 0}, {40, 40}, {100, 100}, {0, 0}};
    for (const TCase& test : cases)
    {
        g().MusicSetVolume(test.volume, 0);
        g().SoundSetVolume(test.volume, 0);
        g().SpeechSetVolume(test.volume, 0);
        EXPECT_EQ(g().MusicVolume, test.stored) << test.volume;
        EXPECT_EQ(g().SoundVolume, test.stored) << test.volume;
        EXPECT_EQ(g().SpeechVolume, test.stored) << test.volume;
        EXPECT_FLOAT_EQ(MusicLevel(), static_cast<float>(test.stored) / 100.0f);
        EXPECT_FLOAT_EQ(g().SpeechChannel->Volume(), static_cast<float>(test.stored) / 100.0f);
    }
    g().MusicSetVolume(50, 0);
    // 50 + 70 is held at 100. SoundVolume is still 0 from the last case, and -300 leaves it there.
    g().MusicChangeVolume(70, 0);
    g().SoundChangeVolume(-300);
    EXPECT_EQ(g().MusicVolume, 100);
    EXPECT_EQ(g().SoundVolume, 0);
}

TEST_F(GameAudioTest, MusicFadesInToFullVolumeInTenTicks)
{
    g().MusicLoad("theme", 1);
    g().MusicPlay(1, 0, 0);
    EXPECT_EQ(g().MusicName, "theme");
    EXPECT_EQ(g().MusicRestart, 0);
    EXPECT_TRUE(g().MusicChannel->IsPlaying());
    // The fade starts just above silence. Each MusicFadeInManage call is one step: nine stay below
    // full level and the tenth reaches it. The 0 passed as volume means no custom volume, not
    // silence.
    EXPECT_NEAR(MusicLevel(), 0.02f, 1e-4f);
    for (int tick = 1; tick <= 9; ++tick)
    {
        g().MusicFadeInManage();
        game.Ticks(1);
        EXPECT_LT(MusicLevel(), 1.0f) << "tick " << tick;
    }
    g().MusicFadeInManage();
    EXPECT_FLOAT_EQ(MusicLevel(), 1.0f);
    EXPECT_TRUE(g().MusicChannel->IsPlaying());
}

TEST_F(GameAudioTest, CustomVolumeAndSilentStartSetTheMusicLevel)
{
    g().MusicVolume = 80;
    g().MusicLoad("theme", 1);
    g().MusicPlay(0, 50, 0);
    // The custom volume is a percentage of MusicVolume: 80 * 50 / 100 = 40.
    EXPECT_EQ(g().GetMusicVolume(), 40);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.4f);
    g().MusicPlay(0, 0, 1);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.0f);
    EXPECT_TRUE(g().MusicChannel->IsPlaying());
}

TEST_F(GameAudioTest, MusicFadeOutFallsToSilence)
{
    g().MusicLoad("theme", 1);
    g().MusicPlay(0, 0, 0);
    g().MusicFadeOutSet(50);
    // 50 ms at 5 ms a tick makes a counter of 10. Each manage call has to lower the level, and the
    // tenth ends at 0.
    EXPECT_FLOAT_EQ(g().MusicFadeOutCounter, 10.0f);
    float last = 1.0f;
    for (int tick = 0; tick < 10; ++tick)
    {
        g().MusicFadeOutManage();
        EXPECT_LT(MusicLevel(), last);
        last = MusicLevel();
    }
    EXPECT_FLOAT_EQ(MusicLevel(), 0.0f);
}

TEST_F(GameAudioTest, SwitchingMusicOffBeforeAnyTrackHasNoEffect)
{
    EXPECT_EQ(g().MusicOff(), 0);
    EXPECT_EQ(g().Music, 1);
    // Loading alone is not enough: MusicOff answers 0 and leaves Music at 1 until a track has been
    // played.
    g().MusicLoad("theme", 1);
    EXPECT_EQ(g().MusicOff(), 0);
    EXPECT_EQ(g().Music, 1);
    g().MusicPlay(1, 0, 0);
    EXPECT_EQ(g().MusicOff(), 1);
    EXPECT_EQ(g().Music, 0);
    EXPECT_FALSE(g().MusicChannel->IsPlaying());
    EXPECT_EQ(g().MusicOn(), 1);
    EXPECT_TRUE(g().MusicChannel->IsPlaying());
    EXPECT_EQ(g().MusicOn(), 0);
}

TEST_F(GameAudioTest, TrackChosenWhileMusicIsOffStartsWhenMusicComesOnUnlessReleased)
{
    for (bool released : {false, true})
    {
        g().MusicSample.reset(); // as at start-up
        g().MusicPlay(0, 0, 0);
        g().Music = 0;
        g().MusicLoad("theme", 1);
        g().MusicPlay(1, 0, 0);
        // While music is off, the load leaves MusicSample empty and the play just sets
        // MusicRestart; MusicOn then loads and starts the track. MusicNone drops that request, so
        // MusicOn still answers 1 but nothing plays.
        EXPECT_EQ(g().MusicSample, nullptr);
        EXPECT_EQ(g().MusicRestart, 1);
        if (released)
            g().MusicNone();
        EXPECT_EQ(g().MusicOn(), 1);
        EXPECT_EQ(g().MusicChannel->IsPlaying(), !released) << "released " << released;
        EXPECT_EQ(g().MusicSample != nullptr, !released);
        g().MusicStop();
    }
}

TEST_F(GameAudioTest, UnloopedMusicEndsAndLoopedMusicPlaysOn)
{
    g().MusicLoad("jingle", 0);
    g().MusicPlay(0, 0, 0);
    EXPECT_TRUE(g().MusicSample->Streamed());
    // The jingle lasts 40 ticks, so 45 are past its end. The looped theme lasts 400, so the 500
    // ticks further down reach into its second pass.
    game.Ticks(45);
    EXPECT_FALSE(g().MusicChannel->IsPlaying());
    EXPECT_TRUE(g().MusicChannel->HasEnded());

    // A name that already has its extension, here in capitals, must still find theme.ogg.
    g().MusicLoad("theme.OGG", 1);
    g().MusicPlay(0, 0, 0);
    game.Ticks(500);
    EXPECT_TRUE(g().MusicChannel->IsPlaying());
}

TEST_F(GameAudioTest, MissingTrackIsFatal)
{
    const std::string path = g().MusicPath + "nothing.ogg";
    try
    {
        g().MusicLoad("nothing", 1);
        FAIL() << "no fatal error";
    }
    catch (const TFatalError& error)
    {
        EXPECT_EQ(std::string(error.what()), "Error loading sample " + path);
    }
}

TEST_F(GameAudioTest, EffectsPlayAtSoundVolumeWithPitchPanAndFade)
{
    TGameSound sound;
    sound.sound = TSample::FromPcm(ConstantFrames(44100, 4410, 0.5f), 0);
    sound.volume = 0.5f;
    sound.pitch = 2.0f;
    g().SoundVolume = 60;
    std::shared_ptr<TChannel> channel = g().EscapeChannel;
    g().GameSoundPlay(channel, sound, -1.0f);
    EXPECT_TRUE(channel->IsPlaying());
    // The level is 60 / 100 * 0.5 = 0.3. With the fade active further down, its ratio of 0.5
    // halves this to 0.15.
    EXPECT_FLOAT_EQ(channel->Volume(), 0.3f);
    // At twice the rate the 100 ms sound is over after 50 ms.
    game.Ticks(9);
    EXPECT_TRUE(channel->IsPlaying());
    // Nine ticks are 45 ms and eleven are 55 ms, one on each side of the end.
    game.Ticks(2);
    EXPECT_FALSE(channel->IsPlaying());

    g().GameFade->Active = 1;
    g().GameFade->Ratio = 0.5f;
    g().GameSoundPlay(channel, sound, 0.0f);
    EXPECT_FLOAT_EQ(channel->Volume(), 0.15f);
    g().GameFade->Active = 0;
}

TEST_F(GameAudioTest, SpeechPlaysOnceUnlessInterrupted)
{
    TGameSound first;
    first.sound = TSample::FromPcm(ConstantFrames(44100, 44100, 0.5f), 0);
    TGameSound second;
    // These 441 frames last 10 ms, so three ticks outlive this speech but not the one-second first
    // one. That shows which of the two is on the channel.
    second.sound = TSample::FromPcm(ConstantFrames(44100, 441, 0.5f), 0);
    g().SpeechVolume = 70;
    g().SpeechPlay(first, 0);
    EXPECT_TRUE(g().SpeechChannel->IsPlaying());
    EXPECT_FLOAT_EQ(g().SpeechChannel->Volume(), 0.7f);
    g().SpeechPlay(second, 0);
    game.Ticks(3);
    EXPECT_TRUE(g().SpeechChannel->IsPlaying()) << "the long speech was not interrupted";
    g().SpeechPlay(second, 1);
    game.Ticks(3);
    EXPECT_FALSE(g().SpeechChannel->IsPlaying());

    g().SpeechPlay(first, 1);
    EXPECT_EQ(g().SpeechOff(), 1);
    EXPECT_FALSE(g().SpeechChannel->IsPlaying());
    EXPECT_EQ(g().SpeechOn(), 1);
    EXPECT_TRUE(g().SpeechChannel->IsPlaying());
    g().SpeechStop();
    EXPECT_FALSE(g().SpeechChannel->IsPlaying());
}

TEST_F(GameAudioTest, SoundDriverChoiceIsRecordedInTheSettings)
{
    struct TCase
    {
        const char* name;
        bool deviceOpens;
        const char* recorded;
    };
    // A driver is recorded only if its name is accepted and the device opens; otherwise the
    // setting becomes None. The last case also gives the game the fixture's device back, so Audio
    // does not point at the local broken device when the test ends.
    const TCase cases[] = {{"FreeAudio", true, "FreeAudio"},
                           {"OpenAL Generic Software", true, "OpenAL Generic Software"},
                           {"DirectSound", false, "None"},
                           {"Wavetable", true, "None"}};
    TBrokenAudioDevice broken;
    for (const TCase& test : cases)
    {
        g().Audio = test.deviceOpens ? game.device.get() : &broken;
        g().ChangeSoundDriver(test.name, 0);
        EXPECT_EQ(g().SoundDriver, test.recorded) << test.name;
        EXPECT_EQ(ReadIniValue(g().Ini->Path(), "Sound Driver"), test.recorded) << test.name;
        // Whatever the outcome, sounds still start and end.
        std::shared_ptr<TChannel> channel = g().EscapeChannel;
        g().SoundPlaySameChannel(channel, TSample::FromPcm(ConstantFrames(44100, 441, 0.5f), 0));
        EXPECT_TRUE(channel->IsPlaying()) << test.name;
        game.Ticks(3);
        EXPECT_FALSE(channel->IsPlaying()) << test.name;
    }
}

TEST_F(GameAudioTest, StoppingChannelsGivesFreshOnes)
{
    g().MusicLoad("theme", 1);
    g().MusicPlay(0, 0, 0);
    // Holding the old channel keeps its address in use, so the inequality below proves that a new
    // one was made.
    const auto music = g().MusicChannel;
    g().StopChannels();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_NE(g().MusicChannel, music);
    EXPECT_FALSE(g().MusicChannel->IsPlaying());
}
