#pragma once

#include "platform/DisplayDevice.h"
#include "platform/SdlEventSource.h"
#include "platform/SdlRenderer.h"

struct SDL_Window;

enum class TDisplayKind
{
    Windowed,
    // An off-screen window drawn in software: no display server needed, for tests, bots and screenshots.
    Headless
};

// The game window on SDL with its renderer and events. The renderer object and its texture ids live as long
// as the device, across any number of Open() calls.
class TSdlDisplayDevice : public TDisplayDevice
{
public:
    explicit TSdlDisplayDevice(TDisplayKind kind);
    TSdlDisplayDevice(const TSdlDisplayDevice&) = delete;
    TSdlDisplayDevice& operator=(const TSdlDisplayDevice&) = delete;
    ~TSdlDisplayDevice() override;

    std::vector<TDisplayMode> Modes() override;
    int DesktopWidth() override;
    int DesktopHeight() override;
    int DesktopRefreshRate() override;

    TRenderer* Open(const TWindowRequest& request) override;
    void Close() override;
    TRenderer* Renderer() override;
    bool IsOpen() override;
    std::string LastError() const override { return lastError; }

    void SetTitle(const std::string& title) override;
    void SetIcon(const TPixels& icon) override;
    bool IsActive() override;
    void CentreWindow() override;
    void GetWindowPosition(int& x, int& y) override;
    void GetClientPosition(int& x, int& y) override;
    void Minimise() override;

    void ShowCursor(bool visible) override;
    void WarpMouse(int x, int y) override;
    bool GetMouse(int& x, int& y, int& buttons) override;

    TEventSource& Events() override { return events; }

private:
    bool InitVideo();
    SDL_Window* CreateWindow(const TWindowRequest& request);

    TDisplayKind kind;
    bool videoReady = false;
    SDL_Window* window = nullptr;
    TSdlRenderer renderer;
    TSdlEventSource events{renderer};
    std::string lastError;
};
