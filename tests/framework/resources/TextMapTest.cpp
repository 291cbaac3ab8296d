/*
 * Loads text tables from real XML files and checks what lookups answer, or which fatal message
 * stops them. The fixture points the game's data prefix at a temporary folder, so a test writes a
 * table there and then loads it by its bare name. Marker replacement works on plain strings and is
 * tested without the fixture.
 */
#include "framework/resources/TextMap.h"

#include "framework/core/Fatal.h"
#include "framework/core/XmlDocument.h"
#include "support/FatalMessage.h"
#include "support/TestGame.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace
{
class TextMapTest : public testing::Test
{
protected:
    // Loaders are given only a file name, so the prefix has to be in place before a test body
    // loads anything.
    TextMapTest() { test.game.DataPrefix = folder.Root(); }

    std::string WriteTable(const std::string& name, const std::string& content)
    {
        return folder.Write("data/text/" + name, content);
    }

    TTestGame test;
    TTempFolder folder;
};
} // namespace

TEST_F(TextMapTest, KeysIgnoreCaseAndValuesKeepTheirWhiteSpace)
{
    WriteTable("generalText.xml", R"(<?xml version="1.0"?>
<TEXTS>
  <!-- a comment -->
  <text key="Title">Saucelark &amp; friends</text>
  <text key="lines">  two
lines  </text>
  <Text key="SKIPPED">capital T</Text>
  <text key="Cash">You have @1 coins, @1!</text>
</TEXTS>)");
    LoadGeneralText();
    const TTextMap& table = *test.game.GeneralText;
    // Three of the four elements count: tag names are case-sensitive, so the one with a capital T
    // is passed over, although keys ignore case.
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Find("title"), "Saucelark & friends");
    EXPECT_EQ(table.Find("TITLE"), table.Find("Title"));
    EXPECT_EQ(table.Find("LINES"), "  two\nlines  ");
    EXPECT_FALSE(table.Contains("SKIPPED"));
    EXPECT_EQ(ReplaceValueMarker(table.Find("cash"), "1,000"), "You have 1,000 coins, 1,000!");
}

TEST_F(TextMapTest, MissingOrEmptyTextsAreFatalOnlyWhileReported)
{
    WriteTable("t.xml", R"(<texts><text key="empty"></text><text key="full">x</text></texts>)");
    const auto table = LoadTextTable("t.xml");
    // The message shows the key in upper case, the form in which keys are compared. A key with an
    // empty text is reported just like an absent one.
    EXPECT_EQ(FatalMessageOf([&] { table->Find("absent"); }), "Key 'ABSENT' was Not found in the TTextMap");
    EXPECT_EQ(FatalMessageOf([&] { table->Find("Empty"); }), "Key 'EMPTY' was Not found in the TTextMap");
    // With reporting off, both lookups answer an empty string, so a caller can no longer tell
    // absent from empty.
    test.game.ReportMissingResources = 0;
    EXPECT_EQ(table->Find("absent"), "");
    EXPECT_EQ(table->Find("empty"), "");
    EXPECT_EQ(table->Find("full"), "x");
}

TEST_F(TextMapTest, BrokenTablesGiveClearErrors)
{
    struct TCase
    {
        const char* content; // nullptr: no file at all
        const char* message; // "@" stands for the path
    };
    // A missing file and XML that does not parse share one message, while a wrong root and a
    // repeated key have their own. 'Twice' and 'TWICE' collide because keys ignore case.
    const TCase cases[] = {
        {nullptr, "Can not load text file: @"},
        {"<texts><text key='a'>unclosed</texts>", "Can not load text file: @"},
        {"<texts><text key='a'>&undefined;</text></texts>", "Can not load text file: @"},
        {"", "Can not load text file: @"},
        {"<strings><text key='a'>x</text></strings>", "Not a texts file!"},
        {"<texts><text key='Twice'>1</text><text key='TWICE'>2</text></texts>", "Map already contains TWICE"},
    };
    for (const TCase& c : cases)
    {
        const std::string path = folder.Root() + "data/text/broken.xml";
        // Each round starts without a file, so a table from an earlier case cannot be loaded by
        // mistake. Removing a path that does not exist is no error.
        std::filesystem::remove(path);
        if (c.content)
            WriteTable("broken.xml", c.content);
        std::string expected = c.message;
        if (const std::size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, path);
        EXPECT_EQ(FatalMessageOf([] { LoadTextTable("broken.xml"); }), expected) << (c.content ? c.content : "");
    }
}

TEST_F(TextMapTest, AOneMegabyteTextLoadsWhole)
{
    // 1 << 20 is 1,048,576 characters; comparing sizes keeps a failure from printing them all.
    const std::string big(1u << 20, 'x');
    WriteTable("big.xml", "<texts><text key='big'>" + big + "</text></texts>");
    const auto table = LoadTextTable("big.xml");
    EXPECT_EQ(table->Find("BIG").size(), big.size());
}

TEST(TextMarkerTest, ReplacesEveryMarkerAndNothingElse)
{
    struct TCase
    {
        const char* text;
        const char* value;
        const char* expected;
    };
    // In the last case the inserted value is itself "@1": it must not be scanned again, or the
    // replacement would never end.
    const TCase cases[] = {
        {"@1", "5", "5"},           {"no marker", "5", "no marker"}, {"@1@1", "ab", "abab"},
        {"@2 @ 1", "x", "@2 @ 1"},  {"", "x", ""},                   {"value @1.", "@1", "value @1."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReplaceValueMarker(c.text, c.value), c.expected) << c.text;
}
