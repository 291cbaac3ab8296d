/*
 * Feeds the events of real rounds to the coach and checks what comes out: tutorial pages, the
 * objective box, tool counts in the save data and the player values that achievements are judged
 * by. TCoachRound ties a dealt round, a coach and a player together. Its Start begins the coach
 * before the first discard, and each later move must go through Feed, or the coach knows nothing
 * of it. Pages then drains what is waiting against a set of hints that records the pages already
 * seen. The achievement tests also copy the round into the player with FeedPlayer before the
 * tracker looks at it.
 */
#include "game/play/RoundCoach.h"

#include "framework/core/XmlDocument.h"
#include "framework/resources/TextMap.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Player.h"
#include "game/play/TutorialPages.h"

#include "RoundFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A run of six: 2 to 7 on a 1, all face up and apart.
const std::string RunOfSix =
    TouchingRow({{"hearts", 2}, {"spades", 3}, {"hearts", 4}, {"spades", 5}, {"hearts", 6}, {"spades", 7}});

struct TCoachRound
{
    TRoundFixture round;
    TRoundCoach coach;
    TPlayer player;

    // The save data must be initialised before events are fed, because tool uses are added to its
    // counters and the achievement test reads its locks.
    TCoachRound() { player.SaveData.Init(); }

    // Deals, starts the coach on the given round of the state and feeds it the first discard.
    TRoundRules& Start(const std::string& table, const std::string& stock, int stateRound = 1, bool objective = true)
    {
        // Uses Deal and not the fixture's own Start, which would turn the first discard before the
        // coach has begun and lose that event. Calling this again replaces the rules but keeps the
        // same coach and player.
        TRoundRules& rules = round.Deal(table, stock);
        coach.Begin(rules, stateRound, objective);
        Feed(rules.FirstDiscard());
        return rules;
    }
    // Reads the rules after the move, since the event passed in is made by the call that changed
    // them.
    void Feed(const TRoundEvent& event) { coach.Apply(event, *round.rules, player.SaveData); }
    // Plays the table cards in turn (ids), feeding each move.
    void Play(std::initializer_list<int> ids)
    {
        // The ids are the places of the cards in the table text, counted from 0. An id stays with
        // its card when others leave, so {0, 1, 2} plays the first three cards of the row.
        for (int id : ids)
            Feed(round.rules->ClickTable(id));
    }
    // Every page the coach offers now, in order, marking them in hints.
    std::vector<int> Pages(TRoundCoach::THints& hints, std::int32_t tutorial = 1)
    {
        std::vector<int> pages;
        // TakePage is given the hints on each turn, so the loop ends when no waiting page is left
        // that may be shown. A second call with the same hints gives just the pages raised since.
        // A tutorial of 0 gives none at all.
        while (const auto page = coach.TakePage(tutorial, hints))
            pages.push_back(page->index);
        return pages;
    }
};

struct TPageCase
{
    const char* name;
    // Runs before the deal, because the rules receive the setup when they are made. The moves run
    // after the first discard has been fed.
    std::function<void(TRoundSetup&)> setup;
    std::string table;
    std::string stock;
    std::function<void(TCoachRound&)> moves;
    std::vector<int> pages;
};
} // namespace

