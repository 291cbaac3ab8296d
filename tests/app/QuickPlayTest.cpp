#include "app/GalleryScript.h"
#include "app/LiveSession.h"
#include "app/PlayRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// Quick play on the real play screen: its own two buttons on the table, the new deal it makes by itself after a
// round, and what flies over the table (hats, coins, the cleaver) landing where it should.
//
// A quick round that ends is dealt anew after the screen has faded out. A script sees the outcome twice: during
// the fade the phase is "ended" with the outcome final, and after the new deal "lastRound" in the play object
// keeps the level, outcome and score of the round that ended (or was dealt anew with "reset": outcome "none").
namespace
{
using TRound = TLiveSession;

// The part of a state file listing one pile ("stock", "discard", "table", "removed").
std::string Pile(const std::string& state, const std::string& pile)
{
    const size_t start = state.find("\"" + pile + "\": [");
    if (start == std::string::npos)
        return "";
    int depth = 0;
    for (size_t at = state.find('[', start); at < state.size(); ++at)
    {
        depth += state[at] == '[' ? 1 : state[at] == ']' ? -1 : 0;
        if (depth == 0)
            return state.substr(start, at - start + 1);
    }
    return "";
}

int CardCount(const std::string& pile)
{
    const std::regex id("\"id\": [0-9]+");
    return static_cast<int>(std::distance(std::sregex_iterator(pile.begin(), pile.end(), id), std::sregex_iterator()));
}

struct TTableCard
{
    int id = -1;
    int x = 0;
    int y = 0;
    bool validPlay = false;
    bool isolated = false;
    bool hat = false;
};

std::vector<TTableCard> TableCards(const std::string& state)
{
    const std::string table = Pile(state, "table");
    const std::regex card("\\{\"id\": ([0-9]+), [^}]*?\"x\": (-?[0-9.]+), \"y\": (-?[0-9.]+), [^}]*?\"validPlay\": "
                          "(true|false), [^}]*?\"isolated\": (true|false), [^}]*?\"hat\": (true|false)");
    std::vector<TTableCard> cards;
    for (auto match = std::sregex_iterator(table.begin(), table.end(), card); match != std::sregex_iterator(); ++match)
        cards.push_back({std::stoi((*match)[1]), static_cast<int>(std::stod((*match)[2])),
                         static_cast<int>(std::stod((*match)[3])), (*match)[4] == "true", (*match)[5] == "true",
                         (*match)[6] == "true"});
    return cards;
}

int Number(const std::string& state, const std::string& key)
{
    std::smatch found;
    if (std::regex_search(state, found, std::regex("\"" + key + "\": (-?[0-9]+)")))
        return std::stoi(found[1]);
    return -1;
}

// The "flying" object of the play state: hats, coins and cleavers in the air.
int Flying(const std::string& state, const std::string& kind)
{
    const size_t at = state.find("\"flying\": {");
    return at == std::string::npos ? -1 : Number(state.substr(at, state.find('}', at) - at), kind);
}
} // namespace

// "reset" deals a new table of the same variant (the stock is full again and the round left unfinished is kept as
// the last round, outcome none); "menu" leads to the title screen. FINISH and MENU are not on a quick table.
TEST(QuickPlay, ResetDealsANewTableAndMenuLeadsToTheTitle)
{
    TTempFolder folder;
    TRound round(folder, "--quick 1 --seed 3");
    round.Do("settle 3000");
    const std::string start = round.State();
    for (const char* button : {"\"id\": \"reset\"", "\"id\": \"menu\""})
        EXPECT_NE(start.find(button), std::string::npos) << button << " in " << start;
    EXPECT_EQ(start.find("\"id\": \"finish\""), std::string::npos) << start;
    EXPECT_EQ(StateField(start, "lastRound"), "null") << start;
    const int fullStock = CardCount(Pile(start, "stock"));
    ASSERT_GT(fullStock, 1) << start;
    // One card drawn, then a new deal.
    round.Do("click 496 730");
    round.Do("settle 3000");
    EXPECT_EQ(CardCount(Pile(round.State(), "stock")), fullStock - 1);
    round.Do("press reset");
    round.Do("settle 3000");
    const std::string dealt = round.State();
    EXPECT_EQ(StateField(dealt, "name"), "game") << dealt;
    EXPECT_EQ(StateField(dealt, "phase"), "playing") << dealt;
    EXPECT_EQ(StateField(dealt, "level"), "3peaks") << dealt;
    EXPECT_EQ(CardCount(Pile(dealt, "stock")), fullStock) << dealt;
    EXPECT_EQ(CardCount(Pile(dealt, "discard")), 1) << dealt;
    EXPECT_NE(dealt.find("\"lastRound\": {\"level\": \"3peaks\", \"outcome\": \"none\""), std::string::npos) << dealt;
    round.Do("press menu");
    round.Do("settle 3000");
    EXPECT_EQ(StateField(round.State(), "name"), "title");
    ASSERT_EQ(round.Quit(), 0);
}

