/*
 * Plays short generated sounds through the game's channel pool and checks which channel each play
 * gets, at what volume and for how long. The pool is a ring: a search starts after `Current` and
 * passes over reserved channels and busy ones that may not be taken over. Each test builds its own
 * TAudioTestGame, so ring position, volumes and the sound switch start afresh. Time passes only
 * through `Ticks`, which lets sounds run out without real waiting.
 */
#include "framework/core/ChannelArray.h"

#include "framework/core/Channel.h"
#include "framework/core/GameChannel.h"
#include "framework/core/GameSound.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

namespace
{
class ChannelArrayTest : public testing::Test
{
protected:
    // A sound of the given length in milliseconds.
    static std::shared_ptr<TGameSound> Sound(int milliseconds, float volume = 1.0f)
    {
        auto sound = std::make_shared<TGameSound>();
        sound->name = "TEST";
        // At 44100 frames a second a millisecond is 44.1 frames, hence 441 * ms / 10: 10 ms gives
        // 441 frames and 1000 ms gives 44100. Multiplying before dividing keeps the tenth in
        // integer arithmetic.
        sound->sound = TSample::FromPcm(ConstantFrames(44100, 441 * milliseconds / 10, 0.5f), 0);
        sound->volume = volume;
        return sound;
    }

    // Gives the 1-based place that ChannelByIndex also uses, or 0 when the channel is no longer in
    // the pool.
    int IndexOf(const std::shared_ptr<TGameChannel>& channel)
    {
        const auto& items = pool().Items;
        const auto found = std::find(items.begin(), items.end(), channel);
        return found == items.end() ? 0 : static_cast<int>(found - items.begin()) + 1;
    }

    TChannelArray& pool() { return *game.game.Channels; }

    TAudioTestGame game;
};
} // namespace

TEST_F(ChannelArrayTest, ChannelsAreHandedOutInRingOrderUntilAllAreBusy)
{
    auto sound = Sound(1000);
    ASSERT_EQ(pool().Items.size(), 16u);
    EXPECT_FLOAT_EQ(pool().MaxVol, 16.0f);
    ASSERT_EQ(IndexOf(pool().Current), 1);
    // The walk starts after the current channel, so the first one is handed out last.
    for (int expected = 2; expected <= 17; ++expected)
    {
        // Sixteen plays starting after channel 1 get 2, 3 and so on up to 16, then wrap to 1,
        // which is why the last step, 17, stands for 1. The sound lasts a second and no ticks run,
        // so no channel becomes free on the way.
        auto channel = pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
        ASSERT_TRUE(channel);
        EXPECT_EQ(IndexOf(channel), expected == 17 ? 1 : expected);
    }
    EXPECT_EQ(pool().CountPlaying(), 16);
    // All 16 busy with PlayWhenFinished set: nothing plays.
    EXPECT_EQ(pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(pool().CountPlaying(), 16);
}

TEST_F(ChannelArrayTest, ReservedChannelsAreSkippedAndBusyOnesMayBeTakenOverWhenAllowed)
{
    auto sound = Sound(1000);
    // Channel 1 is current and 2 is reserved, so the search lands on 3. The fifteen plays below
    // then fill every channel but the reserved one, which stays unavailable even though it is
    // idle.
    pool().ChannelByIndex(2)->Reserved = 1;
    EXPECT_EQ(IndexOf(pool().GetChannel()), 3);
    for (int i = 0; i < 15; ++i)
        pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    EXPECT_EQ(pool().GetChannel(), nullptr);
    // Channel 7 is still playing; clearing this flag alone makes it available for takeover.
    pool().ChannelByIndex(7)->PlayWhenFinished = 0;
    EXPECT_EQ(IndexOf(pool().GetChannel()), 7);
}

TEST_F(ChannelArrayTest, FinishedChannelsAreFreeAgain)
{
    auto sound = Sound(10);
    for (int i = 0; i < 16; ++i)
        pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    EXPECT_EQ(pool().GetChannel(), nullptr);
    game.Ticks(3);
    EXPECT_EQ(pool().CountPlaying(), 0);
    EXPECT_TRUE(pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f));
}

