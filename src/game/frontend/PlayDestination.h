#pragma once

#include <vector>

// Whether "play" takes the player straight back into a round: only with a resume marker and a chosen state that is
// part of the campaign and open to the player; otherwise the map opens.
bool ResumeIntoRound(bool markerExists, int state, int maxLevels, const std::vector<int>& levelBought,
                     bool developer);
