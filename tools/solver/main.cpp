// solver: plays sampled deals of a level file with perfect information and prints, per deal, whether the table
// can be cleared and the most cards that can be played, with and without the king-ace wrap.
#include "Deal.h"
#include "DealSolver.h"
#include "LevelFile.h"
#include "LevelRandom.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: solver <level.xml> [--deals N] [--seed S]\n");
    return 2;
}

// Accepts the text only if strtoull used all of it and at least one character: "10x" stops at the
// x, and an empty text leaves end at its start.
bool ReadNumber(const char* text, unsigned long long& value)
{
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return end && *end == '\0' && end != text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    unsigned long long deals = 10, seed = 1;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        // Each option needs a value after it, so a trailing --seed ends in the usage text.
        if (i + 1 >= argc || (option != "--deals" && option != "--seed")) {
            return Usage();
        }
        // The increment steps onto the value, so the message below prints that value and the loop
        // moves on to the next option.
        if (!ReadNumber(argv[++i], option == "--deals" ? deals : seed)) {
            std::fprintf(stderr, "solver: %s needs a whole number, not '%s'\n", option.c_str(), argv[i]);
            return 2;
        }
    }
    const TLevelReadResult level = TLevelFile::Read(argv[1]);
    if (!level.ok) {
        std::fprintf(stderr, "solver: %s\n", level.error.c_str());
        return 1;
    }
    // A 64-bit card mask holds 64 cards, and 51 ordinary ones leave at least one of 52 for the
    // stock. The other level rules are not checked here.
    if (level.layout.cards.size() > 64 || level.layout.OrdinaryCount() > 51) {
        std::fprintf(stderr, "solver: %s has too many cards\n", argv[1]);
        return 1;
    }
    TDealSolver solver(level.layout, TCardSize{});
    // Created once outside the loop; seeding it again for each deal would repeat the same deal.
    TLevelRandom random(seed);
    int clearedWrap = 0, clearedPlain = 0;
    std::printf("deal  cleared(wrap) most(wrap) hats(wrap)  cleared(no wrap) most(no wrap) hats(no wrap)\n");
    for (unsigned long long deal = 1; deal <= deals; ++deal) {
        const std::vector<int> ranks = TDeal::Ranks(TDeal::Shuffled(random));
        // Both solves get the same ranks, so a difference between them comes from the wrap alone.
        const TSolveResult wrap = solver.Solve(ranks, TWrap::KingAce);
        const TSolveResult plain = solver.Solve(ranks, TWrap::None);
        clearedWrap += wrap.cleared;
        clearedPlain += plain.cleared;
        std::printf("%4llu  %13s %10d %10d  %16s %13d %13d\n", deal, wrap.cleared ? "yes" : "no", wrap.mostCards,
                    wrap.mostCardsWithHats, plain.cleared ? "yes" : "no", plain.mostCards, plain.mostCardsWithHats);
    }
    std::printf("%d ordinary table cards; cleared %d of %llu deals with the wrap, %d without\n",
                solver.OrdinaryCount(), clearedWrap, deals, clearedPlain);
    return 0;
}
