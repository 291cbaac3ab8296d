/*
 * Checks the sound that TMixer produces from its channels. Start puts a sample on a new channel
 * and sets it going; the test then mixes blocks of interleaved stereo floats and looks at peak
 * levels, at the number of sounding frames or at the channel's state. Voices advance only while
 * frames are mixed or the mixer is pumped, so a test controls time by how much it asks for.
 * Constant samples make levels and lengths exact enough to compare.
 */
#include "framework/core/Mixer.h"

#include "framework/core/Channel.h"
#include "framework/core/Sample.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int Rate = TMixer::DeviceRate;

struct TLevels
{
    float left = 0;
    float right = 0;
};

// Mixes frames and answers the loudest sample on each side.
TLevels PeakLevels(TMixer& mixer, int frames)
{
    // Two floats a frame, left then right, cleared first so that a frame the mixer leaves alone
    // counts as silence.
    std::vector<float> block(static_cast<std::size_t>(frames) * 2, 0.0f);
    mixer.Mix(block.data(), frames);
    TLevels peak;
    for (int i = 0; i < frames; ++i)
    {
        peak.left = std::max(peak.left, std::fabs(block[2 * i]));
        peak.right = std::max(peak.right, std::fabs(block[2 * i + 1]));
    }
    return peak;
}

// Mixes in 100-frame blocks until the channel stops and counts the frames that carried sound.
int SoundingFrames(TMixer& mixer, TChannel& channel)
{
    int sounding = 0;
    std::vector<float> block(200);
    // The guard ends the loop after a million frames if the channel never stops, so a looped sound
    // cannot hang the test.
    for (int guard = 0; guard < 10000 && channel.IsPlaying(); ++guard)
    {
        std::fill(block.begin(), block.end(), 0.0f);
        mixer.Mix(block.data(), 100);
        for (int i = 0; i < 100; ++i)
            if (block[2 * i] != 0.0f)
                ++sounding;
    }
    return sounding;
}

std::shared_ptr<TChannel> Start(TMixer& mixer, std::shared_ptr<TSample> sample, float volume = 1.0f,
                                float pan = 0.0f, float rate = 1.0f)
{
    auto channel = mixer.NewChannel();
    channel->Cue(std::move(sample));
    channel->SetVolume(volume);
    channel->SetPan(pan);
    channel->SetRate(rate);
    // Resume comes last, so volume, pan and rate are set before the first frame is mixed. The
    // caller must keep the returned pointer if the sound loops, because releasing the channel
    // stops a loop.
    channel->Resume();
    return channel;
}
} // namespace

TEST(MixerTest, VolumeAndPanSetTheLevelOfEachSide)
{
    struct TCase
    {
        int channels;
        float pan;
        float left;
        float right;
    };
    // A tone of amplitude 0.8 (the stereo one has 0.4 on its right side) played at volume 0.5.
    const TCase cases[] = {
        {1, -1.0f, 0.4f, 0.0f}, {1, 1.0f, 0.0f, 0.4f},  {1, 0.0f, 0.4f, 0.4f},
        {1, -0.5f, 0.4f, 0.2f}, {2, 0.0f, 0.4f, 0.2f},  {2, 1.0f, 0.0f, 0.2f},
    };
    for (const TCase& test : cases)
    {
        auto mixer = TMixer::Create();
        auto sample = TSample::FromPcm(ToneFrames(test.channels, Rate, Rate, 0.8f), SampleFlags::Loop);
        auto channel = Start(*mixer, sample, 0.5f, test.pan);
        const TLevels peak = PeakLevels(*mixer, 4410);
        EXPECT_NEAR(peak.left, test.left, 0.005f) << test.channels << " channels, pan " << test.pan;
        EXPECT_NEAR(peak.right, test.right, 0.005f) << test.channels << " channels, pan " << test.pan;
    }
}

TEST(MixerTest, PlaybackRateAndSampleRateSetTheDuration)
{
    struct TCase
    {
        int sampleRate;
        float rate;
        int expectedFrames;
    };
    // 4410 frames at 44.1 kHz last 100 ms; at 22.05 kHz, 2205 frames last as long.
    const TCase cases[] = {{Rate, 1.0f, 4410}, {Rate, 2.0f, 2205}, {Rate, 0.5f, 8820}, {Rate / 2, 1.0f, 4410}};
    for (const TCase& test : cases)
    {
        auto mixer = TMixer::Create();
        // Sized so that each case holds 100 ms of sound: at half the device rate, 4410 * 22050 /
        // 44100 = 2205 frames, which the mixer has to stretch back to 4410.
        const int frames = 4410 * test.sampleRate / Rate;
        auto channel = Start(*mixer, TSample::FromPcm(ConstantFrames(test.sampleRate, frames, 0.5f), 0), 1.0f, 0.0f,
                             test.rate);
        EXPECT_NEAR(SoundingFrames(*mixer, *channel), test.expectedFrames, 3)
            << "sample rate " << test.sampleRate << ", rate " << test.rate;
        EXPECT_TRUE(channel->HasEnded());
    }
}

