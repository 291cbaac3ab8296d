/*
 * Checks reading level XML into a TLevelFile and building a playable TLevel from it. The
 * LevelFileTest cases call ReadLevelFile on parsed strings and compare the card entries; the
 * LevelTest cases write files to a temporary folder, call LoadLevel and look at the piles. Loading
 * sets up and shuffles the stock, then deals the cards, which are still in flight until Manage has
 * run for enough ticks. The fixture's fixed random seed and Delta of 1 make shuffles and tick
 * counts repeatable.
 */
#include "game/play/Level.h"

#include "framework/core/Fatal.h"
#include "framework/core/XmlDocument.h"
#include "game/play/CardBlocker.h"
#include "game/play/PlayFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Turns text into a TLevelFile for tests that expect success. If the level is refused, the failure
// is recorded and an empty TLevelFile comes back, so callers assert the number of cards before
// they index into them.
TLevelFile ParseLevel(const std::string& text)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(text, "test level");
    EXPECT_TRUE(document.Ok()) << document.Error();
    TResult<TLevelFile> file = ReadLevelFile(*document);
    EXPECT_TRUE(file.Ok()) << file.Error();
    return file ? *file : TLevelFile{};
}

struct TAttributeCase
{
    std::string attributes;
    TPlacedCard expected;
};

// Builds the expected card from name and value pairs; a field that is not named keeps
// TPlacedCard's default, so CardEntry({}) is the untouched card. Values travel as float and are
// cut to int for the whole-number fields. Names must match exactly, as an unknown one changes
// nothing.
TPlacedCard CardEntry(std::initializer_list<std::pair<const char*, float>> values)
{
    TPlacedCard placed;
    for (const auto& [name, value] : values)
    {
        const std::string key = name;
        const int whole = static_cast<int>(value);
        if (key == "x") placed.x = value;
        else if (key == "y") placed.y = value;
        else if (key == "z") placed.z = whole;
        else if (key == "angle") placed.angle = value;
        else if (key == "showFace") placed.showFace = whole;
        else if (key == "chef") placed.chef = whole;
        else if (key == "steak") placed.steak = whole;
        else if (key == "friedEgg") placed.friedEgg = whole;
        else if (key == "grease") placed.grease = whole;
        else if (key == "onion") placed.onion = whole;
        else if (key == "tongs") placed.tongs = whole;
        else if (key == "spatula") placed.spatula = whole;
        else if (key == "spray") placed.spray = whole;
        else if (key == "knife") placed.knife = whole;
    }
    return placed;
}

// Uses EXPECT and not ASSERT, so one run reports each field that differs. The text in what
// identifies the case. IsTool is compared too, as it is worked out from the card and not read from
// the file.
void ExpectSameSpec(const TPlacedCard& actual, const TPlacedCard& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.angle, expected.angle) << what;
    EXPECT_EQ(actual.showFace, expected.showFace) << what;
    EXPECT_EQ(actual.chef, expected.chef) << what;
    EXPECT_EQ(actual.steak, expected.steak) << what;
    EXPECT_EQ(actual.friedEgg, expected.friedEgg) << what;
    EXPECT_EQ(actual.grease, expected.grease) << what;
    EXPECT_EQ(actual.onion, expected.onion) << what;
    EXPECT_EQ(actual.tongs, expected.tongs) << what;
    EXPECT_EQ(actual.spatula, expected.spatula) << what;
    EXPECT_EQ(actual.spray, expected.spray) << what;
    EXPECT_EQ(actual.knife, expected.knife) << what;
    EXPECT_EQ(actual.IsTool(), expected.IsTool()) << what;
}

