#pragma once

// What happened at the window since the last poll, in our own terms: positions in window pixels, keys as
// Key:: codes (0..255), characters as Unicode code points.

enum class TEventKind
{
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Character,
    Quit,
    FocusLost,
    FocusGained
};

struct TPlatformEvent
{
    TEventKind kind = TEventKind::MouseMove;
    int x = 0;
    int y = 0;
    int button = 0; // 1 left, 2 right, 3 middle
    int key = 0;
    int character = 0;
    int wheel = 0;
};

class TEventSource
{
public:
    virtual ~TEventSource() = default;
    // Takes the next pending event; false when there is none.
    virtual bool Poll(TPlatformEvent& event) = 0;
};
