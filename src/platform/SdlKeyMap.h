#pragma once

#include <string>

// Turns SDL's keys into our Key:: codes (0..255) for the SDL event source; -1 for a key we do not map.
// Plain ints here so the header stays free of SDL types.

namespace SdlKeyMap
{
// The layout-dependent key code decides; the physical scancode is the fallback for layouts whose letters are
// not Latin, so Q, W, E and R still work on them.
int FromSdlKey(int sdlKeycode, int sdlScancode);
// Looks a key up by SDL's own name for it, then maps it as a key press would be; -1 when unknown.
int FromSdlKeyName(const std::string& name);
} // namespace SdlKeyMap
