/*
 * Feeds small XML texts to the state list reader and checks which states come out, in what order,
 * and how rejected entries are reported. ReadText parses a literal under the fixed source name
 * levels.xml and passes 48 as the number of states, so both show up in the expected messages. The
 * missing file test goes through LoadStateList instead, which takes a path.
 */
#include "framework/core/XmlDocument.h"
#include "game/campaign/USStateMap.h"

#include <gtest/gtest.h>

namespace
{
TResult<TStateListRead> ReadText(const std::string& text)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(text, "levels.xml");
    EXPECT_TRUE(document.Ok()) << document.Error();
    return ReadStateList(*document, 48);
}
} // namespace

TEST(USStateMap, ReadsStatesAndIteratesInTextOrderOfTheirIds)
{
    const auto read = ReadText(R"(<LEVELS>
      <level id="2" x="10" y="20" stars="8" filename="Kentucky" align="RIGHT" unlocklevelsamount="1"> Kentucky </level>
      <level id="10" x="30" y="40" stars="136" filename="virginia" align="top">Virginia</level>
      <level id="1" filename="tennessee">Tennessee</level>
      <note id="3">not a state</note>
    </LEVELS>)");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_TRUE(read->skipped.empty());
    std::vector<std::string> order;
    for (const auto& [id, state] : read->states.States())
        order.push_back(id);
    // Ids are ordered as text, so "10" comes before "2"; a numeric order would give 1, 2, 10.
    EXPECT_EQ(order, (std::vector<std::string>{"1", "10", "2"}));
    const TUSState* kentucky = read->states.FindLevel(2);
    ASSERT_NE(kentucky, nullptr);
    // The element text has a blank on either side, so this also pins the trimming of names.
    EXPECT_EQ(kentucky->name, "Kentucky");
    EXPECT_EQ(kentucky->x, 10);
    EXPECT_EQ(kentucky->stars, 8);
    EXPECT_EQ(kentucky->unlockLevelAmount, 1);
    EXPECT_EQ(kentucky->Level(), 2);
    // The filename attribute is written with a capital K, and the path carries it in lower case.
    EXPECT_EQ(kentucky->FlagPicture(), "map/flags/kentucky_flag.png");
    EXPECT_EQ(read->states.Find("10")->alignment, "top");
    EXPECT_EQ(read->states.Find("1")->stars, 0) << "an absent attribute reads 0";
    EXPECT_EQ(read->states.Find("3"), nullptr);
    EXPECT_EQ(read->states.FindLevel(48), nullptr);
}

TEST(USStateMap, SkipsAndReportsIdsTheProgressArraysHaveNoRoomFor)
{
    const auto read = ReadText(R"(<levels>
      <level id="0">Zero</level>
      <level id="49">Beyond</level>
      <level id="-3">Negative</level>
      <level id="abc">Letters</level>
      <level id="7x">Trailing</level>
      <level>No id</level>
      <level id="48">Maine</level>
      <level id="048">Maine again</level>
      <level id=" 5 ">Padded</level>
    </levels>)");
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read->states.Count(), 2);
    EXPECT_EQ(read->states.FindLevel(48)->name, "Maine");
    EXPECT_EQ(read->states.FindLevel(5)->name, "Padded");
    // Nine entries, two kept. "048" counts as a repeat because ids are compared by value, and it
    // comes last at index 6.
    ASSERT_EQ(read->skipped.size(), 7u);
    EXPECT_EQ(read->skipped[1], "levels.xml: state id '49' (Beyond) is not a number from 1 to 48; skipped");
    EXPECT_EQ(read->skipped[6], "levels.xml: state id 48 (Maine again) repeats; skipped");
}

TEST(USStateMap, RefusesAFileThatIsNotAStateListOrIsMissing)
{
    const auto wrongRoot = ReadText("<store/>");
    ASSERT_FALSE(wrongRoot.Ok());
    EXPECT_EQ(wrongRoot.Error(), "Not a levels file!");
    const auto missing = LoadStateList("/nonexistent/levels.xml", 48);
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error(), "Can not load levels file: /nonexistent/levels.xml");
}
