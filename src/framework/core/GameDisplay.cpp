// Display mode selection: the window or full-screen display, the design area scaled onto it (with optional bars
// that keep its proportions), pointer mapping, and the display toggles.

#include "framework/core/Game.h"

#include "framework/core/Fatal.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"

#include <algorithm>
#include <cmath>

namespace
{
// A size that SearchMode may choose, with the value that WideScreen takes if it is chosen.
struct TCandidate
{
    int width;
    int height;
    int wide;
};

// A size counts if it is listed at 32, 24 or 16 bits; the colour depth found is not reported.
bool ModeOffered(TDisplayDevice& display, int width, int height)
{
    const std::vector<TDisplayMode> modes = display.Modes();
    for (int depth : {32, 24, 16})
        for (const TDisplayMode& mode : modes)
            if (mode.width == width && mode.height == height && mode.depth == depth)
                return true;
    return false;
}
} // namespace

// Gives the design size, not the window's. It also updates the wide-screen offset, so calling it
// has an effect beyond its two results.
void TGame::GetResolution(int& width, int& height)
{
    if (WideScreen)
    {
        width = WideWidth;
        height = WideHeight;
    }
    else
    {
        width = NormalWidth;
        height = NormalHeight;
    }
    CalcWideScreenOffSet();
}

void TGame::CalcWideScreenOffSet()
{
    // Half of the extra width, which centres the normal area in the wide one: widths of 1280 and
    // 1024 give 128.
    WideScreenOffSetX = WideScreen ? static_cast<float>(WideWidth - NormalWidth) / 2.0f : 0.0f;
}

// Centres the normal area on the screen. The end values lie just outside it: with a ScreenWidth of
// 1280 and a NormalWidth of 1024, x runs from 128 up to but not including 1152.
void TGame::SetScreenPos()
{
    screenStartX = (ScreenWidth - NormalWidth) / 2;
    screenStartY = (ScreenHeight - NormalHeight) / 2;
    screenEndX = screenStartX + NormalWidth;
    screenEndY = screenStartY + NormalHeight;
}

void TGame::SearchMode()
{
    int compareWidth = DesktopWidth;
    int compareHeight = DesktopHeight;
    // A window must leave some of the desktop free. On a 1024x768 desktop the limit is 1019x738,
    // so 1024x768 is refused and 800x600 fits. Desktops up to 480 high get no margin, or even
    // 640x480 would fail there.
    if (!FullScreen && DesktopHeight > 480)
    {
        compareWidth -= 5;
        compareHeight -= 30;
    }
    // Built once before the search, because the loop overwrites WideScreen, on which the last two
    // entries depend.
    const TCandidate candidates[] = {
        {640, 480, 0},
        {800, 600, 0},
        {1024, 768, 0},
        WideScreen ? TCandidate{1280, 720, 1} : TCandidate{1024, 768, 0},
        WideScreen ? TCandidate{WideWidth, WideHeight, 1} : TCandidate{NormalWidth, NormalHeight, 0},
    };
    int next = static_cast<int>(std::size(candidates)) - 1;
    bool found = false;
    // Largest candidate first; a full-screen candidate also needs a display mode of its size. A window only has
    // to fit on the desktop.
    do
    {
        // Every candidate has been refused. RaiseFatal must not return, since the index below
        // would be negative.
        if (next < 0)
            RaiseFatal("Cannot find a suitable resolution. Desktop Resolution= " + std::to_string(DesktopWidth) + "x" +
                       std::to_string(DesktopHeight));
        const TCandidate& candidate = candidates[next--];
        WindowWidth = candidate.width;
        WindowHeight = candidate.height;
        // Falling back to a normal candidate switches wide screen off, so GetResolution gives the
        // normal design size from here on.
        WideScreen = candidate.wide;
        found = !FullScreen || ModeOffered(*Display, WindowWidth, WindowHeight);
    } while (!(WindowWidth <= compareWidth && WindowHeight <= compareHeight && found));
}

