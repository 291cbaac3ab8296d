/*
 * Wraps a mixer channel obtained through Game, which must therefore exist before Create, and stops
 * it on Kill.
 */
#include "framework/core/GameChannel.h"

#include "framework/core/Channel.h"
#include "framework/core/Game.h"

std::shared_ptr<TGameChannel> TGameChannel::Create()
{
    auto channel = std::make_shared<TGameChannel>();
    channel->Channel = Game->NewChannel();
    return channel;
}

void TGameChannel::Kill()
{
    if (Channel)
        Channel->Stop();
    Channel.reset();
}
