/*
 * Feeds small text tables through LayoutFromText into TLevelCheck::Problems and searches the
 * returned messages for an expected phrase. The coordinates of the cases only make sense together
 * with the one small area built here. A separate test fills a table with 52 cards to reach the
 * stock rule.
 */
#include "LevelFixture.h"

#include "LevelCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TTableArea SmallArea()
{
    TTableArea area;
    area.table = {0, 0, 1000, 600};
    area.reserved = {{400, 500, 600, 600}};
    return area;
}

struct TCheckCase {
    const char* what;
    const char* layout;
    const char* problem; // a part of the expected message; empty when the table is fine
};

// The spacing cases pin the edge of the overlap rule: on one z, cards at x 100 and 196 clash,
// while 100 and 197 do not. The stock row case sits at y 480, short of the reserved 500, so the
// card's extent counts and not just its position.
const TCheckCase CheckCases[] = {
    {"a fine table", "100 100 1; 150 140 2 chef; 300 100 1 peek", ""},
    {"outside the table", "40 100 1", "outside the table area"},
    {"a tilt pushes a card out", "52 100 1 10", "outside the table area"},
    {"on the stock row", "450 480 1", "reserved screen area"},
    {"same z overlapping", "100 100 1; 196 100 1", "overlap on the same z"},
    {"same z just apart is fine", "100 100 1; 197 100 1", ""},
    {"tool with a hat", "100 100 1 tool:grease chef; 300 100 1 grease", "mixes a tool"},
    {"blocker without its tool", "100 100 1 steak", "steak blockers but 0 tongs"},
    {"tool without its blocker", "100 100 1 tool:onion", "0 onion blockers but 1 knife"},
    {"blocked card covered", "100 100 1 friedEgg; 100 140 2; 300 100 1 tool:friedEgg", "blocker but is covered"},
    {"tool under the blocked card", "100 100 1 tool:grease; 100 140 2 grease", "tool lying under a blocked card"},
    {"a blocker with its tool", "100 100 1 grease; 300 100 1 tool:grease; 300 140 2", ""},
};

TEST(LevelCheck, TableOfRules)
{
    for (const TCheckCase& test : CheckCases) {
        const std::vector<std::string> problems = TLevelCheck::Problems(LayoutFromText(test.layout), SmallArea());
        if (std::string(test.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << test.what << ": " << (problems.empty() ? "" : problems.front());
            continue;
        }
        // One matching message is enough; the table may break other rules too.
        bool found = false;
        for (const std::string& problem : problems) {
            found |= problem.find(test.problem) != std::string::npos;
        }
        EXPECT_TRUE(found) << test.what << ": no problem mentions '" << test.problem << "'";
    }
}

TEST(LevelCheck, TooManyOrdinaryCardsLeaveNoStock)
{
    std::string text;
    // x runs from 60 to 830 and y from 80 to 140, inside the area, and each card has its own z, so
    // the heavy overlap breaks no same-z rule.
    for (int i = 0; i < 52; ++i) {
        text += std::to_string(60 + (i % 8) * 110) + " " + std::to_string(80 + (i / 8) * 10) + " " +
                std::to_string(i + 1) + ";";
    }
    TTableArea area = SmallArea();
    area.reserved.clear();
    const std::vector<std::string> problems = TLevelCheck::Problems(LayoutFromText(text), area);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("leave no stock"), std::string::npos);
}

} // namespace