TEST(LevelFileTest, ReadsCardAttributesByTheNumberRules)
{
    // Places and angle use the decimal rule, the other attributes the integer rule. So y="1e2" is
    // 100, z="$1F" is 16 + 15 = 31 and steak="%101" is 5. In the last case "0x10" stops at the x,
    // "$" has no digits and 2 is no binary digit, so those three give 0 and only z="12abc" leaves
    // a value, 12.
    const std::vector<TAttributeCase> cases{
        {R"(x="412.5" y="-20" z="3" angle="-12.25" showFace="1")",
         CardEntry({{"x", 412.5f}, {"y", -20}, {"z", 3}, {"angle", -12.25f}, {"showFace", 1}})},
        {"", CardEntry({})},
        {R"(x="" z="" chef="" angle="")", CardEntry({})},
        {R"(x="abc" y="1e2" z="seven" angle="  7.5deg")", CardEntry({{"y", 100}, {"angle", 7.5f}})},
        {R"(z="$1F" steak="%101" onion=" +2" grease="-1")", CardEntry({{"z", 31}, {"steak", 5}, {"onion", 2}, {"grease", -1}})},
        {R"(chef="-1")", CardEntry({{"chef", -1}})},
        {R"(tongs="0" knife="2")", CardEntry({{"knife", 2}})},
        {R"(z="12abc" friedEgg="0x10" spatula="$" spray="%2")", CardEntry({{"z", 12}})},
    };
    for (const TAttributeCase& test : cases)
    {
        const TLevelFile file = ParseLevel("<level><cards><card " + test.attributes + "/></cards></level>");
        ASSERT_EQ(file.cards.size(), 1u) << test.attributes;
        ExpectSameSpec(file.cards[0], test.expected, test.attributes);
    }
}

TEST(LevelFileTest, TakesEveryChildOfCardsInOrderAndSkipsOtherElements)
{
    // The four cards sit in two separate cards blocks and under three element names. Their z
    // values number them in document order, so the loop below shows both that none is lost and
    // that the blocks are joined in sequence.
    const TLevelFile file = ParseLevel(R"(<Level>
        <deck x="1" y="2"/>
        <background name="x"/>
        <cards><card z="1"/><anything z="2"/><c z="3"/></cards>
        <cards><card z="4"/></cards>
      </Level>)");
    ASSERT_EQ(file.cards.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(file.cards[static_cast<size_t>(i)].z, i + 1);
}

TEST(LevelFileTest, AForeignRootIsNotALevel)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse("<layout><cards><card/></cards></layout>", "x");
    ASSERT_TRUE(document.Ok());
    const TResult<TLevelFile> file = ReadLevelFile(*document);
    ASSERT_FALSE(file.Ok());
    EXPECT_EQ(file.Error(), "Not a level file!");
}

// Far-off places, wild turns and depths are refused with the card and attribute named, never dealt.
TEST(LevelFileTest, PlacesTurnsAndDepthsOutOfRangeAreRefusedByName)
{
    // The faulty card comes second, after a plain one, so "card 2" shows that the count starts at
    // one. 10000.5 is refused rather than rounded down to the limit. In the last case both z and
    // angle are out of range, and only z is reported.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(angle="1e308")", "card 2: angle must lie between -3600 and 3600, it is set to: 1e308"},
        {R"(y="99999999999")", "card 2: y must lie between -10000 and 10000, it is set to: 99999999999"},
        {R"(x="-1e400")", "card 2: x must lie between -10000 and 10000, it is set to: -1e400"},
        {R"(x="10000.5")", "card 2: x must lie between -10000 and 10000, it is set to: 10000.5"},
        {R"(z="2147483647")", "card 2: z must lie between -100000 and 100000, it is set to: 2147483647"},
        {R"(z="-99999999999" angle="9999")", "card 2: z must lie between -100000 and 100000, it is set to: -99999999999"},
    };
    for (const auto& [attributes, message] : cases)
    {
        TResult<TXmlDocument> document =
            TXmlDocument::Parse("<level><cards><card/><card " + attributes + "/></cards></level>", "x");
        ASSERT_TRUE(document.Ok());
        const TResult<TLevelFile> file = ReadLevelFile(*document);
        ASSERT_FALSE(file.Ok()) << attributes;
        EXPECT_EQ(file.Error(), message);
    }
    // The edges themselves are places a card may take.
    const TLevelFile edges = ParseLevel(R"(<level><cards><card x="-10000" y="10000" z="100000" angle="-3600"/></cards></level>)");
    ASSERT_EQ(edges.cards.size(), 1u);
    EXPECT_FLOAT_EQ(edges.cards[0].angle, -3600);
}

