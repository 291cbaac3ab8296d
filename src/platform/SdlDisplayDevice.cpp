#include "platform/SdlDisplayDevice.h"

#include "platform/Clock.h"

#include <SDL.h>

#include <algorithm>

namespace
{
// What a headless run pretends the desktop offers, so mode selection behaves as on a common monitor.
constexpr int HeadlessDesktopWidth = 1920;
constexpr int HeadlessDesktopHeight = 1080;
constexpr int HeadlessRefreshRate = 60;
constexpr TDisplayMode HeadlessModes[] = {
    {1920, 1080, 32, 60}, {1366, 768, 32, 60}, {1280, 720, 32, 60},
    {1024, 768, 32, 60},  {800, 600, 32, 60},  {640, 480, 32, 60},
};

// SDL counts the 24 colour bits of a 4-byte pixel; the game asks for such modes as 32-bit ones.
int DepthOf(Uint32 format)
{
    return SDL_BYTESPERPIXEL(format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(format));
}

bool LargerFirst(const TDisplayMode& a, const TDisplayMode& b)
{
    if (a.width != b.width)
        return a.width > b.width;
    if (a.height != b.height)
        return a.height > b.height;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    return a.refresh > b.refresh;
}
} // namespace

TSdlDisplayDevice::TSdlDisplayDevice(TDisplayKind kind)
    : kind(kind), frames(renderer, kind == TDisplayKind::Headless ? TDrawListRenderer::TShowing::OnReadPixels
                                                                  : TDrawListRenderer::TShowing::OnPresent)
{
    InitVideo();
    events.onResized = [this] { NoteResize(); };
}

TSdlDisplayDevice::~TSdlDisplayDevice()
{
    Close();
    if (videoReady)
        SDL_QuitSubSystem(kind == TDisplayKind::Headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO);
}

bool TSdlDisplayDevice::InitVideo()
{
    if (videoReady)
        return true;
    if (kind == TDisplayKind::Windowed)
    {
        videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    else
    {
        // Only the event queue (and with it the answer to a termination signal): no video driver is loaded.
        videoReady = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    if (!videoReady)
        lastError = std::string("cannot start the video system: ") + SDL_GetError();
    return videoReady;
}

std::vector<TDisplayMode> TSdlDisplayDevice::Modes()
{
    if (kind == TDisplayKind::Headless)
        return {std::begin(HeadlessModes), std::end(HeadlessModes)};
    std::vector<TDisplayMode> modes;
    if (!InitVideo())
        return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, index, &mode) == 0)
            modes.push_back({mode.w, mode.h, DepthOf(mode.format), mode.refresh_rate});
    }
    std::sort(modes.begin(), modes.end(), LargerFirst);
    return modes;
}

