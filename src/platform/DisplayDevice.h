#pragma once

#include "platform/Events.h"
#include "platform/Renderer.h"

#include <string>
#include <vector>

struct TDisplayMode
{
    int width = 0;
    int height = 0;
    int depth = 32;
    int refresh = 60;
};

struct TWindowRequest
{
    int width = 1024;
    int height = 768;
    bool fullScreen = false; // a desktop-sized full-screen window; the picture is scaled into it
    std::string title;
};

// The game window, its renderer and its events, and what the desktop offers. One per run; tests use fakes.
class TDisplayDevice
{
public:
    virtual ~TDisplayDevice() = default;

    // Full-screen modes the display offers, largest first.
    virtual std::vector<TDisplayMode> Modes() = 0;
    virtual int DesktopWidth() = 0;
    virtual int DesktopHeight() = 0;
    virtual int DesktopRefreshRate() = 0;

    // Opens (or replaces) the window; null on failure, with the reason in LastError().
    virtual TRenderer* Open(const TWindowRequest& request) = 0;
    virtual void Close() = 0;
    // The drawing target; it may exist (and take textures) before the window opens.
    virtual TRenderer* Renderer() = 0;
    // True while a window is open to draw in.
    virtual bool IsOpen() { return Renderer() != nullptr; }
    virtual std::string LastError() const = 0;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetIcon(const TPixels& icon) = 0;
    virtual bool IsActive() = 0;
    virtual void CentreWindow() = 0;
    virtual void GetWindowPosition(int& x, int& y) = 0;
    virtual void GetClientPosition(int& x, int& y) = 0;
    virtual void Minimise() = 0;

    virtual void ShowCursor(bool visible) = 0;
    // Moves the system pointer to a point in window pixels.
    virtual void WarpMouse(int x, int y) = 0;
    // The pointer in window pixels and the held buttons (bit 0 left, bit 1 right, bit 2 middle).
    virtual bool GetMouse(int& x, int& y, int& buttons) = 0;

    virtual TEventSource& Events() = 0;
};
