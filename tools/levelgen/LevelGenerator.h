#pragma once

#include "GeneratorSettings.h"
#include "LevelRandom.h"
#include "StateList.h"
#include "TableLayout.h"

#include <string>
#include <vector>

// Builds the campaign's level files and the quick-play tables from the generator settings: picks each round's
// shape, sizes it to the difficulty curve, adds hats, blockers, tools and peeks, and measures with the solver how
// often the star target can be met, adjusting the table until that share lies in the state's band.

struct TGeneratedLevel {
    std::string file; // "tennessee-1.xml"
    std::string text; // the level file
    std::string shape;
    int cards = 0;
    int hats = 0;
    int blockers = 0;
    int starsNeeded = 0;
    int cardsNeeded = 0;
    double share = 0; // share of sampled deals in which the star target can be met
    double shareLow = 0;
    double shareHigh = 1;
    std::vector<std::string> problems; // rules the level breaks; a shipped level has none
};

class TLevelGenerator {
public:
    TLevelGenerator(const TGeneratorSettings& settings, const std::vector<TStateEntry>& states);

    // Round 1 to 10 of the state at position stateIndex of the state list. A round whose own shape cannot reach
    // its band falls back on another shape, never one named in avoid. TFallback::Planned: nor one planned for
    // another round of the state, and as many tries as the settings say; TFallback::Known: avoid names the shape
    // every other round ended on, and every other shape may be tried.
    enum class TFallback { Planned, Known };
    TGeneratedLevel Campaign(size_t stateIndex, int round, const std::vector<std::string>& avoid = {},
                             TFallback fallback = TFallback::Planned) const;
    TGeneratedLevel QuickPlay(const TQuickPlay& quick) const;

    // Stars a round of this state needs, and the ordinary cards to play for them on a table of tableCards cards.
    static int StarsNeeded(int stateId);
    static int CardsForStars(int stars, int tableCards, int ordinaryCards);

private:
    struct TPlan {
        const TShape* shape = nullptr;
        int stateId = 0;
        int round = 0;
        TCurveKey curve;
        bool tilt = false;
    };

    // The best table found for a plan: its share and how far that lies outside the band (0 inside).
    struct TAttempt {
        TTableLayout layout;
        const TShape* shape = nullptr;
        double share = -1;
        double miss = 2;
        int needed = 0;
    };

    std::vector<const TShape*> ShapesOfState(size_t stateIndex) const;
    TAttempt Fit(const TPlan& plan, double low, double high, std::uint64_t dealSeed) const;
    // Shapes for every state that no round of it uses, in the order a round tries them.
    std::vector<const TShape*> SpareShapes(const TPlan& plan, const std::vector<const TShape*>& taken) const;
    TTableLayout Build(const TPlan& plan, int pressure, int variant) const;
    TTableLayout Place(const TPlan& plan, int cardCount, TLevelRandom& random) const;
    void Tilt(TTableLayout& layout) const;
    void AddSpecials(const TPlan& plan, int pressure, TTableLayout& layout, TLevelRandom& random) const;
    std::vector<TFood> BlockerKinds(int stateId, int count, TLevelRandom& random) const;
    // The share of sampled deals in which the target can be met. With a band, sampling stops as soon as the
    // share is sure to fall outside it, and returns the share of the deals sampled so far (on that side).
    double Share(const TTableLayout& layout, int cardsNeeded, std::uint64_t dealSeed, double low = 0,
                 double high = 1) const;
    TGeneratedLevel Finish(const TTableLayout& layout, const std::string& file) const;

    TGeneratorSettings settings;
    std::vector<TStateEntry> states;
    std::vector<int> shapeDepth; // per settings shape
};
