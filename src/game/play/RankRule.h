#pragma once

// Which rank may go on which: a card goes on the discard pile's top card when its rank is one above or below;
// where the round lets them wrap, a king and an ace go on each other. The round's rules play by it, and the level
// tools' solver builds its moves from it. Ranks run from 1 (ace) to 13 (king).
bool RankGoesOn(int rank, int topRank, bool kingAceWraps);
