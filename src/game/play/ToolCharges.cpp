/*
 * Charges owned tools by counting their uncharged rows down to 0.
 */
#include "game/play/ToolCharges.h"

#include <algorithm>

float TToolCharges::Charge(int tool) const
{
    if (greyHeight[tool] <= 0)
        return 1;
    return std::clamp(1.0f - static_cast<float>(amount[tool]) / static_cast<float>(greyHeight[tool]), 0.0f, 1.0f);
}

void TToolCharges::ChargeAll(bool blender)
{
    for (int tool = 0; tool < 3; ++tool)
    {
        if (!owned[tool] || amount[tool] <= 0)
            continue;
        // The cut to whole rows favours the player: 64 goes 53, 42, 31, 20, 9, 0 in six steps, or
        // in four steps of 16 with the blender.
        const float step = static_cast<float>(greyHeight[tool]) / (blender ? 4.0f : 6.0f);
        amount[tool] = std::max(0, static_cast<int>(static_cast<float>(amount[tool]) - step));
    }
}
