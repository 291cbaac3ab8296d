/*
 * Turns text into numbers with scans that settle where a number ends and what happens at the
 * limits. ReadFloat marks out the longest valid number, leaves the conversion to std::from_chars
 * and borrows ReadInt for the exponent when the result is out of range. The two Within functions
 * read first and compare afterwards, so they see pinned values and the 0 that stands for no
 * number.
 */
#include "framework/core/NumberReaders.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A digit too large for the base is refused, so "%102" stops at the 2 and reads binary 10,
    // which is 2.
    return value >= 0 && value < base ? value : -1;
}

size_t SkipBlanks(std::string_view text)
{
    size_t position = 0;
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    return position;
}
} // namespace

int ReadInt(std::string_view text)
{
    size_t position = SkipBlanks(text);
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    {
        negative = text[position] == '-';
        ++position;
    }
    int base = 10;
    if (position < text.size() && text[position] == '%')
    {
        base = 2;
        ++position;
    }
    else if (position < text.size() && text[position] == '$')
    {
        base = 16;
        ++position;
    }
    // One past the largest int, 2147483648, because the smallest int has that magnitude.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    for (; position < text.size(); ++position)
    {
        const int digit = DigitValue(text[position], base);
        if (digit < 0)
            break;
        // Once the limit is reached, further digits are passed over without being added. The last
        // step taken starts below 2147483648, so even in base 16 the result stays far inside 64
        // bits.
        if (value < limit)
            value = value * base + digit;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double ReadFloat(std::string_view text)
{
    const size_t start = SkipBlanks(text);
    size_t position = start;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "-" and "."
    // read 0.
    size_t digits = 0;
    while (position < text.size() && IsDigit(text[position]))
        ++position, ++digits;
    if (position < text.size() && text[position] == '.')
    {
        ++position;
        while (position < text.size() && IsDigit(text[position]))
            ++position, ++digits;
    }
    if (digits == 0)
        return 0.0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E'))
    {
        // Looks ahead without moving position, since the exponent belongs to the number only if a
        // digit follows: "2e+" reads 2.
        size_t exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent]))
        {
            while (exponent < text.size() && IsDigit(text[exponent]))
                ++exponent;
            position = exponent;
        }
    }
    // from_chars does not take a leading "+".
    std::string number(text.substr(start, position - start));
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
    {
        // Too large pins to the largest double; too small is zero. The magnitude is the count of whole digits
        // (leading zeros aside) plus the exponent.
        const bool negative = !number.empty() && number[0] == '-';
        // With "1e400", one whole digit plus 400 is above 0 and gives the largest double; "1e-400"
        // comes to -399 and gives 0.
        const size_t mark = number.find_first_of("eE");
        const std::string mantissa = number.substr(0, mark);
        const int exponent = mark == std::string::npos ? 0 : ReadInt(number.substr(mark + 1));
        int wholeDigits = 0;
        bool leading = true;
        for (char c : mantissa)
        {
            if (c == '.')
                break;
            if (IsDigit(c) && !(leading && c == '0'))
            {
                leading = false;
                ++wholeDigits;
            }
        }
        // Summed in 64 bits, since ReadInt may have pinned the exponent to the largest int and
        // adding digits would overflow.
        if (static_cast<std::int64_t>(wholeDigits) + exponent <= 0)
            return 0.0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (error != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

std::optional<double> ReadFloatWithin(std::string_view text, double low, double high)
{
    const double value = ReadFloat(text);
    // Both limits belong to the range, and text without a number passes when 0 lies within it.
    if (!std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> ReadIntWithin(std::string_view text, int low, int high)
{
    const int value = ReadInt(text);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

std::string OutOfRangeMessage(const std::string& name, double low, double high, std::string_view text)
{
    const auto number = [](double value) {
        std::string written = std::to_string(value);
        // std::to_string writes six decimals: 0.500000 becomes 0.5, and 10.000000 becomes "10."
        // and then 10. The point stops the stripping, so the zero of 10 survives.
        written.erase(written.find_last_not_of('0') + 1);
        if (!written.empty() && written.back() == '.')
            written.pop_back();
        return written;
    };
    return name + " must lie between " + number(low) + " and " + number(high) + ", it is set to: " +
           std::string(text);
}
