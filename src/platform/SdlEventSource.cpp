/*
 * Pulls SDL events one at a time and turns each into none, one or several entries of the pending
 * queue, from which Poll hands out the oldest. Window changes also act at once on the renderer,
 * the frame list and the resize callback, so their effect is in place before any later pointer
 * event is converted.
 */
#include "platform/SdlEventSource.h"

#include "platform/DrawListRenderer.h"
#include "platform/KeyCodes.h"
#include "platform/SdlKeyMap.h"
#include "platform/SdlRenderer.h"
#include "platform/Utf8.h"

#include <SDL.h>

namespace
{
int ToOurButton(Uint8 sdlButton)
{
    // SDL numbers the middle button 2 and the right one 3, the reverse of ours. Extra buttons give
    // 0, which Convert drops.
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

// Text fields read these from the character ring, but SDL sends no text for them.
bool IsEditingKey(int key) { return key == Key::Backspace || key == Key::Enter || key == Key::Escape; }
} // namespace

bool TSdlEventSource::Poll(TPlatformEvent& event)
{
    SDL_Event sdlEvent;
    // An SDL event may convert to nothing, so this reads on until something is queued or SDL runs
    // dry. Leftovers from an earlier event go out first, which keeps the order.
    while (pending.empty() && SDL_PollEvent(&sdlEvent) != 0)
        Convert(sdlEvent);
    if (pending.empty())
        return false;
    event = pending.front();
    pending.pop_front();
    return true;
}

void TSdlEventSource::Push(TEventKind kind)
{
    // Callers fill in the details through pending.back(), so they must do it before the next Push.
    TPlatformEvent event;
    event.kind = kind;
    pending.push_back(event);
}

void TSdlEventSource::Convert(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        Push(TEventKind::MouseMove);
        renderer.ToPicture(event.motion.x, event.motion.y, pending.back().x, pending.back().y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const int button = ToOurButton(event.button.button); button != 0)
        {
            Push(event.type == SDL_MOUSEBUTTONDOWN ? TEventKind::MouseDown : TEventKind::MouseUp);
            pending.back().button = button;
            renderer.ToPicture(event.button.x, event.button.y, pending.back().x, pending.back().y);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0)
        {
            Push(TEventKind::MouseWheel);
            // A flipped wheel reports its sign reversed: -1 becomes 1 here.
            pending.back().wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ConvertKey(event);
        break;
    case SDL_TEXTINPUT:
        // One SDL text event can hold several characters: "ab" queues two Character events.
        for (const int codePoint : Utf8::Decode(event.text.text))
        {
            Push(TEventKind::Character);
            pending.back().character = codePoint;
        }
        break;
    case SDL_QUIT:
        Push(TEventKind::Quit);
        break;
    case SDL_WINDOWEVENT:
        ConvertWindow(event);
        break;
    default:
        break;
    }
}

// Auto-repeats arrive as further key downs, as the key tables expect.
void TSdlEventSource::ConvertKey(const SDL_Event& event)
{
    const int key = SdlKeyMap::FromSdlKey(event.key.keysym.sym, event.key.keysym.scancode);
    if (!Key::Valid(key))
        return;
    const bool down = event.type == SDL_KEYDOWN;
    Push(down ? TEventKind::KeyDown : TEventKind::KeyUp);
    pending.back().key = key;
    // Pressing Enter queues KeyDown and then Character, and a repeat queues both again; releasing
    // it queues only KeyUp.
    if (down && IsEditingKey(key))
    {
        Push(TEventKind::Character);
        pending.back().character = key;
    }
}

void TSdlEventSource::ConvertWindow(const SDL_Event& event)
{
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Push(TEventKind::FocusLost);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Push(TEventKind::FocusGained);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Must come before onResized, so that the callback finds the renderer already fitted to
        // the new size.
        renderer.OutputResized();
        frames.Invalidate();
        if (onResized)
            onResized();
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        frames.Invalidate();
        if (onResized)
            onResized();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
        // Uncovering leaves the size alone, so only a redraw is requested.
        frames.Invalidate();
        break;
    default:
        break;
    }
}
