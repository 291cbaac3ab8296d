/*
 * Checks the number readers and the number formatter against tables of inputs and expected
 * results. The formatter's table is used twice: once under the default locale, and once with a
 * decimal-comma locale in force, where the same texts must come out. That second run needs a
 * locale from the system or one built on the spot, and is skipped when neither can be had.
 */
#include "framework/core/NumberReaders.h"
#include "framework/resources/NumberText.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <sys/wait.h>

namespace
{
struct TIntCase
{
    const char* text;
    int expected;
};

// A leading % reads binary and $ reads hexadecimal, after any sign: "-%11" gives -3. Reading stops
// at the first character that does not fit, so "%102" gives 2 and "0x10" gives 0. Values out of
// range stop at INT_MAX or INT_MIN.
const TIntCase IntCases[] = {
    {"42", 42},         {"  -12abc", -12},  {"+7", 7},        {"%101", 5},       {"-%11", -3},
    {"$fF", 255},       {"$1a", 26},        {"", 0},          {"abc", 0},        {"%", 0},
    {"$", 0},           {"%102", 2},        {"\t 9", 9},      {"- 5", 0},        {"12.9", 12},
    {"99999999999", INT_MAX},               {"-99999999999", INT_MIN},           {"0x10", 0},
};

struct TFloatCase
{
    const char* text;
    double expected;
};

// Overflow gives the largest finite double, not infinity. An exponent mark without digits is
// ignored, and a comma ends the number, so "1,5" reads as 1.
const TFloatCase FloatCases[] = {
    {"1.5", 1.5},     {"  -2.25xyz", -2.25}, {".5", 0.5},   {"3.", 3.0},  {"1e3", 1000.0},
    {"2.5E-1", 0.25}, {"1e30", 1e30},        {"", 0.0},     {"abc", 0.0}, {"+.", 0.0},
    {"1e400", DBL_MAX}, {"-1e400", -DBL_MAX}, {"7e", 7.0},   {"1,5", 1.0},
};

struct TNumberTextCase
{
    double value;
    int decimals;
    bool grouping;
    const char* expected;
};

const TNumberTextCase NumberTextCases[] = {
    {0, 0, true, "0"},
    {999, 0, true, "999"},
    {1000, 0, true, "1,000"},
    {1234567, 0, true, "1,234,567"},
    {1234567, 0, false, "1234567"},
    {1234.99, 0, true, "1,234"},       // cut, never rounded
    {-1234567, 0, true, "-1,234,567"}, // eight characters with the sign
    {-123456, 0, true, "-,123,456"},   // the sign counts as a character of the whole part
    {-12, 0, true, "-12"},
    {2.5f, 1, false, "2.5"},
    {1.15f, 1, false, "1.1"},          // 1.15f widens to 1.1499999761581421
    {0.1f, 1, false, "0.1"},
    {1.99, 1, false, "1.9"},
    {1234.5, 1, true, "1,234.5"},
    {3, 1, false, "3.0"},
    {0.1f, 17, false, "0.10000000149011612"}, // all the digits the rule writes
    {1e20, 0, true, "1"},                     // written with an exponent: everything after the point goes
};

// A locale whose decimal separator is a comma. When the system has none installed, a minimal one is compiled into
// the scratch folder (only its numbers matter; the other categories copy POSIX).
locale_t CommaLocale(const TTempFolder& scratch)
{
    // newlocale returns zero for a locale that is not installed, so the first name found wins.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (locale_t found = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0)))
            return found;
    std::string definition;
    for (const char* category : {"LC_CTYPE", "LC_COLLATE", "LC_TIME", "LC_MONETARY", "LC_MESSAGES"})
        definition += std::string(category) + "\ncopy \"POSIX\"\nEND " + category + "\n";
    definition += "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n";
    const std::string source = scratch.Write("comma.def", definition);
    const std::string command =
        "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" + scratch.Root() + "comma' > /dev/null 2>&1";
    // Exit code 1 means written, with warnings about the categories left out.
    const int status = std::system(command.c_str());
    // The exit code only means something once WIFEXITED holds. Zero tells the caller to skip the
    // test.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return static_cast<locale_t>(0);
    // LOCPATH makes the C library look for "comma" in the scratch folder. It is needed only for
    // this one call.
    setenv("LOCPATH", scratch.Root().c_str(), 1);
    locale_t built = newlocale(LC_NUMERIC_MASK, "comma", static_cast<locale_t>(0));
    unsetenv("LOCPATH");
    return built;
}
} // namespace

TEST(NumberReadersTest, IntegerReaderTable)
{
    for (const TIntCase& c : IntCases)
        EXPECT_EQ(ReadInt(c.text), c.expected) << "text: \"" << c.text << "\"";
}

TEST(NumberReadersTest, FloatReaderTable)
{
    for (const TFloatCase& c : FloatCases)
        EXPECT_DOUBLE_EQ(ReadFloat(c.text), c.expected) << "text: \"" << c.text << "\"";
}

TEST(NumberTextTest, Table)
{
    for (const TNumberTextCase& c : NumberTextCases)
        EXPECT_EQ(NumberText(c.value, c.decimals, c.grouping), c.expected)
            << "value " << c.value << ", decimals " << c.decimals << ", grouping " << c.grouping;
}

TEST(NumberTextTest, DecimalCommaLocaleChangesNothing)
{
    TTempFolder scratch;
    const locale_t comma = CommaLocale(scratch);
    if (comma == static_cast<locale_t>(0))
        GTEST_SKIP() << "no decimal-comma locale can be made on this system";
    // Results are collected while the comma locale is in force and checked after it is put back,
    // because a failing ASSERT returns at once and would leave the thread in the wrong locale.
    const locale_t previous = uselocale(comma);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string formatted = probe;
    std::vector<std::string> texts;
    for (const TNumberTextCase& c : NumberTextCases)
        texts.push_back(NumberText(c.value, c.decimals, c.grouping));
    // A reader that followed the locale would stop at the point and return 2.
    const double read = ReadFloat("2.25");
    // Here the point may be the thousands separator; the answer must be 1, not 1234.
    const int readInt = ReadInt("1.234");
    uselocale(previous);
    // A locale must not be freed while a thread still uses it, so this comes after
    // uselocale(previous).
    freelocale(comma);

    // Without this check the comparisons below could pass without testing the comma at all.
    ASSERT_EQ(formatted, "1,5") << "the locale was not in force";
    for (std::size_t index = 0; index < texts.size(); ++index)
        EXPECT_EQ(texts[index], NumberTextCases[index].expected);
    EXPECT_DOUBLE_EQ(read, 2.25);
    EXPECT_EQ(readInt, 1);
}
