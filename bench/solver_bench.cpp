// solver_bench: times the deal solver on a classic 28-card three-peaks table and a 40-card five-peaks table (or
// on level files given on the command line) and prints the per-deal times, over all deals and over the deals that
// cannot be cleared (the slow ones). Times are processor time, each the fastest of several runs of the deal.
// usage: solver_bench [--deals N] [--runs N] [level.xml ...]
#include "Deal.h"
#include "DealSolver.h"
#include "LevelFile.h"
#include "LevelRandom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>
#include <vector>

namespace {

// Grid cells of half a card across and a quarter card down; a card's z is its row + 1.
TTableLayout FromRows(const std::vector<std::string>& rows)
{
    TTableLayout layout;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] == '#') {
                TTableCard card;
                card.x = 60 + static_cast<int>(column) * 49;
                card.y = 100 + static_cast<int>(row) * 36;
                card.z = static_cast<int>(row) + 1;
                layout.cards.push_back(card);
            }
        }
    }
    return layout;
}

// Processor time of this thread, so that other programs running on the machine change the figures little.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The fastest of several runs of the same work: other programs on the machine only ever slow a run down.
template <typename F> double Milliseconds(int runs, F&& work)
{
    double fastest = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = ThreadMilliseconds();
        work();
        const double time = ThreadMilliseconds() - start;
        fastest = run == 0 ? time : std::min(fastest, time);
    }
    return fastest;
}

void Report(const char* what, std::vector<double> times)
{
    if (times.empty()) {
        std::printf("  %-22s no deals\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) {
        sum += t;
    }
    std::printf("  %-22s mean %8.4f ms  median %8.4f ms  p99 %8.4f ms  max %8.4f ms\n", what, sum / times.size(),
                times[times.size() / 2], times[times.size() * 99 / 100], times.back());
}

void Bench(const std::string& name, const TTableLayout& layout, int deals, int runs)
{
    TDealSolver solver(layout, TCardSize{});
    TLevelRandom random(2026);
    std::vector<double> full, plain, reach, clear, fullUncleared, clearUncleared;
    long states = 0;
    int cleared = 0;
    const int target = solver.OrdinaryCount() * 7 / 8;
    for (int i = 0; i < deals; ++i) {
        const std::vector<int> ranks = TDeal::Ranks(TDeal::Shuffled(random));
        TSolveResult result;
        full.push_back(Milliseconds(runs, [&] { result = solver.Solve(ranks, TWrap::KingAce); }));
        plain.push_back(Milliseconds(runs, [&] { solver.Solve(ranks, TWrap::None); }));
        reach.push_back(Milliseconds(runs, [&] { solver.CanReach(ranks, TWrap::KingAce, target); }));
        clear.push_back(Milliseconds(runs, [&] { solver.CanReach(ranks, TWrap::KingAce, solver.OrdinaryCount()); }));
        states += result.states;
        cleared += result.cleared;
        if (!result.cleared) {
            fullUncleared.push_back(full.back());
            clearUncleared.push_back(clear.back());
        }
    }
    std::printf("%s: %d table cards, %d deals (fastest of %d runs each), cleared %.1f%% with the wrap, %.0f positions "
                "per deal\n",
                name.c_str(), solver.TableCount(), deals, runs, 100.0 * cleared / deals,
                static_cast<double>(states) / deals);
    Report("solve, wrap", full);
    Report("solve, no wrap", plain);
    Report("reach 7/8, wrap", reach);
    Report("decide clear, wrap", clear);
    Report("solve, wrap, uncleared", fullUncleared);
    Report("decide, uncleared", clearUncleared);
}

} // namespace

int main(int argc, char** argv)
{
    int deals = 300;
    int runs = 3;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        const std::string option = argv[first];
        if (option == "--deals") {
            deals = std::max(1, std::atoi(argv[first + 1]));
        } else if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[first + 1]));
        } else {
            break;
        }
    }
    if (argc > first) {
        for (int i = first; i < argc; ++i) {
            const TLevelReadResult level = TLevelFile::Read(argv[i]);
            if (!level.ok) {
                std::fprintf(stderr, "solver_bench: %s\n", level.error.c_str());
                return 1;
            }
            Bench(argv[i], level.layout, deals, runs);
        }
        return 0;
    }
    Bench("three peaks", FromRows({"...#.....#.....#...", "", "..#.#...#.#...#.#..", "", ".#.#.#.#.#.#.#.#.#.", "",
                                   "#.#.#.#.#.#.#.#.#.#"}),
          deals, runs);
    Bench("five peaks", FromRows({".#...#...#...#...#.", "", "#.#.#.#.#.#.#.#.#.#", "", ".#.#.#.#.#.#.#.#.#.", "",
                                  "#.#.#.#.#.#.#.#.#.#", "", ".#.#.#.......#.#.#."}),
          deals, runs);
    return 0;
}