TEST(MixerTest, PauseSilencesAndResumeContinuesWhereItStopped)
{
    auto mixer = TMixer::Create();
    auto channel = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 1000, 0.5f), 0));
    EXPECT_GT(PeakLevels(*mixer, 300).left, 0.4f);
    channel->Pause();
    EXPECT_FALSE(channel->IsPlaying());
    // 5000 frames are more than the whole sound, so a voice that ran on while paused would have
    // ended by now.
    EXPECT_EQ(PeakLevels(*mixer, 5000).left, 0.0f);
    channel->Resume();
    EXPECT_TRUE(channel->IsPlaying());
    // 300 frames were played before the pause; the rest follow, not the whole sound again.
    EXPECT_NEAR(SoundingFrames(*mixer, *channel), 700, 2);
}

TEST(MixerTest, LoopedSoundKeepsPlayingAndUnloopedOneEnds)
{
    auto mixer = TMixer::Create();
    auto looped = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 100, 0.5f), SampleFlags::Loop));
    auto once = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 100, 0.25f), 0));
    // 20 * 500 = 10000 frames are a hundred passes through the 100-frame loop.
    for (int i = 0; i < 20; ++i)
        PeakLevels(*mixer, 500);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_FALSE(looped->HasEnded());
    // The loop is heard alone at 0.5; the other sound would add its 0.25 if it were still going.
    EXPECT_NEAR(PeakLevels(*mixer, 500).left, 0.5f, 1e-4f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(once->HasEnded());
}

TEST(MixerTest, LoudSumIsLimitedToFullScale)
{
    struct TCase
    {
        int voices;
        float level;
        float lowest;
        float highest;
    };
    // Sums up to the knee pass unchanged; above it they bend towards full scale and never pass it.
    const TCase cases[] = {{2, 0.35f, 0.7f, 0.7f}, {2, 0.6f, 0.9f, 0.995f}, {4, 0.9f, 0.99f, 1.0f}};
    for (const TCase& test : cases)
    {
        auto mixer = TMixer::Create();
        std::vector<std::shared_ptr<TChannel>> channels;
        for (int i = 0; i < test.voices; ++i)
            channels.push_back(Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 1000, test.level), 0)));
        const TLevels peak = PeakLevels(*mixer, 500);
        EXPECT_GE(peak.left, test.lowest - 1e-5f) << test.voices << " x " << test.level;
        EXPECT_LE(peak.left, test.highest + 1e-5f) << test.voices << " x " << test.level;
    }
}

TEST(MixerTest, ReleasedChannelLetsAOneShotSoundFinishButStopsALoop)
{
    auto mixer = TMixer::Create();
    auto once = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 1000, 0.5f), 0));
    auto looped = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 1000, 0.25f), SampleFlags::Loop));
    looped.reset();
    once.reset();
    // The loop gives up its voice as soon as its channel is released, while the one-shot keeps its
    // own without an owner.
    EXPECT_EQ(mixer->ActiveVoices(), 1);
    EXPECT_NEAR(PeakLevels(*mixer, 500).left, 0.5f, 1e-4f);
    // Together with the 500 frames above, this goes past the 1000 frames of the sound.
    PeakLevels(*mixer, 1000);
    mixer->Pump(5);
    EXPECT_EQ(mixer->ActiveVoices(), 0);
}

TEST(MixerTest, CueBeyondTheVoiceLimitCountsAsPlayedAtOnce)
{
    auto mixer = TMixer::Create(Rate, 2);
    auto sample = TSample::FromPcm(ConstantFrames(Rate, 1000, 0.1f), 0);
    auto first = Start(*mixer, sample);
    auto second = Start(*mixer, sample);
    auto third = Start(*mixer, sample);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FALSE(third->IsPlaying());
    // Called for its mixing, not its count. Both voices move on together, so the second sound ends
    // here as well.
    EXPECT_TRUE(third->HasEnded());
    // Once a voice has finished its place is free again.
    SoundingFrames(*mixer, *first);
    auto fourth = Start(*mixer, sample);
    EXPECT_TRUE(fourth->IsPlaying());
}

TEST(MixerTest, StopEndsAChannelWithoutMarkingItPlayedToTheEnd)
{
    auto mixer = TMixer::Create();
    auto channel = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 1000, 0.5f), 0));
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    // HasEnded is true for a sound that ran out or got no voice, so a caller can tell those from
    // one that was stopped.
    EXPECT_FALSE(channel->HasEnded());
    EXPECT_EQ(PeakLevels(*mixer, 500).left, 0.0f);
    EXPECT_EQ(mixer->ActiveVoices(), 0);
}

TEST(MixerTest, SilentDeviceAdvancesVoicesWhenPumped)
{
    auto device = CreateSilentAudioDevice();
    auto mixer = TMixer::Create();
    ASSERT_TRUE(mixer->Attach(device.get()));
    // 441 frames are 10 ms.
    auto channel = Start(*mixer, TSample::FromPcm(ConstantFrames(Rate, 441, 0.5f), 0));
    // 5 ms are about 220 frames, half the sound. Two pumps may fall a frame short of 441 through
    // rounding, so a third makes sure of the end.
    mixer->Pump(5);
    EXPECT_TRUE(channel->IsPlaying());
    mixer->Pump(5);
    mixer->Pump(5);
    EXPECT_FALSE(channel->IsPlaying());
    mixer->Detach();
}
