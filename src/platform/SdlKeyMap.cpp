/*
 * Maps a key in two stages: first by the code the keyboard layout gives it, then, if that finds
 * nothing, by its physical position. Runs of consecutive codes are mapped by offset and the rest
 * through a table. Lookup by name ends in the same path as a key press.
 */
#include "platform/SdlKeyMap.h"

#include "platform/KeyCodes.h"

#include <SDL.h>

namespace
{
struct TKeyPair
{
    SDL_Keycode sdl;
    int key;
};

// Searched from the top for codes outside the runs handled in FromKeycode. Several SDL codes may
// share one key, as the three Enter entries do.
constexpr TKeyPair KeycodeTable[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Enter},
    {SDLK_RETURN2, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_PAUSE, Key::Pause},
    {SDLK_CAPSLOCK, Key::CapsLock},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_SPACE, Key::Space},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_END, Key::End},
    {SDLK_HOME, Key::Home},
    {SDLK_LEFT, Key::Left},
    {SDLK_UP, Key::Up},
    {SDLK_RIGHT, Key::Right},
    {SDLK_DOWN, Key::Down},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, Key::Insert},
    {SDLK_DELETE, Key::Delete},
    {SDLK_KP_MULTIPLY, Key::Multiply},
    {SDLK_KP_PLUS, Key::Add},
    {SDLK_KP_MINUS, Key::Subtract},
    {SDLK_KP_PERIOD, Key::Decimal},
    {SDLK_KP_DIVIDE, Key::Divide},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
    {SDLK_SEMICOLON, Key::Semicolon},
    {SDLK_EQUALS, Key::Equals},
    {SDLK_COMMA, Key::Comma},
    {SDLK_MINUS, Key::Minus},
    {SDLK_PERIOD, Key::Period},
    {SDLK_SLASH, Key::Slash},
    {SDLK_BACKQUOTE, Key::Backquote},
    {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_BACKSLASH, Key::Backslash},
    {SDLK_RIGHTBRACKET, Key::RightBracket},
    {SDLK_QUOTE, Key::Quote},
};

int FromKeycode(SDL_Keycode keycode)
{
    // Relies on both sides numbering the letters in order: SDLK_c is 2 past SDLK_a, giving Key::A
    // + 2.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return Key::A + (keycode - SDLK_a);
    if (keycode >= 'A' && keycode <= 'Z')
        return Key::A + (keycode - 'A');
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return Key::Digit0 + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return Key::F1 + (keycode - SDLK_F1);
    // SDL places keypad 0 after 9, so 1 to 9 form the run and 0 is tested apart. Keypad 3 gives
    // Numpad0 + 1 + 2.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return Key::Numpad0 + 1 + (keycode - SDLK_KP_1);
    if (keycode == SDLK_KP_0)
        return Key::Numpad0;
    for (const auto& pair : KeycodeTable)
        if (pair.sdl == keycode)
            return pair.key;
    return -1;
}

int FromScancode(SDL_Scancode scancode)
{
    // Reached when the layout's own code is unmapped: on a Cyrillic layout the key in the Q
    // position still gives Key::A + 16.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return Key::A + (scancode - SDL_SCANCODE_A);
    // The digit row also runs from 1 to 9 and then 0. Where its first key types '&', that code has
    // no entry, and the position gives Digit0 + 1.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Key::Digit0 + 1 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return Key::Digit0;
    // Everything else has the same key on every layout SDL knows, so the key code already covers it.
    return FromKeycode(SDL_GetKeyFromScancode(scancode));
}
} // namespace

namespace SdlKeyMap
{
int FromSdlKey(int sdlKeycode, int sdlScancode)
{
    const int key = FromKeycode(static_cast<SDL_Keycode>(sdlKeycode));
    if (key >= 0)
        return key;
    // Rejects zero, negative and too large values before the cast to SDL's enum.
    if (sdlScancode <= SDL_SCANCODE_UNKNOWN || sdlScancode >= SDL_NUM_SCANCODES)
        return -1;
    return FromScancode(static_cast<SDL_Scancode>(sdlScancode));
}

int FromSdlKeyName(const std::string& name)
{
    const SDL_Keycode keycode = SDL_GetKeyFromName(name.c_str());
    SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    // A name known only as a key code still gets a position, so the fallback works for it too. In
    // the opposite case the unknown key code matches nothing and the scancode decides.
    if (scancode == SDL_SCANCODE_UNKNOWN && keycode != SDLK_UNKNOWN)
        scancode = SDL_GetScancodeFromKey(keycode);
    if (keycode == SDLK_UNKNOWN && scancode == SDL_SCANCODE_UNKNOWN)
        return -1;
    return FromSdlKey(keycode, scancode);
}
} // namespace SdlKeyMap