// Loads levels from a temporary folder into one TLevel and gathers what it logs, so that tests can
// check the problem messages as well as the piles.
class LevelTest : public TPlayFixture
{
protected:
    LevelTest()
    {
        Game->DataPrefix = folder.Root();
        // The callbacks must be in place before a level is loaded, as a fallback reports its
        // reason through LogProblem.
        level.Log = [this](const std::string& line) { trace.push_back(line); };
        level.LogProblem = [this](const std::string& line) { problems.push_back(line); };
    }

    // Adds the folder and the .xml ending, so tests use the same bare name here and in LoadLevel.
    void WriteLevel(const std::string& name, const std::string& text)
    {
        folder.Write("data/levels/" + name + ".xml", text);
    }

    TTempFolder folder;
    TLevel level;
    std::vector<std::string> trace;
    std::vector<std::string> problems;
};

TEST_F(LevelTest, SetUpPlacesTheStockAndDiscardPileAtFixedPlaces)
{
    // The file asks for a deck at 5, 5, which must have no effect on the places checked below.
    WriteLevel("moved", R"(<level><deck x="5" y="5"/><cards><card x="300" y="200"/></cards></level>)");
    level.LoadLevel("moved");
    EXPECT_EQ(TLevel::PileGap(Game->ImageBank->Find("cards1")), 61);
    EXPECT_EQ(level.deck->x, 466);
    EXPECT_EQ(level.deck->y, 690);
    // The piles stand 588 - 466 = 122 apart, twice the gap of 61 that PileGap gives for a card
    // picture 102 wide.
    EXPECT_EQ(level.discardPile->x, 588);
    EXPECT_EQ(level.discardPile->y, 690);
    EXPECT_EQ(level.filename, "moved.xml");
    EXPECT_EQ(level.gameCardPile->checkOverlap, 1);
    // A card lying face down is mirrored, with ScaleX at -1, so the flag and the scale have to
    // agree.
    for (const TCardRef& card : level.deck->cards)
    {
        EXPECT_EQ(card->isFaceDown, 1);
        EXPECT_EQ(card->ScaleX, -1);
    }
}

TEST_F(LevelTest, OrdinaryCardsComeOffTheShuffledStockInDocumentOrderAndToolsAreMadeNew)
{
    // The z values run against document order on purpose: the first ordinary card has z 2 and the
    // second z 1, so dealing order and table order can be told apart.
    WriteLevel("order", R"(<level><cards>
        <card x="100" y="100" z="2"/>
        <card x="200" y="100" z="0" tongs="1"/>
        <card x="300" y="100" z="1"/>
        <card x="400" y="100" z="0" spray="1" knife="1"/>
      </cards></level>)");
    // The same seed shuffles the same way: the stock's top cards are the ones the table gets.
    level.SetUpLevel();
    // Positions in a pile count from one with the top card last, so 52 is the top of a full stock
    // and 51 the card beneath it. Both are fetched before LoadLevel builds the stock again.
    const TCardRef top = level.deck->GetCard(52);
    const TCardRef second = level.deck->GetCard(51);
    // Puts the generator back to the seed the fixture started with. Without this the second
    // shuffle would go on from where the first stopped and the cards noted above would not match.
    Game->Random.Seed(20261213);
    level.LoadLevel("order");

    ASSERT_EQ(level.gameCardPile->Count(), 4);
    // Two ordinary cards were taken from 52; the two tools were made new and cost the stock
    // nothing.
    EXPECT_EQ(level.deck->Count(), 50);
    // Sorted by z; the first ordinary card (z 2) was the stock's top card, the second the next one.
    const std::vector<TCardRef>& table = level.gameCardPile->cards;
    EXPECT_EQ(table[3]->suit, top->suit);
    EXPECT_EQ(table[3]->value, top->value);
    EXPECT_EQ(table[2]->suit, second->suit);
    EXPECT_EQ(table[2]->value, second->value);
    // The two tools share z 0 and keep their document order, so index 1 is the card with both
    // spray and knife.
    for (const TCardRef& card : {table[0], table[1]})
    {
        EXPECT_EQ(card->specialCard, 1);
        EXPECT_EQ(card->suit, "special");
        EXPECT_EQ(card->isFaceDown, 0);
        EXPECT_EQ(card->Alpha, 0);
        EXPECT_EQ(card->pos, 1);
    }
    EXPECT_EQ(table[1]->specialImage, Game->ImageBank->Find("knife1")); // spray, then knife, wins
    // Cards are put into the table pile at once, but they start from the stock's place and fly
    // from there; moving stays 1 until they land.
    for (const TCardRef& card : table)
    {
        EXPECT_EQ(card->moving, 1);
        EXPECT_EQ(card->x, level.deck->x);
        EXPECT_EQ(card->oldHolder.lock(), level.gameCardPile);
        // The value is random, so only its range, 1 to 720, can be checked.
        EXPECT_GE(card->oldr, 1);
        EXPECT_LE(card->oldr, 720);
    }
    // At Delta 1 a flight advances by 0.005 each tick, so it takes 1 / 0.005 = 200 ticks.
    EXPECT_EQ(level.gameCardPile->moveSpeed, 0.005f);
}

