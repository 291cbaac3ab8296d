#pragma once

#include <optional>
#include <string>
#include <string_view>

// How every number is read from text (settings, XML attributes, text tables). Neither reader depends on the
// C locale, throws, or reads past the text.

// Leading blanks, an optional sign, then "%" and binary digits, "$" and hex digits, or decimal digits, up to the
// first character that does not fit; no digits reads 0. Values beyond the int range are pinned to it.
int ReadInt(std::string_view text);

// Leading blanks, optional sign, digits with an optional decimal point and exponent, up to the first character
// that does not fit; no number reads 0. Never yields infinity or NaN: out-of-range values are pinned to the
// largest finite double.
double ReadFloat(std::string_view text);

// The number text holds when it lies within [low, high] (ReadFloat's rules); none when it does not, so that a
// reader can name the attribute and the limits.
std::optional<double> ReadFloatWithin(std::string_view text, double low, double high);
// The same for whole numbers by ReadInt's rules.
std::optional<int> ReadIntWithin(std::string_view text, int low, int high);
// "NAME must lie between LOW and HIGH, it is set to: TEXT", the message every reader gives for these.
std::string OutOfRangeMessage(const std::string& name, double low, double high, std::string_view text);
