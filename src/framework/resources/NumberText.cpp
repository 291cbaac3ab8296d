#include "framework/resources/NumberText.h"

#include <cstdio>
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
    if (plain)
    {
        uselocale(previous);
        freelocale(plain);
    }
    return buffer;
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
