#include "framework/core/ChannelArray.h"

#include "framework/core/Channel.h"
#include "framework/core/Game.h"
#include "framework/core/GameChannel.h"
#include "framework/core/GameSound.h"

#include <algorithm>

std::shared_ptr<TChannelArray> TChannelArray::Create(int count)
{
    auto array = std::make_shared<TChannelArray>();
    for (int i = 0; i < count; ++i)
        array->Items.push_back(TGameChannel::Create());
    if (!array->Items.empty())
        array->Current = array->Items.front();
    return array;
}

float TChannelArray::BalanceVolumes(int extra)
{
    const int playing = CountPlaying() + extra;
    const float balance = playing == 0 ? 1.0f : std::min(1.0f, MaxVol / static_cast<float>(playing));
    SetVolume(balance);
    return balance;
}

std::shared_ptr<TGameChannel> TChannelArray::ChannelByIndex(int index)
{
    if (index < 1 || index > static_cast<int>(Items.size()))
        return nullptr;
    return Items[static_cast<std::size_t>(index - 1)];
}

int TChannelArray::CountPlaying() const
{
    return static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const auto& item) {
        return item->Channel && item->Channel->IsPlaying();
    }));
}

std::shared_ptr<TGameChannel> TChannelArray::GetChannel()
{
    if (Items.empty())
        return nullptr;
    const auto found = std::find(Items.begin(), Items.end(), Current);
    // Without a current channel the walk starts at the first, as if the last had been handed out.
    const std::size_t start = found == Items.end() ? Items.size() - 1 : static_cast<std::size_t>(found - Items.begin());
    std::size_t index = start;
    do
    {
        index = (index + 1) % Items.size();
        Current = Items[index];
        const bool busy = Current->PlayWhenFinished && Current->Channel && Current->Channel->IsPlaying();
        if (!Current->Reserved && !busy)
            return Current;
    } while (index != start);
    return nullptr;
}

void TChannelArray::Kill()
{
    for (const auto& item : Items)
        item->Kill();
    Items.clear();
    Current.reset();
}

void TChannelArray::Manage()
{
    BalanceVolumes(0);
}

std::shared_ptr<TGameChannel> TChannelArray::PlayGameSound(TGameSound* sound, std::shared_ptr<TGameChannel> channel,
                                                            float volume, float pan, float rate)
{
    // With sound off nothing plays and no channel changes, not even the turn order.
    if (sound == nullptr || !Game->Sound)
        return nullptr;
    if (!channel)
        channel = GetChannel();
    if (!channel)
        return nullptr;
    channel->OriginalVolume = volume;
    channel->SoundFactor = sound->volume;
    const float balance = BalanceVolumes(1);
    // The sound's own factor is multiplied in, never overwritten, so it holds for every later play.
    // The rate is taken when the sound is cued, so the sound's own pitch is put back at once.
    const float pitch = sound->pitch;
    if (rate > 0.0f)
        sound->pitch = pitch * rate;
    sound->PlayInChannel(channel->Channel, pan, sound->volume * balance * volume);
    sound->pitch = pitch;
    return channel;
}

void TChannelArray::SetVolume(float factor)
{
    const float soundVolume = static_cast<float>(Game->SoundVolume) / 100.0f;
    for (const auto& item : Items)
        if (item->Channel)
            item->Channel->SetVolume(soundVolume * item->OriginalVolume * item->SoundFactor * factor);
}

void TChannelArray::StopGameChannel(const std::shared_ptr<TGameChannel>& channel)
{
    if (!channel)
        return;
    const auto found = std::find(Items.begin(), Items.end(), channel);
    if (found == Items.end())
    {
        channel->Kill();
        return;
    }
    Items.erase(found);
    channel->Kill();
    Items.push_back(TGameChannel::Create());
    Current = Items.back();
}
