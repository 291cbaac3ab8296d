// bot_stats: how often the fair bot wins rounds 1, 5 and 10 of a few states in Normal, beside the share of deals
// in which the solver, seeing every card, can meet the star target. The bot plays on the rules core alone (no
// screen), so the whole table takes seconds. Usage: bot_stats [--deals N] [data folder]
#include "framework/core/Random.h"
#include "framework/core/XmlDocument.h"
#include "game/play/RoundBot.h"
#include "game/play/RoundDeal.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{
// Every state here is played with every entry of Rounds, so a full run prints 5 x 3 = 15 rows.
constexpr std::array<int, 5> States = {1, 12, 24, 36, 48};
constexpr std::array<int, 3> Rounds = {1, 5, 10};

// One entry of the state list: name is printed in the table, and file is the stem of the level
// paths, so "alabama" and round 1 give levels/alabama-1.xml.
struct TState
{
    std::string name;
    std::string file;
};

// Keyed by the number in each element's id. A failed load yields an empty map, which main then
// reports as its first state missing.
std::map<int, TState> ReadStates(const std::string& dataFolder)
{
    std::map<int, TState> states;
    TResult<TXmlDocument> document = TXmlDocument::Load(dataFolder + "/text/levels.xml");
    if (!document)
    {
        std::fprintf(stderr, "bot_stats: %s\n", document.Error().c_str());
        return states;
    }
    // An id that isn't a number lands under key 0, which main never looks up; a repeated id keeps
    // the later element.
    for (const TXmlElement& level : document->Root().Children())
        states[std::atoi(level.Attribute("id").c_str())] = {level.Text(), level.Attribute("filename")};
    return states;
}

// Sums over the deals of one round; main divides them by the number of deals.
struct TBotFigures
{
    int won = 0;
    int stuck = 0;
    double movesTotal = 0;
};

TBotFigures PlayDeals(const TLevelFile& file, int state, int round, int deals)
{
    TBotFigures figures;
    TRoundSetup setup;
    setup.gameMode = 2;
    setup.starsNeeded = TRoundSetup::StarsNeededFor(state);
    for (int deal = 0; deal < deals; ++deal)
    {
        // The seed depends only on state, round and deal, so a rerun starts from the same seeds.
        // State 1, round 5, deal 3 gives 1000003 + 5045 + 3 = 1005051.
        TRandom random(static_cast<std::uint64_t>(state) * 1000003u + static_cast<std::uint64_t>(round) * 1009u +
                       static_cast<std::uint64_t>(deal));
        TRoundDeal dealt = DealRound(file, random);
        TRoundRules rules(setup, dealt.table, dealt.stock, random);
        rules.AddItemsToDeck();
        const TBotRound played = TRoundBot::PlayRound(rules, 2000);
        // The win is read from the rules after the bot has played on them; stuck and moves come
        // from its return value.
        figures.won += rules.Outcome() == TRoundOutcome::Won ? 1 : 0;
        figures.stuck += played.stuck ? 1 : 0;
        figures.movesTotal += played.moves;
    }
    return figures;
}

// The solver's share from the round_share tool, -1 when it could not be run.
double SolverShare(const std::string& path, int state, int deals)
{
    // The path goes into a shell command inside single quotes, so it may hold none itself.
    if (path.find('\'') != std::string::npos)
        return -1;
    // The order must match what round_share reads: deals, state, then the level file.
    const std::string command = std::string(SAUCELARK_ROUND_SHARE) + " " + std::to_string(deals) + " " +
                                std::to_string(state) + " '" + path + "'";
    // This succeeds even if the shell can't find the tool; then no line matches below and the
    // share stays -1.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char line[1024] = {};
    double share = -1;
    while (std::fgets(line, sizeof line, pipe))
    {
        char name[900] = {};
        int reached = 0, total = 0;
        // Other lines are skipped, and 899 leaves room for the terminator. "share x 150 200" gives
        // 0.75.
        if (std::sscanf(line, "share %899s %d %d", name, &reached, &total) == 3 && total > 0)
            share = static_cast<double>(reached) / total;
    }
    pclose(pipe);
    return share;
}
} // namespace

int main(int argc, char** argv)
{
    int deals = 200;
    std::string dataFolder = SAUCELARK_DATA_DIR;
    for (int i = 1; i < argc; ++i)
    {
        // At least one deal, since the rates below divide by it; text that isn't a number also
        // becomes 1.
        if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc)
            deals = std::max(1, std::atoi(argv[++i]));
        else
            dataFolder = argv[i];
    }
    const std::map<int, TState> states = ReadStates(dataFolder);
    std::printf("Normal mode, no store items, %d deals a round. bot: the fair bot's wins on the rules core;\n"
                "solver: deals in which a player seeing every card can meet the star target with every hat.\n\n",
                deals);
    std::printf("state                 round stars cards    bot  solver  bot/solver  stuck  moves  bot time\n");
    for (int state : States)
    {
        const auto found = states.find(state);
        if (found == states.end())
        {
            std::fprintf(stderr, "bot_stats: state %d is not in the state list\n", state);
            return 1;
        }
        for (int round : Rounds)
        {
            const std::string path = dataFolder + "/levels/" + found->second.file + "-" + std::to_string(round) + ".xml";
            TResult<TLevelFile> file = LoadLevelFile(path);
            if (!file)
            {
                std::fprintf(stderr, "bot_stats: %s\n", file.Error().c_str());
                return 1;
            }
            // The clock covers the bot's deals alone, not loading the level or running the solver.
            const auto start = std::chrono::steady_clock::now();
            const TBotFigures bot = PlayDeals(*file, state, round, deals);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The solver shuffles deals from its own generator, so the two rates compare samples
            // of equal size, not the same deals.
            const double share = SolverShare(path, state, deals);
            const double botRate = static_cast<double>(bot.won) / deals;
            // With 90 wins in 200 deals and a share of 0.75, bot/solver is 0.45 / 0.75 = 0.60. A
            // share of -1 prints as -100.0% with a ratio of 0.00.
            std::printf("%2d %-18s %5d %5d %5zu %5.1f%% %6.1f%% %10.2f %6d %6.1f %8.2fs\n", state,
                        found->second.name.c_str(), round, TRoundSetup::StarsNeededFor(state), file->cards.size(),
                        100 * botRate, 100 * share, share > 0 ? botRate / share : 0.0, bot.stuck,
                        bot.movesTotal / deals, seconds);
            // Shows each row once it is done, even when the output goes to a file or pipe.
            std::fflush(stdout);
        }
    }
    return 0;
}
