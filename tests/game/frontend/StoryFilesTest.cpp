/*
 * Checks the two readers that turn parsed XML into screen texts. ReadCredits flattens each credit
 * into up to three lines, while ReadCaptions is told which root name to expect and gives text and
 * time pairs. Both match the root name without regard to case and refuse a different one with an
 * error.
 */
#include "framework/core/XmlDocument.h"
#include "game/frontend/StoryFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TXmlDocument Parse(const std::string& text)
{
    auto document = TXmlDocument::Parse(text, "fixture");
    EXPECT_TRUE(document.Ok()) << document.Error();
    return *document;
}
} // namespace

TEST(Credits, EachCreditGivesItsHeadingMainHeadingAndTextInThatOrder)
{
    struct TCase
    {
        std::string credit;
        std::vector<std::string> lines;
    };
    // One star marks a title and two mark a main title. An attribute or text that is empty yields
    // no line at all, and a child element named Credit is passed over although the root may be in
    // capitals.
    const std::vector<TCase> cases = {
        {R"(<credit title="Art" maintitle="Saucelark">The team</credit>)", {"*Art", "**Saucelark", "The team"}},
        {R"(<credit title="Art"/>)", {"*Art"}},
        {R"(<credit maintitle="Big"/>)", {"**Big"}},
        {R"(<credit>  Just text  </credit>)", {"Just text"}},
        {R"(<credit title="" maintitle=""></credit>)", {}},
        {R"(<Credit title="Wrong case">skipped</Credit>)", {}},
    };
    for (const TCase& test : cases)
    {
        const auto lines = ReadCredits(Parse("<credits>" + test.credit + "</credits>"));
        ASSERT_TRUE(lines.Ok()) << lines.Error();
        EXPECT_EQ(*lines, test.lines) << test.credit;
    }
}

TEST(Credits, AFileOfAnyLengthKeepsEveryLineAndAWrongRootIsRefused)
{
    std::string text = "<CREDITS>";
    for (int i = 0; i < 250; ++i)
        text += "<credit title=\"T" + std::to_string(i) + "\">line " + std::to_string(i) + "</credit>";
    text += "</CREDITS>";
    const auto lines = ReadCredits(Parse(text));
    ASSERT_TRUE(lines.Ok()) << lines.Error();
    // 250 credits with a title and a text each make 2 * 250 = 500 lines, the last from i = 249.
    ASSERT_EQ(lines->size(), 500u);
    EXPECT_EQ(lines->back(), "line 249");

    const auto wrong = ReadCredits(Parse("<intro/>"));
    ASSERT_FALSE(wrong.Ok());
    EXPECT_EQ(wrong.Error(), "Not a credits file!");
}

TEST(Captions, LinesAreReadInOrderWithTheirTimesFromEveryLinesBlock)
{
    const auto captions = ReadCaptions(Parse(R"(<Intro>
        <lines><line time="3000">First</line><line>No time</line><other>skip</other></lines>
        <line time="5">outside a lines block</line>
        <lines><line time="-20">Negative</line><line time="$10">Hex</line></lines>
      </Intro>)"),
                                       "intro");
    ASSERT_TRUE(captions.Ok()) << captions.Error();
    ASSERT_EQ(captions->size(), 4u);
    // A missing time reads 0, a negative one is raised to 0, and a leading $ means hexadecimal, so
    // $10 is 16. The line outside a lines block is dropped, which leaves four.
    const std::vector<std::pair<std::string, int>> expected = {{"First", 3000}, {"No time", 0}, {"Negative", 0}, {"Hex", 16}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ((*captions)[i].text, expected[i].first);
        EXPECT_EQ((*captions)[i].milliseconds, expected[i].second);
    }
    const auto outro = ReadCaptions(Parse("<intro/>"), "outro");
    ASSERT_FALSE(outro.Ok());
    EXPECT_EQ(outro.Error(), "Not an outro file!");
}
