#pragma once

#include "platform/Events.h"

#include <deque>

class TSdlRenderer;
union SDL_Event;

// Turns SDL's event queue into our events for the SDL display device: keys as Key:: codes (unmapped keys are
// dropped), typed text as one Character per code point, and window focus and quit requests.
class TSdlEventSource : public TEventSource
{
public:
    // The renderer is told when the window's size changes, so the picture keeps filling it.
    explicit TSdlEventSource(TSdlRenderer& renderer) : renderer(renderer) {}
    bool Poll(TPlatformEvent& event) override;
    // Forgets events converted but not yet taken; used when the window is replaced.
    void Discard() { pending.clear(); }

private:
    void Convert(const SDL_Event& event);
    void ConvertKey(const SDL_Event& event);
    void ConvertWindow(const SDL_Event& event);
    void Push(TEventKind kind);

    TSdlRenderer& renderer;
    std::deque<TPlatformEvent> pending;
};
