#pragma once

#include "game/play/Holder.h"

#include <memory>

// The table: every card the level dealt. Its cards run their overlap tests whenever the pile is asked to.
class TGameCardPile : public THolder
{
public:
    static std::shared_ptr<TGameCardPile> Create();
    void CheckAllOverlap();
    // Moves, then manages every card with the one-shot overlap request, which it then clears.
    void Manage() override;
};
