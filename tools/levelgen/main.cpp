// levelgen: writes every campaign level file (<state filename>-<round>.xml) and the quick-play tables from the
// generator settings and the state list, with a report of how often each round's star target can be met.
#include "GeneratorSettings.h"
#include "LevelGenerator.h"
#include "OutputFile.h"
#include "StateList.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The three paths settings, states and out are required. An empty report means no report file is
// written, and jobs 0 means one thread per hardware thread.
struct TOptions {
    std::string settings, states, out, report;
    std::vector<std::string> only; // state file names; empty = all
    unsigned jobs = 0;
};

int Usage()
{
    std::fprintf(stderr, "usage: levelgen --settings <levelgen.txt> --states <levels.xml> --out <folder> "
                         "[--report <file>] [--only <filename,...>] [--jobs N]\n");
    return 2;
}

// Reads the arguments as name and value pairs. An unknown name fails at once; a repeated option
// overwrites the earlier value, except --only, which adds to the list.
bool ReadOptions(int argc, char** argv, TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--settings") {
            options.settings = value;
        } else if (name == "--states") {
            options.states = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--report") {
            options.report = value;
        } else if (name == "--jobs") {
            // Text that is not a number, zero and negative values all become 1, because 0 is kept
            // for "not given".
            options.jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
        } else if (name == "--only") {
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                options.only.push_back(item);
            }
        } else {
            return false;
        }
    }
    // The program name plus whole pairs makes argc odd: three pairs give 7. A last name without a
    // value makes it even; the loop never looks at that name, so it is caught here.
    return argc % 2 == 1 && !options.settings.empty() && !options.states.empty() && !options.out.empty();
}

// One level to make. The same index field serves two lists, so round has to be looked at before
// state is used.
struct TJob {
    size_t state = 0; // index into the state list, or the quick-play index when round is 0
    int round = 0;
};

// Calls work(0) to work(count - 1) spread over the threads, the highest index first (the last states' rounds
// take longest, so they start early and no thread is left with a long one at the end).
template <typename F> void InParallel(size_t count, unsigned threads, F work)
{
    // The shared counter hands each index to exactly one thread. With count 5 the first take gets
    // k = 0 and works on index 4, the last gets k = 4 and works on index 0.
    std::atomic<size_t> taken{0};
    auto run = [&] {
        for (size_t k = taken++; k < count; k = taken++) {
            work(count - 1 - k);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself; with one thread the
    // pool stays empty.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(run);
    }
    run();
    // The threads use taken, count and work by reference, so all of them must end before this
    // function returns.
    for (std::thread& thread : pool) {
        thread.join();
    }
}

std::vector<TGeneratedLevel> RunJobs(const TLevelGenerator& generator, const TGeneratorSettings& settings,
                                     const std::vector<TJob>& jobs, unsigned threads)
{
    // Sized up front so that each thread writes only its own element and the vector never moves.
    // levels[i] belongs to jobs[i], which the later steps rely on.
    std::vector<TGeneratedLevel> levels(jobs.size());
    InParallel(jobs.size(), threads, [&](size_t i) {
        const TJob& job = jobs[i];
        levels[i] = job.round == 0 ? generator.QuickPlay(settings.quickPlays[job.state])
                                   : generator.Campaign(job.state, job.round);
    });
    return levels;
}

// Rounds are made independently, so two rounds of a state that both fall back on another shape may pick the same
// one. The later of the two is made again, avoiding the shapes the state's other rounds ended on and trying every
// other shape, and kept when it still lies in its band.
void RedoRepeatedShapes(const TLevelGenerator& generator, const std::vector<TJob>& jobs,
                        std::vector<TGeneratedLevel>& levels, unsigned threads)
{
    std::map<size_t, std::vector<size_t>> byState; // state index -> level indices in round order
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Quick-play tables stay out: their state field indexes another list and would mix them
        // with a campaign state.
        if (jobs[i].round > 0) {
            byState[jobs[i].state].push_back(i);
        }
    }
    // A map cannot be indexed by position, which InParallel needs, so its entries are copied into
    // a vector.
    const std::vector<std::pair<size_t, std::vector<size_t>>> states(byState.begin(), byState.end());
    // States are independent of each other; the rounds of one state are redone in order.
    InParallel(states.size(), threads, [&](size_t s) {
        const auto& [state, rounds] = states[s];
        // The first round has no earlier one to repeat. With shapes A, B, A, B the third round is
        // redone first, and the fourth is then compared with whatever the third ended on.
        for (size_t r = 1; r < rounds.size(); ++r) {
            TGeneratedLevel& level = levels[rounds[r]];
            const bool repeated = std::any_of(rounds.begin(), rounds.begin() + static_cast<long>(r),
                                              [&](size_t earlier) { return levels[earlier].shape == level.shape; });
            if (!repeated) {
                continue;
            }
            std::vector<std::string> avoid;
            // Later rounds count too, so that a new shape does not repeat one further on. Reading
            // them needs no lock, since a state's rounds are handled by a single thread.
            for (size_t other : rounds) {
                if (other != rounds[r]) {
                    avoid.push_back(levels[other].shape);
                }
            }
            TGeneratedLevel again =
                generator.Campaign(state, jobs[rounds[r]].round, avoid, TLevelGenerator::TFallback::Known);
            // Both band limits count as inside. When the new level misses the band or has
            // problems, the old one stays and the shape remains repeated.
            if (again.share >= again.shareLow && again.share <= again.shareHigh && again.problems.empty()) {
                level = again;
            }
        }
    });
}