// The free cards of a new deal turn face up as soon as the last card lands: once the dealt table has settled it
// stays still, tick after tick (each "settle 1" runs one tick and finds nothing moving or turning), where the free
// row used to lie face down until the next regular covering pass, up to 75 ticks later, and then turned while the
// player could already click; and a covered card that shows its face (tennessee-1 has some) held the table for a
// tick at every such pass.
TEST(QuickPlay, TheFreeCardsOfANewDealTurnAsItLandsSoASettledTableStaysStill)
{
    for (const char* options : {"--quick 1 --seed 3", "--quick 3 --seed 5", "--play tennessee-1 --seed 2"})
    {
        TTempFolder folder;
        TRound round(folder, options);
        const long long settled = round.Do("settle 3000");
        for (long long tick = settled + 1; tick <= settled + 100; ++tick)
            if (round.Do("settle 1") != tick)
                break;
        EXPECT_EQ(StateField(round.State(), "phase"), "playing") << options;
        ASSERT_EQ(round.Quit(), 0);
    }
}

// A round the bot wins: the outcome shows as phase "ended" while the screen fades, then the next table is dealt by
// itself and keeps that outcome as the last round. The tick of the end is read from where the bot's report line
// falls among the script's replies, and a second run of the same seed looks at that moment.
TEST(QuickPlay, AWonRoundEndsAndTheNextTableIsDealtByItself)
{
    const std::string options = "--quick 1 --bot 3 --seed 8 --script -";
    std::string steps;
    for (int tick = 50; tick <= 30000; tick += 50)
        steps += "at " + std::to_string(tick) + "\n";
    TTempFolder first;
    const TPlayRun timeline = RunGame(first, options, steps + "quit\n");
    ASSERT_EQ(timeline.exitCode, 0) << timeline.errors;
    int lastOk = 0;
    int wonAt = -1;
    for (const std::string& line : Lines(timeline.output))
    {
        if (line.rfind("ok ", 0) == 0)
            lastOk = std::stoi(line.substr(3));
        else if (line.find("outcome=won") != std::string::npos)
        {
            wonAt = lastOk;
            break;
        }
    }
    ASSERT_GT(wonAt, 0) << "the bot won none of its quick rounds:\n" << timeline.output;

    // The report comes when the outcome is booked, within the 50 ticks after wonAt.
    TTempFolder second;
    std::string look;
    for (int step = 0; step < 4; ++step)
        look += "at " + std::to_string(wonAt + 50 + 10 * step) + "\nstate " + second.Root() + "ended" +
                std::to_string(step) + ".json\n";
    // The fade lasts 100 ticks and the new table's intro 200 more.
    look += "at " + std::to_string(wonAt + 200) + "\nstate " + second.Root() + "next.json\nquit\n";
    const TPlayRun run = RunGame(second, options, look);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    bool sawEnded = false;
    for (int step = 0; step < 4; ++step)
    {
        const std::string state = TTempFolder::Read(second.Root() + "ended" + std::to_string(step) + ".json");
        if (StateField(state, "phase") != "ended")
            continue;
        sawEnded = true;
        EXPECT_EQ(StateField(state, "outcome"), "won") << state;
        EXPECT_EQ(StateField(state, "fading"), "true") << state;
    }
    EXPECT_TRUE(sawEnded) << "no state in phase \"ended\" after tick " << wonAt;
    const std::string next = TTempFolder::Read(second.Root() + "next.json");
    EXPECT_EQ(StateField(next, "name"), "game") << next;
    EXPECT_EQ(StateField(next, "phase"), "intro") << next;
    EXPECT_EQ(StateField(next, "outcome"), "none") << next;
    EXPECT_EQ(CardCount(Pile(next, "table")), 28) << next;
    EXPECT_NE(next.find("\"lastRound\": {\"level\": \"3peaks\", \"outcome\": \"won\""), std::string::npos) << next;
}

