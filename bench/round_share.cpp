// round_share: the solver's side of bench/bot_stats. For each level file, the share of sampled deals in which a
// player who sees every card can meet the round's star target in Normal mode with every chef's hat collected
// (the level generator's own measure), printed as "share <file> <reached> <deals>".
#include "Deal.h"
#include "DealSolver.h"
#include "LevelFile.h"
#include "LevelGenerator.h"
#include "LevelRandom.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: round_share <deals> <state number> <level.xml>...\n");
        return 2;
    }
    const int deals = std::atoi(argv[1]);
    const int state = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i)
    {
        const TLevelReadResult level = TLevelFile::Read(argv[i]);
        if (!level.ok)
        {
            std::fprintf(stderr, "round_share: %s\n", level.error.c_str());
            return 1;
        }
        TDealSolver solver(level.layout, TCardSize{});
        // The generator's budget per deal: a deal that runs out counts as not reached.
        solver.SetBudget(100000);
        const int needed = TLevelGenerator::CardsForStars(TLevelGenerator::StarsNeeded(state),
                                                          static_cast<int>(level.layout.cards.size()),
                                                          level.layout.OrdinaryCount());
        TLevelRandom random(TLevelRandom::Mix(static_cast<std::uint64_t>(state), 0xB0757A75ull));
        int reached = 0;
        for (int deal = 0; deal < deals; ++deal)
            reached += solver.CanReach(TDeal::Ranks(TDeal::Shuffled(random)), TWrap::KingAce, needed) ? 1 : 0;
        std::printf("share %s %d %d\n", argv[i], reached, deals);
    }
    return 0;
}