// Which page each moment of a round raises, in the order they are offered.
TEST(RoundCoach, EachMomentOfARoundRaisesItsPage)
{
    const auto none = [](TRoundSetup&) {};
    const auto still = [](TCoachRound&) {};
    // Stock text is written bottom first, so the last card named becomes the first discard. With
    // "hearts 9, clubs 1" the 2 could go on the 1, and drawing the 9 past it raises page 1. With
    // "hearts 9, clubs 11" nothing in 2 to 7 goes on 11, so the same draw raises no page. The
    // blocker case lists grease before egg on the table, yet the pages come in the order 4, 5, 6,
    // 7.
    const std::vector<TPageCase> cases{
        {"campaign start", none, RunOfSix, "clubs 1", still, {0}},
        {"three peaks", [](TRoundSetup& s) { s.quick = 1; }, RunOfSix, "clubs 1", still, {17}},
        {"surprise round", [](TRoundSetup& s) { s.quick = 2; }, RunOfSix, "clubs 1", still, {18}},
        {"five peaks", [](TRoundSetup& s) { s.quick = 3; }, RunOfSix, "clubs 1", still, {19}},
        {"blockers in the level, egg to grease",
         none,
         "100 300 0 0 clubs 9 grease\n300 300 0 0 clubs 10 onion\n500 300 0 0 clubs 11 egg\n"
         "700 300 0 0 clubs 12 steak\n",
         "clubs 1", still, {0, 4, 5, 6, 7}},
        {"first card played", none, RunOfSix, "clubs 1", [](TCoachRound& r) { r.Play({0}); }, {0, 12}},
        {"no first-card page in quick play", [](TRoundSetup& s) { s.quick = 1; }, RunOfSix, "clubs 1",
         [](TCoachRound& r) { r.Play({0}); }, {17}},
        {"first combo", none, RunOfSix, "clubs 1", [](TCoachRound& r) { r.Play({0, 1, 2, 3, 4, 5}); }, {0, 12, 2}},
        {"five in a row is no combo yet", none, RunOfSix, "clubs 1",
         [](TCoachRound& r) { r.Play({0, 1, 2, 3, 4}); }, {0, 12}},
        {"a draw passing a valid play", none, RunOfSix, "hearts 9, clubs 1",
         [](TCoachRound& r) { r.Feed(r.round.rules->Draw()); }, {0, 1}},
        {"a draw with nothing to play", none, RunOfSix, "hearts 9, clubs 11",
         [](TCoachRound& r) { r.Feed(r.round.rules->Draw()); }, {0}},
        {"a money card drawn", none, RunOfSix, "money 0, clubs 11",
         [](TCoachRound& r) { r.Feed(r.round.rules->Draw()); }, {0, 14}},
        {"auto-finish ends the round",
         [](TRoundSetup& s) {
             s.autoFinish = 1;
             s.developer = 1;
         },
         RunOfSix, "clubs 1",
         [](TCoachRound& r) {
             // No table card is clicked in this case. The bar is filled directly, and the event
             // that CheckEnd returns is what tells the coach that the round ended.
             r.round.rules->DeveloperFillBar();
             r.Feed(r.round.rules->CheckEnd());
         },
         {0, 25}},
        {"a cleared table ends the round without the auto-finish page", none, TouchingRow({{"hearts", 2}}),
         "clubs 1",
         [](TCoachRound& r) {
             // Here autoFinish is left unset and the single card is played off, so page 12 for the
             // first card comes but page 25 does not.
             r.Play({0});
             r.Feed(r.round.rules->CheckEnd());
         },
         {0, 12}},
    };
    for (const TPageCase& test : cases)
    {
        // A new coach and player for each case keep waiting pages and save data from leaking into
        // the next one.
        TCoachRound round;
        test.setup(round.round.setup);
        round.Start(test.table, test.stock);
        test.moves(round);
        // Value-initialised, so that no page counts as seen when the case starts.
        TRoundCoach::THints hints{};
        EXPECT_EQ(round.Pages(hints), test.pages) << test.name;
    }
}

TEST(RoundCoach, PagesCarryTheirTitleAndTheComboLengthOfTheRound)
{
    // Five cards, 2 to 6, are played on a 1 both times. Without the microwave a combo needs six,
    // so just the start and first-card pages wait. With it five are enough, and a third page
    // carries that length as its text.
    for (int microwave : {0, 1})
    {
        TCoachRound round;
        round.round.setup.items.microwave = microwave;
        round.Start(TouchingRow({{"hearts", 2}, {"spades", 3}, {"hearts", 4}, {"spades", 5}, {"hearts", 6}}),
                    "clubs 1");
        round.Play({0, 1, 2, 3, 4});
        // Waiting shows the whole requests without taking them or marking hints, so their text and
        // title can be compared.
        std::vector<TPageRequest> pages(round.coach.Waiting().begin(), round.coach.Waiting().end());
        if (microwave == 0)
        {
            EXPECT_EQ(pages.size(), 2u) << "five is no combo without the microwave";
            continue;
        }
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_EQ(pages[2].index, TTutorialPages::FirstCombo);
        EXPECT_EQ(pages[2].text, "5");
        EXPECT_EQ(pages[2].titleKey, "TUTORIAL");
    }
    // The quick play start page has a title key of its own built on its number, 19, unlike the
    // combo page with the shared "TUTORIAL" key.
    TCoachRound quick;
    quick.round.setup.quick = 3;
    quick.Start(RunOfSix, "clubs 1");
    ASSERT_EQ(quick.coach.Waiting().size(), 1u);
    EXPECT_EQ(quick.coach.Waiting().front().titleKey, "TUTORIAL_19_TITLE");
}

