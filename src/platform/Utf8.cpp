/*
 * Turns UTF-8 bytes into code points: ReadLead classifies a first byte, and Decode folds in the
 * bytes after it and checks the result before storing it.
 */
#include "platform/Utf8.h"

namespace
{
constexpr int Replacement = 0xFFFD;

struct TLead
{
    int length;   // bytes in the sequence, 0 when the byte cannot start one
    int bits;     // payload of the lead byte
    int smallest; // below this the sequence is an overlong encoding
};

TLead ReadLead(unsigned char byte)
{
    if (byte < 0x80)
        return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0)
        return {2, byte & 0x1F, 0x80};
    if ((byte & 0xF0) == 0xE0)
        return {3, byte & 0x0F, 0x800};
    if ((byte & 0xF8) == 0xF0)
        return {4, byte & 0x07, 0x10000};
    return {0, 0, 0};
}
} // namespace

namespace Utf8
{
std::vector<int> Decode(std::string_view text)
{
    std::vector<int> codePoints;
    std::size_t index = 0;
    while (index < text.size())
    {
        const TLead lead = ReadLead(static_cast<unsigned char>(text[index]));
        // This test must come before the inner loop, which reads text[index + offset] unchecked. A
        // final E2 82 wants three bytes, so each of the two gives its own replacement.
        if (lead.length == 0 || index + lead.length > text.size())
        {
            codePoints.push_back(Replacement);
            ++index;
            continue;
        }
        int value = lead.bits;
        bool valid = true;
        for (int offset = 1; offset < lead.length && valid; ++offset)
        {
            const auto byte = static_cast<unsigned char>(text[index + offset]);
            valid = (byte & 0xC0) == 0x80;
            // Each further byte adds six bits: C3 A9 starts at 3 and becomes (3 << 6) | 0x29 =
            // 0xE9.
            value = (value << 6) | (byte & 0x3F);
        }
        // C0 80 decodes to 0, below the smallest value 0x80, so it is refused.
        valid = valid && value >= lead.smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        codePoints.push_back(valid ? value : Replacement);
        index += valid ? lead.length : 1;
    }
    return codePoints;
}
} // namespace Utf8