// Builds the whole report as text in one pass over the jobs and several over the states. It
// expects levels[i] to match jobs[i] and each state's jobs to come in round order from 1.
std::string Report(const std::vector<TStateEntry>& states, const std::vector<TJob>& jobs,
                   const std::vector<TGeneratedLevel>& levels, int samples, double seconds)
{
    std::ostringstream out;
    char line[512];
    out << "Share of " << samples << " sampled deals per round in which the star target can be met with perfect\n"
        << "information (every chef's hat collected and the star bar at the state's stars in Normal mode, king-ace\n"
        << "wrap allowed; special cards used conservatively). Rounds outside their band are marked with *; the band\n"
        << "shown is round 1's, later rounds' bands follow the curve a little further on.\n\n";
    out << "state name            stars band       r1   r2   r3   r4   r5   r6   r7   r8   r9  r10  mean\n";
    // The pointers refer into levels, which must not change while the report is built. The map
    // also sorts the rows by state index.
    std::map<size_t, std::vector<const TGeneratedLevel*>> byState;
    std::vector<std::string> quick;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].round == 0) {
            std::snprintf(line, sizeof line, "%s: %s, %d cards, cleared in %.0f%% of deals\n", levels[i].file.c_str(),
                          levels[i].shape.c_str(), levels[i].cards, levels[i].share * 100);
            // Kept aside, because the quick-play lines are printed after all the campaign tables.
            quick.push_back(line);
        } else {
            byState[jobs[i].state].push_back(&levels[i]);
        }
    }
    for (const auto& [index, rounds] : byState) {
        double sum = 0;
        std::snprintf(line, sizeof line, "%5d %-15s %5d %3.0f-%3.0f%% ", states[index].id, states[index].name.c_str(),
                      rounds.front()->starsNeeded, rounds.front()->shareLow * 100, rounds.front()->shareHigh * 100);
        out << line;
        for (const TGeneratedLevel* level : rounds) {
            // Compares the unrounded share, so a share of 0.604 with a band up to 0.60 prints as
            // 60 and still gets its star.
            const bool outside = level->share < level->shareLow || level->share > level->shareHigh;
            std::snprintf(line, sizeof line, "%4.0f%c", level->share * 100, outside ? '*' : ' ');
            out << line;
            sum += level->share;
        }
        // Shares are fractions, so the mean is scaled only here: 0.5 and 0.7 print as 60. A state
        // is in the map only once it has a round, so the division is never by zero.
        std::snprintf(line, sizeof line, "%4.0f\n", sum / rounds.size() * 100);
        out << line;
    }
    std::vector<std::string> outside;
    for (const auto& [index, rounds] : byState) {
        for (size_t round = 0; round < rounds.size(); ++round) {
            const TGeneratedLevel& level = *rounds[round];
            if (level.share < level.shareLow || level.share > level.shareHigh) {
                // The position counts from 0 while rounds count from 1, hence the added one.
                std::snprintf(line, sizeof line, "  %s round %zu: %.0f%%, band %.0f-%.0f%%\n", states[index].name.c_str(),
                              round + 1, level.share * 100, level.shareLow * 100, level.shareHigh * 100);
                outside.push_back(line);
            }
        }
    }
    if (outside.empty()) {
        out << "\nEvery round lies inside its band.\n";
    } else {
        out << "\n" << outside.size() << " rounds lie outside their band:\n";
        for (const std::string& text : outside) {
            out << text;
        }
    }
    out << "\nRounds (state-round: shape, table cards, hats, blockers, cards to play):\n";
    for (const auto& [index, rounds] : byState) {
        out << states[index].filename << ":";
        for (const TGeneratedLevel* level : rounds) {
            out << " " << level->shape << "/" << level->cards << "/" << level->hats << "/" << level->blockers << "/"
                << level->cardsNeeded;
        }
        out << "\n";
    }
    out << "\nQuick play:\n";
    for (const std::string& text : quick) {
        out << text;
    }
    std::snprintf(line, sizeof line, "\nGenerated %zu levels in %.1f s.\n", levels.size(), seconds);
    out << line;
    return out.str();
}

} // namespace

