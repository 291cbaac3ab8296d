#pragma once

#include "platform/DesktopWindow.h"
#include "platform/DisplayDevice.h"
#include "platform/DrawListRenderer.h"
#include "platform/FramePacer.h"
#include "platform/SdlEventSource.h"
#include "platform/SdlRenderer.h"

struct SDL_Window;

enum class TDisplayKind
{
    Windowed,
    // No window: frames are kept as lists and drawn in memory by SDL's software renderer only when somebody
    // reads them (screenshots). Needs no display server and loads no graphics driver; for tests and bots.
    Headless
};

// The game window on SDL with its renderer and events. The renderer object and its texture ids live as long
// as the device, across any number of Open() calls. The game draws into a frame list in front of the renderer,
// so a frame equal to the last one shown is not drawn again.
class TSdlDisplayDevice : public TDisplayDevice, public TDesktopWindow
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

    bool IsVisible() override;
    void WaitForNextFrame() override;
    void GetPlacement(int& width, int& height, bool& maximised) override;
    void SetPlacement(int width, int height, bool maximised) override;
    bool PlacementChanged() override { return placementChanged; }
    long long FramesDrawn() override { return frames.FramesDrawn(); }
    long long FramesPresented() override { return frames.FramesPresented(); }
    std::size_t TextureBytes() override { return renderer.TextureBytes(); }

private:
    bool InitVideo();
    SDL_Window* CreateWindow(const TWindowRequest& request);
    TRenderer* OpenInMemory(const TWindowRequest& request);
    // Notes the size the player gave the window.
    void NoteResize();

    TDisplayKind kind;
    bool videoReady = false;
    SDL_Window* window = nullptr;
    TSdlRenderer renderer;
    TDrawListRenderer frames;
    TSdlEventSource events{renderer, frames};
    std::string lastError;
    TFramePacer pacer;
    bool fullScreen = false;
    int placedWidth = 0; // the window's size while not maximised; 0 while the game's own choice stands
    int placedHeight = 0;
    bool placedMaximised = false;
    bool placementChanged = false;
};
