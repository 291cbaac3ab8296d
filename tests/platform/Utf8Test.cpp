#include "platform/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8Test, DecodesOneCodePointPerCharacter)
{
    struct TCase
    {
        std::string text;
        std::vector<int> codePoints;
    };
    const TCase cases[] = {
        {"", {}},
        {"Ann", {'A', 'n', 'n'}},
        {"Jos\xC3\xA9", {'J', 'o', 's', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},           // euro sign, three bytes
        {"\xF0\x9F\x8D\x94!", {0x1F354, '!'}}, // four bytes, then ASCII
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Utf8::Decode(testCase.text), testCase.codePoints) << testCase.text;
}

TEST(Utf8Test, BadBytesBecomeReplacementsWithoutEatingWhatFollows)
{
    constexpr int Bad = 0xFFFD;
    struct TCase
    {
        std::string text;
        std::vector<int> codePoints;
    };
    const TCase cases[] = {
        {"\x80" "a", {Bad, 'a'}},              // a continuation byte on its own
        {"\xC3" "a", {Bad, 'a'}},              // a lead byte without its continuation
        {"\xE2\x82", {Bad, Bad}},              // cut off at the end
        {"\xC0\xAF" "b", {Bad, Bad, 'b'}},     // overlong "/"
        {"\xED\xA0\x80", {Bad, Bad, Bad}},     // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}}, // above U+10FFFF
        {"\xFF" "c", {Bad, 'c'}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Utf8::Decode(testCase.text), testCase.codePoints);
}
