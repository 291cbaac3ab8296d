#pragma once

#include "game/play/Holder.h"

#include <memory>

// The discard pile: its top card is the card in play.
class TDiscardPile : public THolder
{
public:
    static std::shared_ptr<TDiscardPile> Create();
};