// A page seen once never comes back for the profile, in the same round, a new deal or another state; with the
// tutorial off nothing is offered, nothing is marked and nothing is due.
TEST(RoundCoach, APageShowsOncePerProfileAndNeverWithTheTutorialOff)
{
    // Shared by the two blocks below, as the profile would keep it, while each block has its own
    // coach. What the second coach leaves out can therefore only come from these hints.
    TRoundCoach::THints hints{};
    {
        TCoachRound first;
        first.Start(RunOfSix, "clubs 1");
        // Asking whether a page is due must not use it up: the start page is still the first one
        // taken below.
        EXPECT_TRUE(first.coach.PageDue(1, hints));
        first.Play({0});
        EXPECT_EQ(first.Pages(hints), (std::vector<int>{0, 12}));
        first.Play({1});
        EXPECT_FALSE(first.coach.PageDue(1, hints));
        EXPECT_EQ(first.Pages(hints), std::vector<int>{});
    }
    {
        TCoachRound again;
        // Round 4 of a state, with an egg that the first deal did not have. The start page is
        // already marked, so the egg page is the one left.
        again.Start("100 300 0 0 hearts 2 egg\n300 300 0 0 spades 3\n", "clubs 1", 4);
        again.Play({1});
        EXPECT_EQ(again.Pages(hints), std::vector<int>{TTutorialPages::FriedEgg}) << "only the page not yet seen";
    }
    TRoundCoach::THints off{};
    TCoachRound untaught;
    untaught.Start(RunOfSix, "clubs 1");
    untaught.Play({0});
    EXPECT_FALSE(untaught.coach.PageDue(0, off));
    EXPECT_EQ(untaught.Pages(off, 0), std::vector<int>{});
    // Compared as a whole, so that marking any hint while the tutorial is off fails the test.
    EXPECT_EQ(off, TRoundCoach::THints{});
}

struct TObjectiveCase
{
    const char* name;
    int quick;
    int stateRound;
    bool allowed;
    // The score decides whether the round counts as just begun: the box is due at 9 and no longer
    // at 10.
    int roundScore;
    bool due;
};

TEST(RoundCoach, TheObjectiveBoxOpensOnceAtRoundOneOfAState)
{
    const TObjectiveCase cases[] = {
        {"round 1", 0, 1, true, 0, true},       {"round 1, score 9", 0, 1, true, 9, true},
        {"round 1, score 10", 0, 1, true, 10, false}, {"round 2", 0, 2, true, 0, false},
        {"quick play", 1, 1, true, 0, false},   {"not allowed", 0, 1, false, 0, false},
    };
    for (const TObjectiveCase& test : cases)
    {
        TCoachRound round;
        round.round.setup.quick = test.quick;
        round.Start(RunOfSix, "clubs 1", test.stateRound, test.allowed);
        // ObjectiveDue only looks, so TakeObjective right after it must give the same answer. The
        // second take is false in each case, either because the box has been used or because it
        // was never due.
        EXPECT_EQ(round.coach.ObjectiveDue(test.roundScore), test.due) << test.name;
        EXPECT_EQ(round.coach.TakeObjective(test.roundScore), test.due) << test.name;
        EXPECT_FALSE(round.coach.TakeObjective(test.roundScore)) << test.name << ": once";
    }
    // A new deal of the same round brings it back.
    TCoachRound round;
    round.Start(RunOfSix, "clubs 1");
    EXPECT_TRUE(round.coach.TakeObjective(0));
    round.Start(RunOfSix, "clubs 1");
    EXPECT_TRUE(round.coach.TakeObjective(0));
}

namespace
{
// One achievement, the round played for it and whether it must be earned. The cases mostly come in
// pairs that differ in the amount asked for or in the moves made.
struct TAchievementCase
{
    const char* name;
    std::string achievement; // attributes of one achievement with id 1
    std::function<void(TRoundSetup&)> setup;
    std::string table;
    std::function<void(TCoachRound&)> moves;
    bool earned;
    // A perfect round is handed to the tracker only when this is true. The same cleared table
    // therefore earns with it set and stays unearned without it.
    bool settled = false; // the round has been booked (perfect rounds)
};

TAchievementTracker TrackerOf(const std::string& attributes)
{
    // The attributes are placed into the XML as they stand, so a case must write its own quotes.
    // The id of 1 is the number the test later looks for in the earned list and in the locks.
    TResult<TXmlDocument> document = TXmlDocument::Parse(
        "<achievements><achievement id=\"1\" " + attributes + " titleKey=\"T\" textKey=\"T\"/></achievements>",
        "fixture");
    return TAchievementTracker(*TAchievementList::Read(document->Root(), nullptr));
}

// Gives one of each tool, so a case can use any of the three and show that the other two stay
// uncounted.
void OwnTools(TRoundSetup& setup)
{
    setup.items.cleaver = 1;
    setup.items.pepperGrinder = 1;
    setup.items.woodenspoon = 1;
}
} // namespace