TEST_F(LevelTest, DealtCardsLandAfter200TicksAndTheTopOnesTurnUp)
{
    // The third card, at 340, 250, overlaps both others: it is 40 to the side and 50 above, with
    // cards 102 by 146. It also has the highest z, so it alone is uncovered.
    WriteLevel("peak", R"(<level><cards>
        <card x="300" y="300" z="0" angle="5"/>
        <card x="380" y="300" z="0"/>
        <card x="340" y="250" z="1" angle="-10" chef="1"/>
      </cards></level>)");
    level.LoadLevel("peak");
    // After 199 ticks the flight stands at 199 x 0.005 = 0.995, just short of landing. The next
    // step runs two ticks, not one, which leaves room for rounding in the float sum.
    RunTicks(199, [&] { level.Manage(); });
    EXPECT_EQ(TLevel::CardsMoving(level), 1);
    RunTicks(2, [&] { level.Manage(); });
    EXPECT_EQ(TLevel::CardsMoving(level), 0);
    const TCardRef top = level.gameCardPile->GetCard(3);
    EXPECT_EQ(top->x, 340);
    EXPECT_EQ(top->Rotation, -10);
    EXPECT_EQ(top->startRotation, -10);
    EXPECT_EQ(top->chefHat, 1);
    EXPECT_EQ(top->specialImage, top->chefImage);
    // The periodic pass (every 76 ticks) and the turn-over (100 ticks) follow the landing.
    RunTicks(200, [&] { level.Manage(); });
    EXPECT_EQ(top->isFaceDown, 0);
    EXPECT_EQ(top->canClickOn, 1);
    EXPECT_EQ(level.gameCardPile->GetCard(1)->isFaceDown, 1);
    EXPECT_EQ(level.gameCardPile->GetCard(2)->canClickOn, 0);
}

TEST_F(LevelTest, TheOverlapPassIsRequestedEvery76Ticks)
{
    WriteLevel("one", R"(<level><cards><card x="300" y="300"/></cards></level>)");
    level.LoadLevel("one");
    // Loading leaves checkOverlap set, and the first Manage uses that request up. The flag can
    // then serve to detect the next request.
    level.Manage();
    EXPECT_EQ(level.gameCardPile->checkOverlap, 0);
    // One tick has already run, so these bring the count to 75, the last one before the pass is
    // due.
    RunTicks(74, [&] { level.Manage(); });
    EXPECT_EQ(level.gameCardPile->checkOverlap, 0);
    level.Manage(); // the 76th tick
    EXPECT_EQ(level.gameCardPile->checkOverlap, 1);
    EXPECT_EQ(level.checkOverlapTimer, 0);
}