bool TGame::TryFullScreen()
{
    InitStage = 114;
    TWindowRequest request{WindowWidth, WindowHeight, true, WindowTitle};
    if (!Display->Open(request))
        return false;
    // A full-screen window covers the desktop; the design area is scaled into what it really is.
    WindowWidth = Renderer()->OutputWidth();
    WindowHeight = Renderer()->OutputHeight();
    Depth = 32;
    // Needs the real window size set just above, because the pointer scale factors are divided by
    // it.
    DoSetVirtualResolution();
    return true;
}

bool TGame::TryWindowed()
{
    InitStage = 118;
    TWindowRequest request{WindowWidth, WindowHeight, false, WindowTitle};
    if (!Display->Open(request))
        return false;
    Depth = 0;
    DoSetVirtualResolution();
    InitStage = 119;
    WindowHandle = 1;
    InitStage = 130;
    Display->CentreWindow();
    InitStage = 131;
    // The positions are read after centring, which moves the window.
    SetWindowCoords();
    SetClientCoords();
    return true;
}

void TGame::GraphicsCreate()
{
    GetResolution(WindowWidth, WindowHeight);
    // One drawing back end on Linux: the driver setting is kept for the settings file only.
    DriverDX9 = 0;
    InitStage = 112;
    // The desktop is measured on the first call only. Later calls, which may come while a
    // full-screen mode is in use, keep those figures.
    if (FirstTime)
    {
        FirstTime = 0;
        DesktopRefreshRate = Display->DesktopRefreshRate();
        DesktopWidth = Display->DesktopWidth();
        DesktopHeight = Display->DesktopHeight();
    }
    if (FullScreen && Display->Modes().empty())
        FullScreen = 0;
    SearchMode();
    // SearchMode may have changed WideScreen, so the offset is worked out again.
    CalcWideScreenOffSet();
    if (FullScreen && !TryFullScreen())
    {
        InitStage = 117;
        FullScreen = 0;
        GetResolution(WindowWidth, WindowHeight);
        // The search is repeated because a window has tighter limits than full screen and may need
        // a smaller size.
        SearchMode();
    }
    // Reached both when a window was asked for and when full screen has just failed. There is
    // nothing left to fall back on after this.
    if (!FullScreen && !TryWindowed())
    {
        InitStage = 11801;
        RaiseFatal("Cannot create Windowed Mode at " + std::to_string(WindowWidth) + "x" +
                   std::to_string(WindowHeight) + " " + std::to_string(DesktopRefreshRate - 5) + "Hz");
    }
    if (FullScreen)
    {
        InitStage = 133;
        WindowHandle = 1;
    }
    InitStage = 134;
    // Old input goes, but not a request to close (a signal during start-up).
    TPlatformEvent stale;
    while (Display->Events().Poll(stale))
        if (stale.kind == TEventKind::Quit)
            TerminatedEvent = 1;
    InitStage = 135;
    SetPriority();
    InitStage = 136;
    GameRefreshRate = -1;
    InitStage = 139;
    SetScreenPos();
}