// Each achievement that play can earn, earned by a round as the play screen feeds it, and just missed by a
// round that falls one short.
TEST(RoundCoach, EachInPlayAchievementIsEarnedByItsRound)
{
    const auto none = [](TRoundSetup&) {};
    // Two cards are held and one call of UseWildCards uses both. That is why an amount of 2 is met
    // by a single move and an amount of 3 is not.
    const auto wild = [](TRoundSetup& s) {
        s.items.menuboard = 1;
        s.wildCards = {1, 1};
    };
    const auto useCleaver = [](TCoachRound& r) { r.Feed(r.round.rules->UseCleaver()); };
    const auto useGrinder = [](TCoachRound& r) { r.Feed(r.round.rules->UseGrinder()); };
    const auto useSpoon = [](TCoachRound& r) { r.Feed(r.round.rules->UseSpoon()); };
    // Clears the two-card table, 2 and then 3 on the ace, and also feeds the event of CheckEnd,
    // since the outcome is decided there and not by the last click.
    const auto clearTable = [](TCoachRound& r) {
        r.Play({0, 1});
        r.Feed(r.round.rules->CheckEnd());
    };
    const std::string two = TouchingRow({{"hearts", 2}, {"spades", 3}});
    // Each miss stops just short. A run of five fails an amount of 6, and two cards paying 10 + 15
    // = 25 meet a round cash of 25 but not 26. For the tools, the miss uses another tool or asks
    // for two uses after one.
    const std::vector<TAchievementCase> cases{
        {"a run of six", "action=\"PERFORM\" what=\"COMBO\" amount=\"6\"", none, RunOfSix,
         [](TCoachRound& r) { r.Play({0, 1, 2, 3, 4, 5}); }, true},
        {"a run of five", "action=\"PERFORM\" what=\"COMBO\" amount=\"6\"", none, RunOfSix,
         [](TCoachRound& r) { r.Play({0, 1, 2, 3, 4}); }, false},
        {"two wild cards", "action=\"PERFORM\" what=\"WILD\" amount=\"2\"", wild, RunOfSix,
         [](TCoachRound& r) { r.Feed(r.round.rules->UseWildCards()); }, true},
        {"two wild cards of three", "action=\"PERFORM\" what=\"WILD\" amount=\"3\"", wild, RunOfSix,
         [](TCoachRound& r) { r.Feed(r.round.rules->UseWildCards()); }, false},
        {"the cleaver", "action=\"PERFORM\" what=\"CLEAVER\" amount=\"1\"", OwnTools, RunOfSix, useCleaver, true},
        {"the cleaver twice", "action=\"PERFORM\" what=\"CLEAVER\" amount=\"2\"", OwnTools, RunOfSix, useCleaver,
         false},
        {"the grinder", "action=\"PERFORM\" what=\"GRINDER\" amount=\"1\"", OwnTools, RunOfSix, useGrinder, true},
        {"the grinder unused", "action=\"PERFORM\" what=\"GRINDER\" amount=\"1\"", OwnTools, RunOfSix, useCleaver,
         false},
        {"the spoon", "action=\"PERFORM\" what=\"SPOON\" amount=\"1\"", OwnTools, RunOfSix, useSpoon, true},
        {"the spoon unused", "action=\"PERFORM\" what=\"SPOON\" amount=\"1\"", OwnTools, RunOfSix, useGrinder,
         false},
        // Normal pays 10 and then 15 for the first two cards.
        {"round cash 25", "action=\"GET\" what=\"CASH_ROUND\" amount=\"25\"", none, RunOfSix,
         [](TCoachRound& r) { r.Play({0, 1}); }, true},
        {"round cash 26", "action=\"GET\" what=\"CASH_ROUND\" amount=\"26\"", none, RunOfSix,
         [](TCoachRound& r) { r.Play({0, 1}); }, false},
        {"a fast perfect round, booked", "action=\"TIME\" what=\"PERFECT\" amount=\"60\"", none, two, clearTable,
         true, true},
        {"a fast perfect round, not yet booked", "action=\"TIME\" what=\"PERFECT\" amount=\"60\"", none, two,
         clearTable, false, false},
        {"a round that leaves a card", "action=\"TIME\" what=\"PERFECT\" amount=\"60\"", none, two,
         [](TCoachRound& r) {
             r.Play({0});
             r.Feed(r.round.rules->Draw());
         },
         false, true},
    };
    TTextMap texts;
    texts.Insert("T", "Title");
    for (const TAchievementCase& test : cases)
    {
        TCoachRound round;
        test.setup(round.round.setup);
        // The ace is the first discard, so the rows can start with their 2. The 9 stays in the
        // stock for the case that draws instead of clearing the table.
        round.Start(test.table, "hearts 9, clubs 1");
        TAchievementTracker tracker = TrackerOf(test.achievement);
        test.moves(round);
        // Checked after every move, as the screen does each tick.
        TRoundCoach::FeedPlayer(*round.round.rules, round.player);
        // Worked out from the rules and passed in separately, because the player data alone does
        // not say whether the round was perfect and booked.
        const int perfect = TRoundCoach::PerfectThisRound(*round.round.rules, test.settled);
        const std::vector<int> earned = tracker.Check(round.player, perfect, 0, 0, texts, 1024, 768);
        EXPECT_EQ(earned, test.earned ? std::vector<int>{1} : std::vector<int>{}) << test.name;
        // The lock must agree with the returned list: 0 once earned, still 1 otherwise.
        EXPECT_EQ(round.player.SaveData.achievementsLocked[1], test.earned ? 0 : 1) << test.name;
    }
}