int TSdlDisplayDevice::DesktopWidth()
{
    SDL_DisplayMode mode{};
    if (kind == TDisplayKind::Headless || !InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return HeadlessDesktopWidth;
    return mode.w;
}

int TSdlDisplayDevice::DesktopHeight()
{
    SDL_DisplayMode mode{};
    if (kind == TDisplayKind::Headless || !InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return HeadlessDesktopHeight;
    return mode.h;
}

int TSdlDisplayDevice::DesktopRefreshRate()
{
    SDL_DisplayMode mode{};
    if (kind == TDisplayKind::Headless || !InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0 ||
        mode.refresh_rate <= 0)
        return HeadlessRefreshRate;
    return mode.refresh_rate;
}

SDL_Window* TSdlDisplayDevice::CreateWindow(const TWindowRequest& request)
{
    int width = request.width;
    int height = request.height;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (request.fullScreen)
    {
        // Made at the desktop's size from the start: without a window manager to honour the full-screen
        // state (a bare X server), the window would otherwise keep the requested size.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        width = DesktopWidth();
        height = DesktopHeight();
    }
    else
    {
        // The size the player last gave the window, when it still fits on the desktop; the game's picture is
        // fitted into it.
        flags |= SDL_WINDOW_RESIZABLE;
        if (placedWidth > 0 && placedHeight > 0 && placedWidth <= DesktopWidth() && placedHeight <= DesktopHeight())
        {
            width = placedWidth;
            height = placedHeight;
        }
        if (placedMaximised)
            flags |= SDL_WINDOW_MAXIMIZED;
    }
    return SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            flags);
}

// The new window and renderer are made before the old ones go, so a failed switch leaves the old picture.
TRenderer* TSdlDisplayDevice::Open(const TWindowRequest& request)
{
    if (!InitVideo())
        return nullptr;
    if (request.width <= 0 || request.height <= 0)
    {
        lastError = "cannot open a window of " + std::to_string(request.width) + "x" + std::to_string(request.height);
        return nullptr;
    }
    if (kind == TDisplayKind::Headless)
        return OpenInMemory(request);
    SDL_Window* created = CreateWindow(request);
    if (created == nullptr)
    {
        lastError = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::string error;
    const int pictureWidth = request.fullScreen ? DesktopWidth() : request.width;
    const int pictureHeight = request.fullScreen ? DesktopHeight() : request.height;
    if (!renderer.Attach(created, TSdlRenderer::TKind::Accelerated, pictureWidth, pictureHeight, error))
    {
        lastError = error;
        SDL_DestroyWindow(created);
        return nullptr;
    }
    if (window != nullptr)
        SDL_DestroyWindow(window);
    window = created;
    fullScreen = request.fullScreen;
    pacer.SetRate(DesktopRefreshRate());
    events.Discard();
    frames.Invalidate();
    SDL_StartTextInput();
    lastError.clear();
    return &frames;
}

// A full-screen request gets a frame of the pretended desktop's size, as a real full-screen window would.
TRenderer* TSdlDisplayDevice::OpenInMemory(const TWindowRequest& request)
{
    const int width = request.fullScreen ? HeadlessDesktopWidth : request.width;
    const int height = request.fullScreen ? HeadlessDesktopHeight : request.height;
    std::string error;
    if (!renderer.AttachMemory(width, height, error))
    {
        lastError = error;
        return nullptr;
    }
    events.Discard();
    frames.Invalidate();
    lastError.clear();
    return &frames;
}

void TSdlDisplayDevice::Close()
{
    renderer.Detach();
    if (window != nullptr)
    {
        SDL_StopTextInput();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    events.Discard();
}

// Textures may be made before the window exists (fonts load first); they are uploaded when it opens, and drawing
// does nothing until then.
TRenderer* TSdlDisplayDevice::Renderer() { return &frames; }

bool TSdlDisplayDevice::IsOpen() { return renderer.Attached(); }

void TSdlDisplayDevice::SetTitle(const std::string& title)
{
    if (window != nullptr)
        SDL_SetWindowTitle(window, title.c_str());
}

void TSdlDisplayDevice::SetIcon(const TPixels& icon)
{
    if (window == nullptr || icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4)
        return;
    // SDL copies the icon, so the surface may borrow our pixels for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()),
                                                              icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

bool TSdlDisplayDevice::IsActive()
{
    if (kind == TDisplayKind::Headless)
        return true;
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool TSdlDisplayDevice::IsVisible()
{
    if (kind == TDisplayKind::Headless || window == nullptr)
        return true;
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void TSdlDisplayDevice::WaitForNextFrame()
{
    // Minimised, the loop wakes only often enough for the logic's ticks to keep up (20 times a second).
    constexpr int HiddenFrameMs = 50;
    TSystemClock clock;
    if (!IsVisible())
    {
        clock.Sleep(HiddenFrameMs);
        pacer.Restart();
        return;
    }
    clock.Sleep(std::max(1, pacer.SleepAfterFrame(clock.Millisecs())));
}

void TSdlDisplayDevice::NoteResize()
{
    if (window == nullptr || fullScreen)
        return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & SDL_WINDOW_FULLSCREEN) != 0)
        return;
    const bool maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // A maximised window keeps the size it returns to, not the desktop's.
    if (maximised != placedMaximised || (!maximised && (width != placedWidth || height != placedHeight)))
        placementChanged = true;
    placedMaximised = maximised;
    if (!maximised)
    {
        placedWidth = width;
        placedHeight = height;
    }
}

void TSdlDisplayDevice::GetPlacement(int& width, int& height, bool& maximised)
{
    width = placedWidth;
    height = placedHeight;
    maximised = placedMaximised;
}

void TSdlDisplayDevice::SetPlacement(int width, int height, bool maximised)
{
    placedWidth = width > 0 && height > 0 ? width : 0;
    placedHeight = width > 0 && height > 0 ? height : 0;
    placedMaximised = maximised;
    placementChanged = false;
}

void TSdlDisplayDevice::CentreWindow()
{
    if (window != nullptr)
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void TSdlDisplayDevice::GetWindowPosition(int& x, int& y)
{
    x = 0;
    y = 0;
    if (window == nullptr)
        return;
    int top = 0;
    int left = 0;
    SDL_GetWindowPosition(window, &x, &y);
    // SDL places the client area; the frame sits around it when the window manager reports one.
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0)
    {
        x -= left;
        y -= top;
    }
}

void TSdlDisplayDevice::GetClientPosition(int& x, int& y)
{
    x = 0;
    y = 0;
    if (window != nullptr)
        SDL_GetWindowPosition(window, &x, &y);
}

void TSdlDisplayDevice::Minimise()
{
    if (window != nullptr && kind == TDisplayKind::Windowed)
        SDL_MinimizeWindow(window);
}

void TSdlDisplayDevice::ShowCursor(bool visible)
{
    if (kind == TDisplayKind::Windowed && videoReady)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void TSdlDisplayDevice::WarpMouse(int x, int y)
{
    if (kind != TDisplayKind::Windowed || window == nullptr)
        return;
    int windowX = 0;
    int windowY = 0;
    renderer.ToWindow(x, y, windowX, windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
}

bool TSdlDisplayDevice::GetMouse(int& x, int& y, int& buttons)
{
    x = 0;
    y = 0;
    buttons = 0;
    if (!videoReady || kind == TDisplayKind::Headless)
        return false;
    int windowX = 0;
    int windowY = 0;
    const Uint32 state = SDL_GetMouseState(&windowX, &windowY);
    renderer.ToPicture(windowX, windowY, x, y);
    buttons = ((state & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | ((state & SDL_BUTTON_RMASK) != 0 ? 2 : 0) |
              ((state & SDL_BUTTON_MMASK) != 0 ? 4 : 0);
    return true;
}
