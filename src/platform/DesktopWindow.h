#pragma once

#include <cstddef>

// What a game window on a desktop offers beyond drawing and events: whether anybody can see it, pacing of frames
// to the display, the size the player gave it (kept by the settings between runs), and figures for benchmarks.
// The SDL display device offers it; the main loop and the settings ask the display for it.
class TDesktopWindow
{
public:
    virtual ~TDesktopWindow() = default;

    // False while the window is minimised or hidden: nothing drawn would be seen.
    virtual bool IsVisible() = 0;
    // Sleeps until the next frame is due at the display's refresh rate (or, minimised, a slower rate), whether or
    // not showing the last frame waited for the vertical blank.
    virtual void WaitForNextFrame() = 0;

    // The window's size while not maximised (0 when the player never changed it), and whether it is maximised.
    virtual void GetPlacement(int& width, int& height, bool& maximised) = 0;
    // The placement the next window opens with; a size that does not fit the desktop is not used.
    virtual void SetPlacement(int width, int height, bool maximised) = 0;
    // True once the player resized or maximised the window since SetPlacement.
    virtual bool PlacementChanged() = 0;

    // Frames the game ended, and of those the ones that reached the screen (an unchanged frame is not shown).
    virtual long long FramesDrawn() = 0;
    virtual long long FramesPresented() = 0;
    // Memory held by the textures' pixels on the game's side (not what the graphics driver holds).
    virtual std::size_t TextureBytes() = 0;
};