TEST_F(LevelTest, BlockersAndJunkFlagsDressTheCard)
{
    // Each card mixes flags to show which values count: chef="-1" is kept but gives no picture,
    // tongs="0" does not make a tool while knife="2" does, and "$1" and "%1" both read as 1.
    WriteLevel("food", R"(<level><cards>
        <card x="100" y="300" chef="-1" steak="1"/>
        <card x="300" y="300" tongs="0" knife="2"/>
        <card x="500" y="300" friedEgg="$1" onion="%1"/>
      </cards></level>)");
    level.LoadLevel("food");
    ASSERT_EQ(level.gameCardPile->Count(), 3);
    const TCardRef steak = level.gameCardPile->GetCard(1);
    EXPECT_EQ(steak->chefHat, -1);
    EXPECT_EQ(steak->specialImage, nullptr);
    EXPECT_EQ(steak->Covered(), 1);
    EXPECT_EQ(steak->coverImage, Game->ImageBank->Find("steak"));
    ASSERT_NE(steak->blocker, nullptr);
    EXPECT_EQ(steak->blocker->kind, TCardBlocker::STEAK);
    // The blocker takes over the card's x from the file, here 100, although the card itself is
    // still on its way.
    EXPECT_EQ(steak->blocker->ex, 100);
    // A card with a blocker lies face up from the start and does not wait for an overlap pass.
    EXPECT_EQ(steak->isFaceDown, 0);
    const TCardRef knife = level.gameCardPile->GetCard(2);
    EXPECT_EQ(knife->specialCard, 1);
    EXPECT_EQ(knife->knife, 2);
    EXPECT_EQ(knife->tongs, 0);
    EXPECT_EQ(knife->specialImage, Game->ImageBank->Find("knife1"));
    const TCardRef both = level.gameCardPile->GetCard(3);
    EXPECT_EQ(both->coverImage, Game->ImageBank->Find("onion")); // onion comes last
    EXPECT_EQ(both->blocker->kind, TCardBlocker::ONIONS);
    // The steak card and the fried egg and onion card came from the stock, the knife card did not:
    // 52 - 2 = 50.
    EXPECT_EQ(level.deck->Count(), 50);
}

TEST_F(LevelTest, OnlyToolCardsLeaveTheWholeStock)
{
    WriteLevel("tools", R"(<level><cards><card spatula="1"/><card spray="1"/></cards></level>)");
    level.LoadLevel("tools");
    EXPECT_EQ(level.gameCardPile->Count(), 2);
    EXPECT_EQ(level.deck->Count(), 52);
}

TEST_F(LevelTest, NoMoreOrdinaryCardsAreDealtThanTheStockHolds)
{
    std::string cards;
    // Asks for three cards more than the 52 in the stock; the surplus is dropped without an error.
    for (int i = 0; i < 55; ++i)
        cards += "<card x=\"" + std::to_string(10 * i) + "\"/>";
    WriteLevel("big", "<level><cards>" + cards + "</cards></level>");
    level.LoadLevel("big");
    EXPECT_EQ(level.gameCardPile->Count(), 52);
    EXPECT_EQ(level.deck->Count(), 0);
}

TEST_F(LevelTest, UnreadableAndForeignLevelsFallBackToFivePeaksAndSayWhy)
{
    // The fallback has three cards, while the files tried below have one or two, so a count of 3
    // can only come from 5peaks.
    WriteLevel("5peaks", R"(<level><cards><card x="1"/><card x="2"/><card x="3"/></cards></level>)");
    WriteLevel("foreign", R"(<menu><cards><card x="1"/></cards></menu>)");
    WriteLevel("broken", R"(<level><cards><card x="1"/></cards>)");
    WriteLevel("faraway", R"(<level><cards><card x="1"/><card x="218" y="99999999999"/></cards></level>)");
    for (const std::string name : {"missing", "foreign", "broken", "faraway"})
    {
        // Emptied in each round, so that the size check below counts the messages of this load
        // alone.
        problems.clear();
        level.LoadLevel(name);
        EXPECT_EQ(level.gameCardPile->Count(), 3) << name;
        // The level keeps the name that was asked for, not that of the fallback it was built from.
        EXPECT_EQ(level.filename, name + ".xml");
        ASSERT_EQ(problems.size(), 1u) << name;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. The reason that follows differs from case to case and is checked
        // separately.
        EXPECT_EQ(problems[0].rfind("!!!!!!!!!!!!Can not load level " + folder.Root() + "data/levels/" + name, 0), 0u)
            << problems[0];
        if (name == "foreign")
        {
            EXPECT_NE(problems[0].find("Not a level file!"), std::string::npos) << problems[0];
        }
        if (name == "faraway")
        {
            EXPECT_NE(problems[0].find("card 2: y must lie between"), std::string::npos) << problems[0];
        }
    }
}

