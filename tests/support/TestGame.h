#pragma once

#include "framework/core/Game.h"
#include "platform/DisplayDevice.h"
#include "platform/Events.h"
#include "platform/RecordingRenderer.h"

// A game object for framework tests: Game points at it while it lives, and its display is a window-less fake whose
// renderer records every call. Tests that need more of the game object set its fields directly.

// No events ever arrive.
class TNoEvents : public TEventSource
{
public:
    bool Poll(TPlatformEvent&) override { return false; }
};

// A display with no window: one recording renderer, a 1024x768 desktop, and a pointer that never moves.
class TFakeDisplay : public TDisplayDevice
{
public:
    std::vector<TDisplayMode> Modes() override { return {{1024, 768, 32, 60}}; }
    int DesktopWidth() override { return 1024; }
    int DesktopHeight() override { return 768; }
    int DesktopRefreshRate() override { return 60; }
    TRenderer* Open(const TWindowRequest&) override { return &renderer; }
    void Close() override {}
    TRenderer* Renderer() override { return &renderer; }
    std::string LastError() const override { return {}; }
    void SetTitle(const std::string&) override {}
    void SetIcon(const TPixels&) override {}
    bool IsActive() override { return true; }
    void CentreWindow() override {}
    void GetWindowPosition(int& x, int& y) override { x = y = 0; }
    void GetClientPosition(int& x, int& y) override { x = y = 0; }
    void Minimise() override {}
    void ShowCursor(bool) override {}
    void WarpMouse(int, int) override {}
    bool GetMouse(int& x, int& y, int& buttons) override
    {
        x = y = buttons = 0;
        return true;
    }
    TEventSource& Events() override { return events; }

    TRecordingRenderer renderer;

private:
    TNoEvents events;
};

// Declared first so that the display outlives the game object's images.
class TTestGame
{
public:
    TTestGame()
    {
        game.Display = &display;
        Game = &game;
    }
    ~TTestGame() { Game = previous; }
    TTestGame(const TTestGame&) = delete;
    TTestGame& operator=(const TTestGame&) = delete;

    TRecordingRenderer& Renderer() { return display.renderer; }

    TFakeDisplay display;
    TGame game;

private:
    TGame* previous = Game;
};
