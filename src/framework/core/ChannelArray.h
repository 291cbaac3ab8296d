#pragma once

#include <memory>
#include <vector>

class TGameChannel;
class TGameSound;

// The pool of sound-effect channels, handed out in turn, whose volumes are balanced against how many play.
class TChannelArray
{
public:
    static std::shared_ptr<TChannelArray> Create(int count);

    float BalanceVolumes(int extra);
    // 1-based.
    std::shared_ptr<TGameChannel> ChannelByIndex(int index);
    int CountPlaying() const;
    // The next free channel after the last one handed out; none when all are busy.
    std::shared_ptr<TGameChannel> GetChannel();
    void Kill();
    void Manage();
    // Plays a sound on the given channel or a free one; answers the channel, none when nothing was free (or sound
    // is off, which leaves every channel as it was). The sound's own volume factor is multiplied in, and rate
    // multiplies its own pitch for this play alone (a rising combo, a card flip that varies).
    std::shared_ptr<TGameChannel> PlayGameSound(TGameSound* sound, std::shared_ptr<TGameChannel> channel, float volume,
                                                float pan, float rate = 1.0f);
    void SetVolume(float factor);
    void StopGameChannel(const std::shared_ptr<TGameChannel>& channel);

    std::vector<std::shared_ptr<TGameChannel>> Items;
    float MaxVol = 1.5f;
    std::shared_ptr<TGameChannel> Current;
};
