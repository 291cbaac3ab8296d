#include "platform/SdlDisplayDevice.h"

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

TSdlDisplayDevice::TSdlDisplayDevice(TDisplayKind kind) : kind(kind) { InitVideo(); }

TSdlDisplayDevice::~TSdlDisplayDevice()
{
    Close();
    if (videoReady)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
        // Overrides SDL_VIDEODRIVER from the environment: a headless run must never open a real window.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        for (const char* driver : {"offscreen", "dummy"})
        {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
            videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (videoReady)
                break;
        }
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
    if (request.fullScreen && kind == TDisplayKind::Headless)
    {
        // The off-screen driver has no real desktop; a window of the pretended desktop's size stands for it.
        width = HeadlessDesktopWidth;
        height = HeadlessDesktopHeight;
    }
    else if (request.fullScreen)
    {
        // Made at the desktop's size from the start: without a window manager to honour the full-screen
        // state (a bare X server), the window would otherwise keep the requested size.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        width = DesktopWidth();
        height = DesktopHeight();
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
    SDL_Window* created = CreateWindow(request);
    if (created == nullptr)
    {
        lastError = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const auto rendererKind =
        kind == TDisplayKind::Headless ? TSdlRenderer::TKind::Software : TSdlRenderer::TKind::Accelerated;
    std::string error;
    if (!renderer.Attach(created, rendererKind, error))
    {
        lastError = error;
        SDL_DestroyWindow(created);
        return nullptr;
    }
    if (window != nullptr)
        SDL_DestroyWindow(window);
    window = created;
    events.Discard();
    SDL_StartTextInput();
    lastError.clear();
    return &renderer;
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
TRenderer* TSdlDisplayDevice::Renderer() { return &renderer; }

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
    if (kind == TDisplayKind::Windowed && window != nullptr)
        SDL_WarpMouseInWindow(window, x, y);
}

bool TSdlDisplayDevice::GetMouse(int& x, int& y, int& buttons)
{
    x = 0;
    y = 0;
    buttons = 0;
    if (!videoReady)
        return false;
    const Uint32 state = SDL_GetMouseState(&x, &y);
    buttons = ((state & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | ((state & SDL_BUTTON_RMASK) != 0 ? 2 : 0) |
              ((state & SDL_BUTTON_MMASK) != 0 ? 4 : 0);
    return true;
}
