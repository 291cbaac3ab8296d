#pragma once

#include "game/play/LevelFile.h"
#include "game/play/RoundCard.h"

#include <vector>

class TRandom;

// Deals a level file for the round's rules without the card sprites: the bot's statistics, the tests and the
// tools build their rounds with it.

struct TRoundDeal
{
    std::vector<TRoundCard> table; // level order
    std::vector<TRoundCard> stock; // bottom first
};

// A level file's card as the rules see it; hats and blockers count when above 0, tools when not 0. A card naming
// two tools gives the later of tongs, knife, spatula, spray; one naming two blockers keeps the first of steak,
// egg, grease, onion.
TRoundCard RoundCardFrom(const TPlacedCard& placed);
// Shuffles a 52-card deck with the generator, deals the ordinary table cards from its top in level order and
// makes the tool cards for the table; the rest is the stock.
TRoundDeal DealRound(const TLevelFile& file, TRandom& random);