void TGame::DoSetVirtualResolution()
{
    TRenderer& target = *Renderer();
    int width = 0;
    int height = 0;
    GetResolution(width, height);
    target.SetVirtualResolution(target.OutputWidth(), target.OutputHeight());
    target.SetViewport(0, 0, target.OutputWidth(), target.OutputHeight());
    target.SetOrigin(0, 0);
    // Several frames are cleared and shown, so that the buffers of a double- or triple-buffered
    // display lose their old picture, also where the bars will be.
    for (int i = 0; i < 4; ++i)
    {
        target.Clear();
        target.Present(FixedTicks > 0 ? 0 : -1);
    }
    if (!FullScreen || !AspectRatioMode)
    {
        if (width == WindowWidth)
        {
            if (!AspectRatioMode)
                UsingVirtualResolution = 0;
            return;
        }
        target.SetVirtualResolution(width, height);
        // Design units per window pixel: a design width of 1024 in a window 800 wide gives 1.28,
        // so window x 400 maps to 512.
        VirtualScaleX = static_cast<float>(width) / static_cast<float>(WindowWidth);
        VirtualScaleY = static_cast<float>(height) / static_cast<float>(WindowHeight);
        target.SetViewport(0, 0, width, height);
        UsingVirtualResolution = 1;
        return;
    }
    const float designRatio = static_cast<float>(width) / static_cast<float>(height);
    const float desktopRatio = static_cast<float>(DesktopWidth) / static_cast<float>(std::max(DesktopHeight, 1));
    // The desktop is wider in shape than the design, so the height is filled and the bars go at
    // the sides.
    if (desktopRatio >= designRatio)
    {
        // For a 1024x768 design on a 1920x1080 desktop the virtual width is 1365 and vxoff about
        // 170.67, the width of one bar in design units.
        const int virtualWidth = static_cast<int>(static_cast<float>(width) * desktopRatio / designRatio);
        target.SetVirtualResolution(virtualWidth, height);
        vxoff = (static_cast<float>(DesktopWidth) -
                 static_cast<float>(width) * static_cast<float>(DesktopHeight) / static_cast<float>(height)) *
                static_cast<float>(height) / (2.0f * static_cast<float>(DesktopHeight));
        vyoff = 0;
        // Drawing starts at a whole unit (170 in that example), while vxoff keeps its fraction for
        // the pointer mapping.
        target.SetViewport(static_cast<int>(vxoff), 0, width, height);
        target.SetOrigin(static_cast<float>(static_cast<int>(vxoff)), 0);
        VirtualScaleX = static_cast<float>(virtualWidth) / static_cast<float>(WindowWidth);
        VirtualScaleY = static_cast<float>(height) / static_cast<float>(WindowHeight);
    }
    else
    {
        // The same for a desktop taller in shape, with bars above and below: a 1280x720 design on
        // 1280x1024 gives a virtual height of 1024 and a vyoff of 152.
        const int virtualHeight = static_cast<int>(static_cast<float>(height) * designRatio / desktopRatio);
        target.SetVirtualResolution(width, virtualHeight);
        vxoff = 0;
        vyoff = (static_cast<float>(DesktopHeight) -
                 static_cast<float>(height) * static_cast<float>(DesktopWidth) / static_cast<float>(width)) *
                static_cast<float>(width) / (2.0f * static_cast<float>(DesktopWidth));
        target.SetViewport(0, static_cast<int>(vyoff), width, height);
        target.SetOrigin(0, static_cast<float>(static_cast<int>(vyoff)));
        VirtualScaleX = static_cast<float>(width) / static_cast<float>(WindowWidth);
        VirtualScaleY = static_cast<float>(virtualHeight) / static_cast<float>(WindowHeight);
    }
    UsingVirtualResolution = 1;
}

void TGame::MapPointer(int windowX, int windowY, int& designX, int& designY) const
{
    if (!UsingVirtualResolution)
    {
        designX = windowX;
        designY = windowY;
        return;
    }
    // Scales first, then takes off the bar. With the 1920x1080 example the scale is about 0.711,
    // so window x 960 becomes 683, less 170.67, which is cut to 512, the middle of the design.
    // Points in the left or upper bar come out negative.
    designX = TruncToInt(std::floor(windowX * VirtualScaleX + 0.5) - vxoff);
    designY = TruncToInt(std::floor(windowY * VirtualScaleY + 0.5) - vyoff);
}

void TGame::DoMoveMouse(int x, int y)
{
    if (!Display)
        return;
    // The reverse of MapPointer, so the bar is added before dividing by the scale: 512 goes back
    // to 960.
    if (UsingVirtualResolution)
        Display->WarpMouse(TruncToInt((x + vxoff) / VirtualScaleX), TruncToInt((y + vyoff) / VirtualScaleY));
    else
        Display->WarpMouse(x, y);
}

void TGame::RestoreMouseCoords()
{
    if (FullScreen)
    {
        // The old position may lie outside the new screen after a change of mode.
        Mouse->x = std::clamp(Mouse->x, 0, ScreenWidth - 1);
        Mouse->y = std::clamp(Mouse->y, 0, ScreenHeight - 1);
    }
    DoMoveMouse(Mouse->x, Mouse->y);
}