// Tool and wild-card uses add up in the save data over rounds; a tool that finds nothing counts nothing.
TEST(RoundCoach, ToolAndWildCardUsesAreCountedIntoTheSaveData)
{
    TCoachRound round;
    OwnTools(round.round.setup);
    round.round.setup.items.menuboard = 1;
    // Three of the four places hold a card and the 0 is an empty one, so a single use must count 3
    // and not 4.
    round.round.setup.wildCards = {1, 0, 1, 1};
    round.Start(RunOfSix, "hearts 9, clubs 1");
    // Starts from an earlier total of 4, so that 5 shows the use was added and did not overwrite
    // the counter.
    round.player.SaveData.noOfCleaverUsed = 4;
    round.Feed(round.round.rules->UseCleaver());
    round.Feed(round.round.rules->UseGrinder());
    round.Feed(round.round.rules->UseSpoon());
    round.Feed(round.round.rules->UseWildCards());
    const TSaveData& save = round.player.SaveData;
    EXPECT_EQ(save.noOfCleaverUsed, 5);
    EXPECT_EQ(save.noOfPepperGrinderUsed, 1);
    EXPECT_EQ(save.noOfSpoonUsed, 1);
    EXPECT_EQ(save.noOfWildCardsUsed, 3);

    // The table holds a single tool card, which neither the cleaver nor the spoon acts on. The
    // tools are owned, so the zeros come from finding no target and not from a missing item.
    TCoachRound bare;
    OwnTools(bare.round.setup);
    bare.Start("100 300 0 0 special 0 spatula\n", "clubs 1");
    bare.Feed(bare.round.rules->UseCleaver());
    bare.Feed(bare.round.rules->UseSpoon());
    EXPECT_EQ(bare.player.SaveData.noOfCleaverUsed, 0);
    EXPECT_EQ(bare.player.SaveData.noOfSpoonUsed, 0);
}

// During play the player's run and round cash follow the rules; once the outcome is decided the settlement owns
// the round cash and play leaves it alone.
TEST(RoundCoach, ThePlayerFollowsTheRoundUntilItsOutcome)
{
    TCoachRound round;
    round.round.setup.developer = 1;
    TRoundRules& rules = round.Start(RunOfSix, "hearts 9, clubs 1");
    // The 2 and the 3 go on the ace, giving a run of 2 and 10 + 15 = 25 in cash.
    round.Play({0, 1});
    TRoundCoach::FeedPlayer(rules, round.player);
    EXPECT_EQ(round.player.runTotal, 2);
    EXPECT_EQ(round.player.roundScore, 25);
    round.Feed(rules.DeveloperClear());
    // A value the rules would not give, so that if FeedPlayer wrote the round cash again after the
    // outcome, the 99 would be lost and the test would fail.
    round.player.roundScore = 99; // what a settlement paid
    TRoundCoach::FeedPlayer(rules, round.player);
    EXPECT_EQ(round.player.roundScore, 99);

    // The same two plays in quick play: the run is still passed on to the player, but the cash
    // stays 0.
    TCoachRound quick;
    quick.round.setup.quick = 1;
    quick.Start(RunOfSix, "hearts 9, clubs 1");
    quick.Play({0, 1});
    TRoundCoach::FeedPlayer(*quick.round.rules, quick.player);
    EXPECT_EQ(quick.player.runTotal, 2);
    EXPECT_EQ(quick.player.roundScore, 0) << "quick play pays no round cash";
}
