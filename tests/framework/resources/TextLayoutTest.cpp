#include "framework/resources/TextLayout.h"

#include <gtest/gtest.h>

namespace
{
// Every character is 10 pixels wide.
float TenPerCharacter(const std::string& text)
{
    return static_cast<float>(text.size()) * 10.0f;
}

using TLines = std::vector<std::string>;
} // namespace

TEST(TextLayoutTest, SplitLinesTable)
{
    struct TCase
    {
        std::string text;
        TLines lines;
    };
    // Only "\n" ends a line, taking at most one "\r" before it. A final newline does not open
    // another empty line.
    const TCase cases[] = {
        {"", {}},
        {"a\r\nb\n", {"a", "b"}},
        {"one", {"one"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"a\rb", {"a\rb"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(TextLayoutTest, WordWrapTable)
{
    struct TCase
    {
        TLines input;
        int width;
        // Multiplies the measured width: at 2.0 "aaa bbb" takes 140, which no longer fits in 110.
        float scale;
        TLines output;
    };
    // A line exactly as wide as the limit fits. A word wider than the limit stays whole on its own
    // line, and empty input lines are kept.
    const TCase cases[] = {
        // "aaa bbb" is 70 wide and fits; adding " ccc" does not.
        {{"aaa bbb ccc"}, 70, 1.0f, {"aaa bbb", "ccc"}},
        {{"aaa bbb ccc"}, 110, 1.0f, {"aaa bbb ccc"}},
        {{"aaa bbb ccc"}, 110, 2.0f, {"aaa", "bbb", "ccc"}},
        {{"aaa", "", "bbb"}, 70, 1.0f, {"aaa", "", "bbb"}},
        {{"enormousword tiny"}, 30, 1.0f, {"enormousword", "tiny"}},
        {{"single"}, 10, 1.0f, {"single"}},
        {{"trailing "}, 200, 1.0f, {"trailing"}},
        // Runs of spaces are one break, whatever their length; no word after them is lost.
        {{"aaa   bbb ccc"}, 70, 1.0f, {"aaa bbb", "ccc"}},
        {{"aaa    bbb     ccc"}, 110, 1.0f, {"aaa bbb ccc"}},
        {{"aaa  bbb"}, 30, 1.0f, {"aaa", "bbb"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WordWrapLines(c.input, c.width, TenPerCharacter, c.scale), c.output)
            << testing::PrintToString(c.input) << " at " << c.width << " x " << c.scale;
}
