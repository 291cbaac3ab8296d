#include "LevelFile.h"

#include <gtest/gtest.h>

#include <string>

// The tools read level files the way the game does: element names without regard to case, decimal angles, the
// integer rules of the game ("$" hex, "%" binary); and what they write reads back the same.
TEST(ToolLevelFile, ReadsWhatTheGameReads)
{
    const TLevelReadResult level = TLevelFile::Parse(R"(<LEVEL><Deck x="466" y="690"/><CARDS>
        <card x="100.9" y="200" z="$1F" angle="12.5" chef="%11"/>
        <card x="300" y="200" z="2" angle="-7" grease="1"/>
        <card x="500" y="200" z="3" knife="2"/>
      </CARDS></LEVEL>)",
                                                     "mixed.xml");
    ASSERT_TRUE(level.ok) << level.error;
    ASSERT_EQ(level.layout.cards.size(), 3u);
    const TTableCard& first = level.layout.cards[0];
    EXPECT_EQ(first.x, 100); // positions are whole units, as on the game's table
    EXPECT_EQ(first.z, 31);
    EXPECT_DOUBLE_EQ(first.angle, 12.5);
    EXPECT_TRUE(first.chef);
    EXPECT_EQ(level.layout.cards[1].blocker, TFood::Grease);
    EXPECT_DOUBLE_EQ(level.layout.cards[1].angle, -7);
    EXPECT_EQ(level.layout.cards[2].tool, TFood::Onion);

    const TLevelReadResult again = TLevelFile::Parse(TLevelFile::Write(level.layout, 466, 690), "again.xml");
    ASSERT_TRUE(again.ok) << again.error;
    for (size_t i = 0; i < level.layout.cards.size(); ++i) {
        EXPECT_EQ(again.layout.cards[i].x, level.layout.cards[i].x);
        EXPECT_EQ(again.layout.cards[i].z, level.layout.cards[i].z);
        EXPECT_DOUBLE_EQ(again.layout.cards[i].angle, level.layout.cards[i].angle);
        EXPECT_EQ(again.layout.cards[i].tool, level.layout.cards[i].tool);
    }
    // Whole angles are written as whole numbers.
    EXPECT_NE(TLevelFile::Write(level.layout, 466, 690).find("angle=\"-7\""), std::string::npos);

    const TLevelReadResult wrong = TLevelFile::Parse("<layout><cards/></layout>", "wrong.xml");
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.error, "wrong.xml: not a level file");
}

// Places, turns and depths the game refuses, the tools refuse too, naming the card; nothing is cast out of range.
TEST(ToolLevelFile, RefusesCardsOutOfRange)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(angle="1e308")", "far.xml: card 2: angle out of range: 1e308"},
        {R"(y="99999999999")", "far.xml: card 2: y out of range: 99999999999"},
        {R"(x="-1e400")", "far.xml: card 2: x out of range: -1e400"},
        {R"(z="$FFFFFFFFFF")", "far.xml: card 2: z out of range: $FFFFFFFFFF"},
    };
    for (const auto& [attributes, message] : cases) {
        const std::string text =
            std::string("<level><cards><card x=\"1\"/><card ") + attributes + "/></cards></level>";
        const TLevelReadResult level = TLevelFile::Parse(text, "far.xml");
        EXPECT_FALSE(level.ok) << attributes;
        EXPECT_EQ(level.error, message);
    }
}
