/*
 * Decides whether a text typed or read as a player name may become part of a file name. Checks on
 * the whole string come first, then a loop decodes the UTF-8 one code point at a time, refusing
 * unsuitable characters and counting the rest. The first check that fails ends the work through
 * Fail, so the caller gets one reason.
 */
#include "framework/resources/ProfileName.h"

#include <cstdint>
#include <string_view>

namespace
{
constexpr std::string_view FileNameUnsafe = "/\\:*?\"<>|";

// Decodes one UTF-8 code point at position; -1 for a malformed sequence.
std::int32_t NextCodePoint(const std::string& text, size_t& position)
{
    // Moves position past the bytes it reads, so the caller's loop advances even on an ASCII byte.
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    std::int32_t value = 0;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, value = lead & 0x07;
    else
        return -1;
    // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 3 * 64 + 0x29 = 233.
    // A text that ends inside a sequence is malformed.
    for (int i = 0; i < extra; ++i)
    {
        if (position >= text.size())
            return -1;
        const auto next = static_cast<unsigned char>(text[position++]);
        if ((next & 0xC0) != 0x80)
            return -1;
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects a value written with more bytes than it needs, as well as surrogates and values past
    // the Unicode range. Without this, 0xC0 0xAF would decode to 47, a slash in disguise.
    const std::int32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return -1;
    return value;
}

// Names some systems keep for devices, whatever follows a dot: "con.dat" would not be a file there.
bool IsDeviceName(const std::string& name)
{
    std::string stem = name.substr(0, name.find('.'));
    // Spaces before the dot are dropped too, so "con .x" is still recognised as CON.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    // The size test comes first so that stem[3] exists. COM1 to COM9 and LPT1 to LPT9 match, while
    // COM0 and COM10 do not.
    return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

bool Fail(std::string* reason, const char* text)
{
    if (reason)
        *reason = text;
    return false;
}
} // namespace

bool IsValidProfileName(const std::string& name, std::string* reason)
{
    if (name.empty())
        return Fail(reason, "Please enter a name.");
    // A code point takes at most four bytes, so more than 40 bytes cannot be 10 characters. This
    // bounds the decoding below; the exact count is tested after the loop.
    if (name.size() > static_cast<size_t>(MaxProfileNameLength) * 4)
        return Fail(reason, "That name is too long.");
    if (name.find_first_not_of(". ") == std::string::npos)
        return Fail(reason, "A name needs a letter or a digit.");
    if (name[0] == '.')
        return Fail(reason, "A name cannot start with a dot.");
    if (IsDeviceName(name))
        return Fail(reason, "That name is kept for the computer's own use.");
    size_t position = 0;
    int length = 0;
    while (position < name.size())
    {
        const std::int32_t code = NextCodePoint(name, position);
        if (code < 0)
            return Fail(reason, "That name has characters the game cannot store.");
        if (code < 32 || (code >= 127 && code < 160))
            return Fail(reason, "That name has characters the game cannot store.");
        // The range test must precede the cast: code point 0x12F cut down to one byte would look
        // like a slash.
        if (code < 128 && FileNameUnsafe.find(static_cast<char>(code)) != std::string_view::npos)
            return Fail(reason, "A name cannot contain / \\ : * ? \" < > |");
        ++length;
    }
    if (length > MaxProfileNameLength)
        return Fail(reason, "That name is too long.");
    return true;
}