TEST_F(LevelTest, AFallbackThatCannotBeReadIsFatal)
{
    // The root merely begins with "level", so the root's full name has to match. With the
    // requested level missing and the fallback refused, nothing is left to play.
    WriteLevel("5peaks", R"(<level5peaks/>)");
    try
    {
        level.LoadLevel("missing");
        FAIL() << "no fatal error";
    }
    catch (const TFatalError& error)
    {
        EXPECT_NE(std::string(error.what()).find("5peaks.xml"), std::string::npos) << error.what();
    }
}

TEST_F(LevelTest, ALevelThatDealsNoTableCardIsAFatalContentError)
{
    // The third text does hold a card, but directly under level; cards are read only inside a
    // cards element, so it deals none either.
    for (const std::string text : {"<level/>", "<level><cards/></level>", "<level><card x=\"1\"/></level>"})
    {
        WriteLevel("empty", text);
        try
        {
            level.LoadLevel("empty");
            FAIL() << "no fatal error for " << text;
        }
        catch (const TFatalError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("data/levels/empty.xml"), std::string::npos) << message;
            EXPECT_NE(message.find("deals no table card"), std::string::npos) << message;
        }
    }
}

TEST_F(LevelTest, AStockWithoutOrdinaryCardsTakesNoSpecialCard)
{
    WriteLevel("one", R"(<level><cards><card x="300" y="300"/></cards></level>)");
    level.LoadLevel("one");
    auto money = TCard::CreateCard("money", 0, 0, level.deck->image, level.deck->backImg);
    // The answer 1 means the card was taken. One card went to the table and this one came in, so
    // the count is 51 + 1 = 52, and the top card must still not be the special one.
    ASSERT_EQ(level.deck->AddSpecialCard(money), 1);
    EXPECT_EQ(level.deck->Count(), 52);
    EXPECT_NE(level.deck->GetCard(52)->suit, "money");
    EXPECT_EQ(money->isFaceDown, 1);

    // With the stock emptied, the card is turned away with 0 and the pile stays as it was.
    level.deck->cards.clear();
    auto game = TCard::CreateCard("MG_PIPES", 0, 0, level.deck->image, level.deck->backImg);
    EXPECT_EQ(level.deck->AddSpecialCard(game), 0);
    EXPECT_EQ(level.deck->Count(), 0);

    // A stock holding only special cards could never be shuffled to an ordinary top card: it takes no more.
    level.deck->PutCard(money);
    EXPECT_EQ(level.deck->AddSpecialCard(game), 0);
    EXPECT_EQ(level.deck->Count(), 1);
}

TEST_F(LevelTest, ClearLevelEmptiesAllFourPiles)
{
    WriteLevel("one", R"(<level><cards><card x="300" y="300"/></cards></level>)");
    level.LoadLevel("one");
    // Puts one card in each of the two piles that loading leaves empty, so that ClearLevel has
    // something to remove from all four.
    level.discardPile->PutCard(level.deck->PullCard(1));
    level.movingPile->PutCard(level.deck->PullCard(1));
    level.ClearLevel();
    // Counts are not negative, so a sum of 0 means that each pile is empty.
    EXPECT_EQ(level.deck->Count() + level.gameCardPile->Count() + level.discardPile->Count() +
                  level.movingPile->Count(),
              0);
}
} // namespace