int TGame::GetActiveWindowSafe()
{
    return Display && Display->IsActive() ? 1 : 0;
}

void TGame::SetWindowCoords()
{
    if (Display)
        Display->GetWindowPosition(WindowX, WindowY);
}

void TGame::SetClientCoords()
{
    if (Display)
        Display->GetClientPosition(ClientX, ClientY);
}

void TGame::ToggleSystemPointer()
{
    Mouse->useSystemPointer = !Mouse->useSystemPointer;
    if (Display)
        Display->ShowCursor(Mouse->useSystemPointer != 0);
}

namespace
{
void FinishToggle(TGame& game, bool screenPos)
{
    game.IniUpdate(1);
    game.FixedRateLogic->Init(game.Millisecs());
    game.FixedRateLogic->HistoryClear();
    if (screenPos)
        game.SetScreenPos();
}
} // namespace

void TGame::ToggleFullScreen()
{
    // ForceWindowedMode blocks only the way into full screen; leaving it still works.
    if (!FullScreen && ForceWindowedMode)
        return;
    FullScreen = !FullScreen;
    if (FullScreen)
    {
        if (!Mouse->useSystemPointer && Display)
            Display->ShowCursor(false);
    }
    else
    {
        // The windowed branch of DoSetVirtualResolution does not reset the offsets, so without
        // this MapPointer could go on subtracting bars that are gone.
        vxoff = vyoff = 0;
        UsingVirtualResolution = 0;
    }
    // A button held during the switch might never report its release to the new window.
    Mouse->ClearButtons();
    GraphicsCreate();
    RestoreMouseCoords();
    // Saved last, because GraphicsCreate may have put FullScreen back to 0.
    FinishToggle(*this, true);
}

void TGame::ToggleWideScreen()
{
    ForceWindowedMode = 0;
    // Remembers what was asked for, since GraphicsCreate can turn WideScreen off again if no wide
    // size fits.
    const bool on = !WideScreen;
    if (on)
    {
        WideScreen = 1;
        CalcWideScreenOffSet();
    }
    else
    {
        WideScreen = 0;
        UsingVirtualResolution = 0;
        WideScreenOffSetX = 0;
    }
    Mouse->ClearButtons();
    GraphicsCreate();
    if (FullScreen)
        DoSetVirtualResolution();
    RestoreMouseCoords();
    FinishToggle(*this, true);
    // The pointer moves along with the normal area: with widths of 1280 and 1024 it goes 128 to
    // the right when wide screen comes on and 128 back when it goes off.
    const int shift = (WideWidth - NormalWidth) / 2;
    DoMoveMouse(Mouse->x + (on ? shift : -shift), Mouse->y);
}

void TGame::ToggleAspectRatioMode()
{
    if (!AspectRatioMode)
        AspectRatioMode = 1;
    else
    {
        AspectRatioMode = 0;
        vxoff = vyoff = 0;
        UsingVirtualResolution = 0;
    }
    Mouse->ClearButtons();
    // The window stays as it is; only the scaling onto it is worked out again.
    DoSetVirtualResolution();
    RestoreMouseCoords();
    FinishToggle(*this, true);
}

void TGame::ToggleVSync()
{
    VSync = !VSync;
    IniUpdate(1);
    SetFlipSync();
    FixedRateLogic->Init(Millisecs());
    FixedRateLogic->HistoryClear();
}

int TGame::SetDriver(int driver)
{
    // Any non-zero driver counts as 1, so going from 1 to 2 is no change and the display is not
    // rebuilt.
    const int wanted = driver ? 1 : 0;
    if ((Driver ? 1 : 0) == wanted)
        return 0;
    Driver = wanted;
    GraphicsCreate();
    DoMoveMouse(Mouse->x, Mouse->y);
    IniUpdate(1);
    FixedRateLogic->Init(Millisecs());
    FixedRateLogic->HistoryClear();
    // Drops keys and clicks that came in while the display was being rebuilt.
    FlushKeys();
    FlushMouse();
    return 1;
}
