#pragma once

#include <string_view>
#include <vector>

// Decoding of the UTF-8 text the window system hands us as typed text, one code point per typed character.

namespace Utf8
{
// Code points of the text in order; a malformed or truncated sequence becomes U+FFFD and decoding goes on
// with the next byte, so bad input never swallows the characters after it.
std::vector<int> Decode(std::string_view text);
} // namespace Utf8
