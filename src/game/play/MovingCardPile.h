#pragma once

#include "game/play/Holder.h"

#include <memory>

// Special cards leaving the discard pile for their last flight off the screen.
class TMovingCardPile : public THolder
{
public:
    static std::shared_ptr<TMovingCardPile> Create();
};
