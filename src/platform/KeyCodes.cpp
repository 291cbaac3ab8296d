/*
 * Turns key names from scripts into key codes. The name is lower-cased once, then tried as a
 * single letter or digit, a function key and a keypad digit, and last against a table of fixed
 * names. The helpers signal "not mine" with 0 or -1, which lets the next rule have its turn.
 */
#include "platform/KeyCodes.h"

#include <string_view>

namespace
{
// Holds a view instead of a std::string so the table can be constexpr; the literals behind it live
// as long as the program.
struct TKeyName
{
    std::string_view name; // lower case
    int code;
};

// The names SDL gives its keys, plus a few spellings scripts use. Letters, digits and F-keys are handled by rule.
constexpr TKeyName KeyNames[] = {
    {"backspace", Key::Backspace},
    {"tab", Key::Tab},
    {"return", Key::Enter},
    {"enter", Key::Enter},
    {"keypad enter", Key::Enter},
    {"pause", Key::Pause},
    {"capslock", Key::CapsLock},
    {"escape", Key::Escape},
    {"esc", Key::Escape},
    {"space", Key::Space},
    {"pageup", Key::PageUp},
    {"pagedown", Key::PageDown},
    {"end", Key::End},
    {"home", Key::Home},
    {"left", Key::Left},
    {"up", Key::Up},
    {"right", Key::Right},
    {"down", Key::Down},
    {"printscreen", 44},
    {"insert", Key::Insert},
    {"delete", Key::Delete},
    {"keypad *", Key::Multiply},
    {"keypad +", Key::Add},
    {"keypad -", Key::Subtract},
    {"keypad .", Key::Decimal},
    {"keypad /", Key::Divide},
    {"numlock", 144},
    {"numlockclear", 144},
    {"scrolllock", 145},
    // The platform reports the left and right keys separately, so a bare modifier name means the left one.
    {"shift", Key::LeftShift},
    {"left shift", Key::LeftShift},
    {"right shift", Key::RightShift},
    {"ctrl", Key::LeftControl},
    {"control", Key::LeftControl},
    {"left ctrl", Key::LeftControl},
    {"right ctrl", Key::RightControl},
    {"alt", Key::LeftAlt},
    {"left alt", Key::LeftAlt},
    {"right alt", Key::RightAlt},
    {";", Key::Semicolon},
    {"=", Key::Equals},
    {",", Key::Comma},
    {"-", Key::Minus},
    {".", Key::Period},
    {"/", Key::Slash},
    {"`", Key::Backquote},
    {"[", Key::LeftBracket},
    {"\\", Key::Backslash},
    {"]", Key::RightBracket},
    {"'", Key::Quote},
};

std::string Lower(const std::string& text)
{
    std::string result = text;
    for (auto& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// "f1".."f12" → 1..12; 0 for anything else.
int FunctionKeyNumber(const std::string& name)
{
    // The length limit also keeps the number to two digits, so it cannot overflow. A bare "f"
    // never gets here, since FromName has already taken it as a letter.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f')
        return 0;
    int number = 0;
    for (std::size_t index = 1; index < name.size(); ++index)
    {
        if (name[index] < '0' || name[index] > '9')
            return 0;
        number = number * 10 + (name[index] - '0');
    }
    // The test on name[1] turns away leading zeros such as "f01"; "f13" fails the range.
    return (number >= 1 && number <= 12 && name[1] != '0') ? number : 0;
}

// "keypad 0".."keypad 9" → 0..9; -1 otherwise.
int KeypadDigit(const std::string& name)
{
    constexpr std::string_view prefix = "keypad ";
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const char digit = name.back();
    // "keypad *" has the right length but no digit, so it gives -1 and is found in the table
    // instead.
    return (digit >= '0' && digit <= '9') ? digit - '0' : -1;
}
} // namespace

namespace Key
{
int FromName(const std::string& name)
{
    const std::string lower = Lower(name);
    // Relies on the letter codes being consecutive: "P" is 65 + 15 = 80.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return A + (lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return Digit0 + (lower[0] - '0');
    // "F12" gives 112 + 12 - 1 = 123.
    if (const int number = FunctionKeyNumber(lower); number > 0)
        return F1 + number - 1;
    if (const int digit = KeypadDigit(lower); digit >= 0)
        return Numpad0 + digit;
    // Compared with the lower-cased name, so a table entry containing a capital would never match.
    for (const auto& entry : KeyNames)
        if (entry.name == lower)
            return entry.code;
    // Not a usable index: Key::Valid rejects it, and callers must check before indexing a key
    // table.
    return -1;
}
} // namespace Key