// A chef's hat flies from its card to the tray and a coin from a lone card to the pot: while a hat flies it still
// counts, on landing the count drops; a script's settle waits for both. Each case plays valid cards (the kind
// looked for first) until one of that kind is played.
TEST(PlayFlights, AHatAndACoinFlyToTheirPlacesAndLand)
{
    struct TCase
    {
        std::string options;
        std::string kind; // "hats" or "coins"
    };
    const std::vector<TCase> cases{{"--play tennessee-1 --seed 3", "hats"},
                                   {"--play tennessee-3 --seed 3 --no-autofinish", "coins"}};
    for (const TCase& c : cases)
    {
        TTempFolder folder;
        TRound round(folder, c.options);
        round.Do("settle 3000");
        const bool hats = c.kind == "hats";
        const auto wanted = [hats](const TTableCard& card) { return hats ? card.hat : card.isolated; };
        bool flew = false;
        for (int move = 0; move < 80 && !flew; ++move)
        {
            const std::string state = round.State();
            if (StateField(state, "phase") != "playing")
                break;
            const std::vector<TTableCard> cards = TableCards(state);
            const TTableCard* pick = nullptr;
            for (const TTableCard& card : cards)
                if (card.validPlay && (!pick || (wanted(card) && !wanted(*pick))))
                    pick = &card;
            if (!pick)
            {
                round.Do("click 496 730"); // the stock
                round.Do("settle 3000");
                continue;
            }
            const int hatCount = Number(state, "hats");
            round.Do("click " + std::to_string(pick->x) + " " + std::to_string(pick->y));
            round.Wait(2);
            if (wanted(*pick))
            {
                const std::string flying = round.State();
                EXPECT_EQ(Flying(flying, c.kind), 1) << c.options << flying;
                if (hats)
                {
                    EXPECT_EQ(Number(flying, "hats"), hatCount) << flying;
                }
                round.Do("settle 3000");
                const std::string landed = round.State();
                EXPECT_EQ(Flying(landed, c.kind), 0) << c.options << landed;
                if (hats)
                {
                    EXPECT_EQ(Number(landed, "hats"), hatCount - 1) << landed;
                }
                flew = true;
            }
            round.Do("settle 3000");
        }
        EXPECT_TRUE(flew) << c.options << ": no card of that kind was played";
        ASSERT_EQ(round.Quit(), 0);
    }
}

// The thrown cleaver flies to its card first; the card leaves the table only when it lands.
TEST(PlayFlights, TheCleaverFliesToItsCardBeforeTheCardIsCut)
{
    TTempFolder folder;
    TRound round(folder, "--play tennessee-2 --items CLEAVER --seed 5");
    round.Do("settle 3000");
    const int tableCards = CardCount(Pile(round.State(), "table"));
    round.Do("press cleaver");
    round.Wait(2);
    const std::string flying = round.State();
    EXPECT_EQ(Flying(flying, "cleaver"), 1) << flying;
    EXPECT_EQ(StateField(flying, "canClick"), "false") << flying;
    round.Do("settle 3000");
    const std::string cut = round.State();
    EXPECT_EQ(Flying(cut, "cleaver"), 0) << cut;
    EXPECT_EQ(CardCount(Pile(cut, "table")), tableCards - 1) << cut;
    EXPECT_EQ(CardCount(Pile(cut, "removed")), 1) << cut;
    ASSERT_EQ(round.Quit(), 0);
}
