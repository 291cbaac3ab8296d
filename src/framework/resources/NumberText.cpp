#include "framework/resources/NumberText.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <locale.h>

namespace
{
// "%#.17g" in the "C" locale for this thread only, whatever locale the process runs in.
std::string SeventeenDigits(double value)
{
    char buffer[64] = {};
    const locale_t plain = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    const locale_t previous = plain ? uselocale(plain) : static_cast<locale_t>(0);
    std::snprintf(buffer, sizeof buffer, "%#.17g", value);
    // Should the C library still have used the process's decimal mark, put the point back: "%g" writes no other
    // separator.
    std::string text(buffer);
    const std::string mark = localeconv()->decimal_point;
    if (!mark.empty() && mark != ".")
    {
        const std::size_t found = text.find(mark);
        if (found != std::string::npos && text.find('.') == std::string::npos)
            text = text.substr(0, found) + "." + text.substr(found + mark.size());
    }
    if (plain)
    {
        uselocale(previous);
        freelocale(plain);
    }
    return text;
}

std::string GroupThousands(const std::string& whole)
{
    std::string result;
    const std::size_t length = whole.size();
    for (std::size_t index = 0; index < length; ++index)
    {
        if (index > 0 && (length - index) % 3 == 0)
            result += ',';
        result += whole[index];
    }
    return result;
}
} // namespace

std::string NumberText(double value, int decimals, bool grouping)
{
    const std::string text = SeventeenDigits(value);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction;
    if (point != std::string::npos && decimals > 0)
        fraction = text.substr(point, static_cast<std::size_t>(decimals) + 1);
    if (grouping)
        whole = GroupThousands(whole);
    return whole + fraction;
}
