/*
 * Maps each blocker to the tool that clears it; no blocker, or an unlisted value, gives None.
 */
#include "game/play/RoundCard.h"

TToolKind ToolFor(TBlockerKind blocker)
{
    switch (blocker)
    {
    case TBlockerKind::Grease:
        return TToolKind::Spray;
    case TBlockerKind::Egg:
        return TToolKind::Spatula;
    case TBlockerKind::Steak:
        return TToolKind::Tongs;
    case TBlockerKind::Onions:
        return TToolKind::Knife;
    default:
        return TToolKind::None;
    }
}