TEST_F(ChannelArrayTest, SoundVolumeFactorIsMultipliedInAndKept)
{
    auto sound = Sound(1000, 0.5f);
    game.game.SoundVolume = 80;
    // The volume is 0.8 * 0.5 * 0.5 = 0.2 on both rounds. The second round matters: had the first
    // play written its factor back into the sound, the sound's volume would be 0.25 and the result
    // 0.1.
    for (int play = 0; play < 2; ++play)
    {
        auto channel = pool().PlayGameSound(sound.get(), nullptr, 0.5f, 0.0f);
        ASSERT_TRUE(channel);
        EXPECT_FLOAT_EQ(channel->Channel->Volume(), 0.8f * 0.5f * 0.5f);
        EXPECT_FLOAT_EQ(sound->volume, 0.5f);
        EXPECT_FLOAT_EQ(channel->OriginalVolume, 0.5f);
    }
    // Balancing later keeps each channel's own factor.
    pool().Manage();
    // Channel 2 took the first play. Two sounds are far below the pool's MaxVol of 16, so
    // balancing leaves the 0.2 as it was.
    EXPECT_FLOAT_EQ(pool().ChannelByIndex(2)->Channel->Volume(), 0.8f * 0.5f * 0.5f);
}

// A play at a rate runs the sound faster (a rising combo) without changing the sound's own pitch.
TEST_F(ChannelArrayTest, ARateSpeedsUpThatPlayAloneAndKeepsTheSoundsPitch)
{
    auto sound = Sound(100);
    sound->pitch = 1.0f;
    auto fast = pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f, 2.0f);
    auto plain = pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    ASSERT_TRUE(fast && plain);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    // At twice the rate the 100 ms sound is over after 50 ms; at its own rate it still plays.
    game.Ticks(11);
    EXPECT_FALSE(fast->Channel->IsPlaying());
    EXPECT_TRUE(plain->Channel->IsPlaying());
    game.Ticks(11);
    EXPECT_FALSE(plain->Channel->IsPlaying());
}

TEST_F(ChannelArrayTest, VolumesAreBalancedAgainstHowManyPlay)
{
    auto small = TChannelArray::Create(4);
    // With MaxVol 2 the pool lowers volumes once more than two sounds play: four give 2 / 4 = 0.5
    // each, while an idle pool keeps the full 1.0.
    small->MaxVol = 2.0f;
    auto sound = Sound(1000);
    EXPECT_FLOAT_EQ(small->BalanceVolumes(0), 1.0f);
    for (int i = 0; i < 4; ++i)
        small->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(small->BalanceVolumes(0), 0.5f);
    for (int index = 1; index <= 4; ++index)
        EXPECT_FLOAT_EQ(small->ChannelByIndex(index)->Channel->Volume(), 0.5f);
    small->Kill();
    EXPECT_TRUE(small->Items.empty());
}

TEST_F(ChannelArrayTest, WithSoundOffNothingPlaysAndNoChannelChanges)
{
    auto sound = Sound(1000);
    game.game.SoundOff();
    // Remembered before the play to show that a refused play does not advance the ring either.
    const auto current = pool().Current;
    EXPECT_EQ(pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(pool().Current, current);
    EXPECT_EQ(pool().CountPlaying(), 0);
    std::shared_ptr<TChannel> channel = game.game.EscapeChannel;
    game.game.GameSoundPlay(channel, *sound, 0.0f);
    game.game.SoundPlay(sound->sound);
    EXPECT_FALSE(channel->IsPlaying());
    // SoundPlay is given no channel to look at, so its silence can only be seen in the mixer's
    // voice count.
    EXPECT_EQ(game.game.Mixer->ActiveVoices(), 0);
}

TEST_F(ChannelArrayTest, StoppedChannelIsReplacedAtTheEndOfTheRing)
{
    auto sound = Sound(1000);
    auto channel = pool().PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    ASSERT_EQ(IndexOf(channel), 2);
    // Stopping takes the channel out of the ring and appends a new one, keeping the size at 16.
    // That new last channel becomes current, so the next search wraps round to place 1.
    pool().StopGameChannel(channel);
    EXPECT_EQ(channel->Channel, nullptr);
    ASSERT_EQ(pool().Items.size(), 16u);
    EXPECT_EQ(IndexOf(channel), 0);
    EXPECT_EQ(pool().Current, pool().Items.back());
    EXPECT_EQ(pool().CountPlaying(), 0);
    EXPECT_EQ(IndexOf(pool().GetChannel()), 1);
}
