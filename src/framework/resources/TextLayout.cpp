/*
 * Turns text into display lines in two independent steps: SplitLines cuts at line feeds, and
 * WordWrapLines then fills each line greedily, word by word, using the caller's measuring
 * function.
 */
#include "framework/resources/TextLayout.h"

namespace
{
// Every run of spaces becomes one space. Collapsing only pairs, in one pass, would leave a double space behind a
// run of three; that reads as an empty word, and ending the line on it would drop the words after it.
std::string CollapseSpaces(const std::string& line)
{
    std::string result;
    result.reserve(line.size());
    for (const char c : line)
        if (!(c == ' ' && !result.empty() && result.back() == ' '))
            result += c;
    return result;
}
} // namespace

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Stops once the text is used up, so "a\n" gives one line, while "a\n\nb" gives "a", "" and
    // "b".
    while (from < text.size())
    {
        const std::size_t feed = text.find('\n', from);
        if (feed == std::string::npos)
        {
            lines.push_back(text.substr(from));
            break;
        }
        std::size_t end = feed;
        // The first test keeps the look back inside this line, so an empty line never inspects the
        // previous line's feed.
        if (end > from && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(from, end - from));
        from = feed + 1;
    }
    return lines;
}

std::vector<std::string> WordWrapLines(const std::vector<std::string>& lines, int wrapWidth,
                                       const TTextMeasure& measure, float scale)
{
    std::vector<std::string> result;
    for (const std::string& input : lines)
    {
        if (input.empty())
        {
            result.emplace_back();
            continue;
        }
        const std::string line = CollapseSpaces(input);
        const std::size_t firstSpace = line.find(' ');
        std::string current = line.substr(0, firstSpace);
        std::string rest = firstSpace == std::string::npos ? std::string() : line.substr(firstSpace + 1);
        while (!rest.empty())
        {
            const std::size_t space = rest.find(' ');
            const std::string word = rest.substr(0, space);
            rest = space == std::string::npos ? std::string() : rest.substr(space + 1);
            if (word.empty())
                continue;
            // The candidate line is measured whole, spaces included. With one unit per character
            // and a width of 10, "aaaa bbbb cc" keeps "aaaa bbbb" at 9, but adding "cc" makes 12,
            // so "cc" starts the next line.
            const std::string joined = current + " " + word;
            if (measure(joined) * scale <= static_cast<float>(wrapWidth))
                current = joined;
            else
            {
                result.push_back(current);
                current = word;
            }
        }
        // The last line has no following word to push it out, so it is added here; this also
        // covers a line of one word.
        result.push_back(current);
    }
    return result;
}
