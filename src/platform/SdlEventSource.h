#pragma once

#include "platform/Events.h"

#include <deque>
#include <functional>

class TDrawListRenderer;
class TSdlRenderer;
union SDL_Event;

// Turns SDL's event queue into our events for the SDL display device: keys as Key:: codes (unmapped keys are
// dropped), typed text as one Character per code point, pointer positions in the pixels of the picture the game
// asked for (however the player resized the window), window focus, and quit requests.
class TSdlEventSource : public TEventSource
{
public:
    // The renderer is told when the window's size changes, so the picture keeps filling it, and the frame list
    // when the window was uncovered or resized, so the next frame is shown even when nothing in it changed.
    TSdlEventSource(TSdlRenderer& renderer, TDrawListRenderer& frames) : renderer(renderer), frames(frames) {}
    bool Poll(TPlatformEvent& event) override;
    // Forgets events converted but not yet taken; used when the window is replaced.
    void Discard() { pending.clear(); }
    // Called after the window changed size or was maximised or restored.
    std::function<void()> onResized;

private:
    void Convert(const SDL_Event& event);
    void ConvertKey(const SDL_Event& event);
    void ConvertWindow(const SDL_Event& event);
    void Push(TEventKind kind);

    TSdlRenderer& renderer;
    TDrawListRenderer& frames;
    std::deque<TPlatformEvent> pending;
};