// Returns 2 for wrong arguments, 1 for any later failure and 0 on success. All levels are made and
// checked in memory before the first one is written, so a level with problems leaves the output
// folder untouched.
int main(int argc, char** argv)
{
    TOptions options;
    if (!ReadOptions(argc, argv, options)) {
        return Usage();
    }
    const TSettingsResult settings = TSettingsReader::Read(options.settings);
    if (!settings.ok) {
        std::fprintf(stderr, "levelgen: %s\n", settings.error.c_str());
        return 1;
    }
    const TStateListResult states = TStateList::Read(options.states);
    if (!states.ok) {
        std::fprintf(stderr, "levelgen: %s\n", states.error.c_str());
        return 1;
    }
    std::vector<TJob> jobs;
    for (size_t i = 0; i < states.states.size(); ++i) {
        const auto& only = options.only;
        // A name in --only that matches no state adds no jobs.
        if (only.empty() || std::find(only.begin(), only.end(), states.states[i].filename) != only.end()) {
            // The rounds are added in rising order; the search for repeated shapes and the
            // report's columns both depend on it.
            for (int round = 1; round <= 10; ++round) {
                jobs.push_back({i, round});
            }
        }
    }
    // Naming states with --only leaves out the quick-play tables altogether.
    for (size_t i = 0; options.only.empty() && i < settings.settings.quickPlays.size(); ++i) {
        jobs.push_back({i, 0});
    }
    const auto start = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // used.
    const unsigned threads = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const TLevelGenerator generator(settings.settings, states.states);
    std::vector<TGeneratedLevel> levels = RunJobs(generator, settings.settings, jobs, threads);
    // Has to wait until every job is done, because it compares the shapes that all rounds of a
    // state ended on.
    RedoRepeatedShapes(generator, jobs, levels, threads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int failures = 0;
    // Prints the problems of all levels before giving up, so one run shows everything there is to
    // correct.
    for (const TGeneratedLevel& level : levels) {
        for (const std::string& problem : level.problems) {
            std::fprintf(stderr, "levelgen: %s: %s\n", level.file.c_str(), problem.c_str());
            ++failures;
        }
    }
    if (failures > 0) {
        return 1;
    }
    // An exception while writing ends the run with its message; files written before it are not
    // removed here.
    try {
        for (const TGeneratedLevel& level : levels) {
            TOutputFile::WriteText(options.out + "/" + level.file, level.text);
        }
        const std::string report = Report(states.states, jobs, levels, settings.settings.samples, seconds);
        if (!options.report.empty()) {
            TOutputFile::WriteText(options.report, report);
        }
        std::printf("levelgen: %zu levels in %.1f s with %u threads\n", levels.size(), seconds, threads);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
