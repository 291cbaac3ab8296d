#include "LevelGenerator.h"

#include "Deal.h"
#include "DealSolver.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "ShapeFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <bit>
#include <set>
#include <tuple>

namespace {

constexpr int RoundsPerState = 10;
// The least share of a tool card's picture that shows, where the table has such places.
constexpr double MinToolShow = 0.15;
// A peeked card shows its face through what its neighbours leave uncovered; under this share it tells nothing.
constexpr double MinPeekShow = 0.3;
// A round that keeps fewer than this share of the cards its curve asks for looks for a shape that keeps more.
constexpr double MinCurveCards = 0.85;

TTableLayout ShapeOnly(const TShape& shape)
{
    TTableLayout layout;
    for (const TShapeCell& cell : shape.cells) {
        TTableCard card;
        card.x = cell.column * 49;
        card.y = cell.row * 36;
        card.z = cell.z;
        layout.cards.push_back(card);
    }
    return layout;
}

std::uint64_t Above(const std::vector<std::uint64_t>& covers, int card)
{
    std::uint64_t above = covers[card], seen = 0;
    while (above != seen) {
        seen = above;
        for (std::uint64_t left = seen; left; left &= left - 1) {
            above |= covers[std::countr_zero(left)];
        }
    }
    return above;
}

} // namespace

TLevelGenerator::TLevelGenerator(const TGeneratorSettings& settings, const std::vector<TStateEntry>& states)
    : settings(settings), states(states)
{
    for (const TShape& shape : this->settings.shapes) {
        TTableLayout layout = ShapeOnly(shape);
        for (TTableCard& card : layout.cards) {
            card.x = card.x / 49 * this->settings.cellWidth;
            card.y = card.y / 36 * this->settings.cellHeight;
        }
        shapeDepth.push_back(layout.Depth(this->settings.area.cardSize));
    }
}

int TLevelGenerator::StarsNeeded(int stateId)
{
    return stateId < 16 ? 1 : stateId < 32 ? 2 : 3;
}

int TLevelGenerator::CardsForStars(int stars, int tableCards, int ordinaryCards)
{
    // The bar fills by one share per played card; in Normal mode star k sits at k quarters plus an eighth of it.
    const double fraction = stars / 4.0 + 1.0 / 8.0;
    const int needed = static_cast<int>(std::ceil(tableCards * fraction - 1e-9));
    return std::min(needed, ordinaryCards);
}

std::vector<const TShape*> TLevelGenerator::ShapesOfState(size_t stateIndex) const
{
    const TStateEntry& state = states[stateIndex];
    TLevelRandom random(TLevelRandom::Mix(settings.seed, static_cast<std::uint64_t>(state.id) * 1000 + 999));
    std::vector<const TShape*> chosen;
    std::set<const TShape*> used;
    auto themed = [&state](const TShape& shape) {
        return std::find(shape.states.begin(), shape.states.end(), state.filename) != shape.states.end();
    };
    for (int round = 1; round <= RoundsPerState; ++round) {
        const TCurveKey curve = settings.CurveAt(state.id + (round - 1) / 3.0);
        // Shapes that size to the round's cards and are not too deep; then shapes that only size well; then any.
        std::vector<const TShape*> fitting, sizedOnly, spare;
        for (size_t i = 0; i < settings.shapes.size(); ++i) {
            const TShape& shape = settings.shapes[i];
            if (used.count(&shape) || (!shape.states.empty() && !themed(shape))) {
                continue;
            }
            if (themed(shape) && round >= 3) {
                fitting = {&shape};
                break;
            }
            const TShapeFit fit(shape, settings.cellWidth, settings.cellHeight, settings.area.cardSize);
            const bool sized = fit.Suits(static_cast<int>(std::lround(curve.cards)));
            (!sized ? spare : shapeDepth[i] <= std::lround(curve.depth) ? fitting : sizedOnly).push_back(&shape);
        }
        std::vector<const TShape*>& pool = !fitting.empty() ? fitting : !sizedOnly.empty() ? sizedOnly : spare;
        if (pool.empty()) {
            for (const TShape& shape : settings.shapes) {
                if (shape.states.empty()) {
                    pool.push_back(&shape);
                }
            }
        }
        const TShape* pick = pool[random.Below(static_cast<int>(pool.size()))];
        used.insert(pick);
        chosen.push_back(pick);
    }
    return chosen;
}

TTableLayout TLevelGenerator::Place(const TPlan& plan, int cardCount, TLevelRandom& random) const
{
    const TShape& shape = *plan.shape;
    const TShapeFit fit(shape, settings.cellWidth, settings.cellHeight, settings.area.cardSize);
    const std::vector<TGridCard> cards = fit.Cards(cardCount, random);
    const bool shifted = std::any_of(cards.begin(), cards.end(), [](const TGridCard& c) { return c.row < 0; });
    const int rows = shape.rows + (shifted ? 1 : 0);
    const TBounds& table = settings.area.table;
    const double centreX = (table.left + table.right) / 2;
    const double centreY = (table.top + table.bottom) / 2;
    TTableLayout layout;
    for (const TGridCard& card : cards) {
        TTableCard placed;
        placed.x = static_cast<int>(std::floor(centreX + (card.column - (shape.columns - 1) / 2.0) * settings.cellWidth));
        placed.y = static_cast<int>(
            std::floor(centreY + (card.row + (shifted ? 1 : 0) - (rows - 1) / 2.0) * settings.cellHeight));
        placed.z = card.z;
        layout.cards.push_back(placed);
    }
    std::sort(layout.cards.begin(), layout.cards.end(), [](const TTableCard& a, const TTableCard& b) {
        return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
    });
    return layout;
}

void TLevelGenerator::Tilt(TTableLayout& layout) const
{
    // The back cards fan out a little: left of the middle turn one way, right of it the other.
    int lowest = layout.cards.front().z;
    for (const TTableCard& card : layout.cards) {
        lowest = std::min(lowest, card.z);
    }
    const int middle = static_cast<int>((settings.area.table.left + settings.area.table.right) / 2);
    TTableLayout tilted = layout;
    for (TTableCard& card : tilted.cards) {
        if (card.z == lowest && card.x != middle) {
            card.angle = card.x < middle ? -settings.tiltAngle : settings.tiltAngle;
        }
    }
    if (TLevelCheck::Problems(tilted, settings.area).empty()) {
        layout = tilted;
    }
}

std::vector<TFood> TLevelGenerator::BlockerKinds(int stateId, int count, TLevelRandom& random) const
{
    static constexpr std::pair<const char*, TFood> Names[] = {
        {"grease", TFood::Grease}, {"friedEgg", TFood::Egg}, {"steak", TFood::Steak}, {"onion", TFood::Onion}};
    std::vector<std::pair<int, TFood>> open; // (first state, kind) of the kinds that have arrived
    for (const TFoodStart& food : settings.foods) {
        for (const auto& [name, kind] : Names) {
            if (food.kind == name && food.state <= stateId) {
                open.push_back({food.state, kind});
            }
        }
    }
    std::vector<TFood> kinds;
    if (open.empty()) {
        return kinds;
    }
    std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool mixed = settings.mixState > 0 && stateId >= settings.mixState;
    for (int i = 0; i < count; ++i) {
        kinds.push_back(mixed ? open[random.Below(static_cast<int>(open.size()))].second : open.back().second);
    }
    return kinds;
}

void TLevelGenerator::AddSpecials(const TPlan& plan, int pressure, TTableLayout& layout, TLevelRandom& random) const
{
    const int count = static_cast<int>(layout.cards.size());
    const std::vector<std::uint64_t> covers = layout.CoverMasks(settings.area.cardSize);
    std::vector<int> open, covered;
    for (int i = 0; i < count; ++i) {
        (covers[i] == 0 ? open : covered).push_back(i);
    }
    random.Shuffle(open);
    random.Shuffle(covered);
    std::vector<double> shown(static_cast<size_t>(count), 1.0);
    for (const int c : covered) {
        shown[c] = layout.VisibleShare(static_cast<size_t>(c), settings.area.cardSize);
    }
    // A tool hides under other cards, but a tool whose face is wholly hidden reads as a mistake: places where part
    // of the card shows come first.
    std::vector<int> toolPlaces = covered;
    std::stable_partition(toolPlaces.begin(), toolPlaces.end(), [&](int c) { return shown[c] >= MinToolShow; });
    // Blockers lie on open cards (a held tool must always find its card); their tools hide under other cards,
    // but never under a blocked card.
    int blockers = std::clamp(static_cast<int>(std::lround(plan.curve.blockers)) + (pressure >= 2) - (pressure <= -2),
                              0, 4);
    const std::vector<TFood> kinds = BlockerKinds(plan.stateId, blockers, random);
    std::uint64_t blocked = 0;
    std::vector<std::uint64_t> toolsBelow; // for each placed tool, every card lying on it
    size_t next = 0;
    for (const TFood kind : kinds) {
        // The blocked card must not lie on a tool already placed.
        while (next < open.size() && std::any_of(toolsBelow.begin(), toolsBelow.end(), [&](std::uint64_t above) {
                   return (above >> open[next] & 1) != 0;
               })) {
            ++next;
        }
        if (next + 1 >= open.size()) {
            break;
        }
        const int card = open[next++];
        auto tool = std::find_if(toolPlaces.begin(), toolPlaces.end(), [&](int c) {
            return layout.cards[c].tool == TFood::None && (Above(covers, c) & (blocked | std::uint64_t{1} << card)) == 0;
        });
        if (tool == toolPlaces.end()) {
            break;
        }
        layout.cards[card].blocker = kind;
        layout.cards[card].blockerFlags = 1;
        blocked |= std::uint64_t{1} << card;
        layout.cards[*tool].tool = kind;
        toolsBelow.push_back(Above(covers, *tool));
        covered.erase(std::find(covered.begin(), covered.end(), *tool));
        toolPlaces.erase(tool);
    }
    // Hats: harder tables hide them deeper.
    std::vector<int> hatCandidates;
    for (int i = 0; i < count; ++i) {
        if (!layout.cards[i].IsTool() && layout.cards[i].blocker == TFood::None) {
            hatCandidates.push_back(i);
        }
    }
    random.Shuffle(hatCandidates);
    std::stable_sort(hatCandidates.begin(), hatCandidates.end(), [&](int a, int b) {
        const int depthA = std::popcount(Above(covers, a)), depthB = std::popcount(Above(covers, b));
        return pressure > 0 ? depthA > depthB : depthA < depthB;
    });
    const int half = std::max(1, static_cast<int>(hatCandidates.size()) / 2);
    hatCandidates.resize(half);
    random.Shuffle(hatCandidates);
    const int hats = std::max(pressure <= -3 ? 0 : 1, static_cast<int>(std::lround(plan.curve.hats)) + pressure);
    for (int i = 0; i < hats && i < static_cast<int>(hatCandidates.size()); ++i) {
        layout.cards[hatCandidates[i]].chef = true;
    }
    // Peeks: some covered cards show their face, the ones that show enough of it first.
    std::stable_partition(covered.begin(), covered.end(), [&](int c) { return shown[c] >= MinPeekShow; });
    const int peeks = static_cast<int>(std::lround(plan.curve.peeks * static_cast<double>(covered.size())));
    for (int i = 0; i < peeks && i < static_cast<int>(covered.size()); ++i) {
        layout.cards[covered[i]].showFace = true;
    }
}

TTableLayout TLevelGenerator::Build(const TPlan& plan, int pressure, int variant) const
{
    const std::uint64_t seed = TLevelRandom::Mix(
        settings.seed, static_cast<std::uint64_t>(plan.stateId * 100 + plan.round) * 16 + static_cast<std::uint64_t>(pressure + 8));
    TLevelRandom random(variant == 0 ? seed : TLevelRandom::Mix(seed, static_cast<std::uint64_t>(variant)));
    // An easier table also loses a few cards.
    const int cards = static_cast<int>(std::lround(plan.curve.cards)) + std::min(0, pressure) * 2;
    TTableLayout layout = Place(plan, std::max(8, cards), random);
    if (plan.tilt) {
        Tilt(layout);
    }
    AddSpecials(plan, pressure, layout, random);
    return layout;
}

double TLevelGenerator::Share(const TTableLayout& layout, int cardsNeeded, std::uint64_t dealSeed, double low,
                             double high) const
{
    TDealSolver solver(layout, settings.area.cardSize);
    solver.SetBudget(settings.budget);
    TLevelRandom random(dealSeed);
    const int samples = settings.samples;
    int reached = 0;
    for (int i = 0; i < samples; ++i) {
        reached += solver.CanReach(TDeal::Ranks(TDeal::Shuffled(random)), TWrap::KingAce, cardsNeeded);
        // Sure to end outside the band: the share of the deals so far lies on the same side, and tells how far.
        const int missed = i + 1 - reached;
        if (reached > high * samples || samples - missed < low * samples) {
            return static_cast<double>(reached) / (i + 1);
        }
    }
    return static_cast<double>(reached) / samples;
}

TGeneratedLevel TLevelGenerator::Finish(const TTableLayout& layout, const std::string& file) const
{
    TGeneratedLevel level;
    level.file = file;
    level.text = TLevelFile::Write(layout, settings.deckX, settings.deckY);
    level.cards = static_cast<int>(layout.cards.size());
    for (const TTableCard& card : layout.cards) {
        level.hats += card.chef;
        level.blockers += card.blocker != TFood::None;
    }
    level.problems = TLevelCheck::Problems(layout, settings.area);
    return level;
}

TLevelGenerator::TAttempt TLevelGenerator::Fit(const TPlan& plan, double low, double high, std::uint64_t dealSeed) const
{
    TAttempt best;
    best.shape = plan.shape;
    const int stars = StarsNeeded(plan.stateId);
    // Start at the curve, then ease or tighten the table step by step until the share lies in the band; each step
    // tries a few tables.
    for (int step = 0, pressure = 0; step < settings.steps && best.miss > 0; ++step) {
        double stepShare = 0, stepMiss = 2;
        for (int variant = 0; variant < settings.variants && best.miss > 0; ++variant) {
            const TTableLayout layout = Build(plan, pressure, variant);
            const int needed = CardsForStars(stars, static_cast<int>(layout.cards.size()), layout.OrdinaryCount());
            const double share = Share(layout, needed, dealSeed, low, high);
            const double miss = share < low ? low - share : share > high ? share - high : 0;
            if (miss < best.miss) {
                best.layout = layout, best.share = share, best.miss = miss, best.needed = needed;
            }
            if (miss < stepMiss) {
                stepShare = share, stepMiss = miss;
            }
        }
        if (best.miss == 0) {
            break;
        }
        const int direction = stepShare < low ? -1 : 1;
        if (step > 0 && (pressure > 0) != (direction > 0) && pressure != 0) {
            break; // it crossed the band: keep the closer of the two sides
        }
        pressure += direction;
    }
    return best;
}

std::vector<const TShape*> TLevelGenerator::SpareShapes(const TPlan& plan,
                                                        const std::vector<const TShape*>& taken) const
{
    std::vector<const TShape*> spare;
    for (const TShape& shape : settings.shapes) {
        if (shape.states.empty() && std::find(taken.begin(), taken.end(), &shape) == taken.end()) {
            spare.push_back(&shape);
        }
    }
    // One order per state, turned by the round, so that two rounds never fall back on the same shape first. Shapes
    // that size to the round's cards and still read come before the others.
    TLevelRandom random(TLevelRandom::Mix(settings.seed, static_cast<std::uint64_t>(plan.stateId) * 100 + 5555));
    random.Shuffle(spare);
    const auto others = std::stable_partition(spare.begin(), spare.end(), [&](const TShape* shape) {
        const TShapeFit fit(*shape, settings.cellWidth, settings.cellHeight, settings.area.cardSize);
        return fit.Suits(static_cast<int>(std::lround(plan.curve.cards)));
    });
    for (auto [first, last] : {std::pair{spare.begin(), others}, std::pair{others, spare.end()}}) {
        if (first != last) {
            std::rotate(first, first + (plan.round - 1) % static_cast<int>(last - first), last);
        }
    }
    return spare;
}

TGeneratedLevel TLevelGenerator::Campaign(size_t stateIndex, int round, const std::vector<std::string>& avoid,
                                          TFallback fallback) const
{
    const TStateEntry& state = states[stateIndex];
    const std::vector<const TShape*> shapes = ShapesOfState(stateIndex);
    TPlan plan;
    plan.shape = shapes[round - 1];
    plan.stateId = state.id;
    plan.round = round;
    plan.curve = settings.CurveAt(state.id + (round - 1) / 3.0);
    const auto roundKey = static_cast<std::uint64_t>(state.id * 100 + round);
    TLevelRandom tiltRandom(TLevelRandom::Mix(settings.seed, roundKey + 7777));
    plan.tilt = state.id >= 3 && tiltRandom.Real() < settings.tiltShare;
    const double low = std::max(settings.floor, plan.curve.shareLow);
    const double high = std::max(low, plan.curve.shareHigh);
    const std::uint64_t dealSeed = TLevelRandom::Mix(settings.seed ^ 0xDEA1, roundKey);

    TAttempt best = Fit(plan, low, high, dealSeed);
    // Some shapes cannot reach the band at the cards the curve asks for (a deep silhouette may need nearly every
    // card dug out in one order), or only with so few cards that the round looks out of place among its state's;
    // such a round tries shapes no other round of the state uses, and keeps the one in the band with most cards.
    const int curveCards = static_cast<int>(std::lround(plan.curve.cards));
    const auto wanting = [&](const TAttempt& attempt) {
        return attempt.miss > 0 || static_cast<double>(attempt.layout.cards.size()) < MinCurveCards * curveCards;
    };
    const bool known = fallback == TFallback::Known;
    std::vector<const TShape*> taken = known ? std::vector<const TShape*>{plan.shape} : shapes;
    for (const std::string& name : avoid) {
        taken.push_back(settings.FindShape(name));
    }
    const std::vector<const TShape*> spare = wanting(best) ? SpareShapes(plan, taken) : std::vector<const TShape*>{};
    // A round already in its band only looks at a few shapes for one with more cards.
    const size_t tries = known ? spare.size()
                               : static_cast<size_t>(best.miss > 0 ? settings.shapeTries : settings.shapeTries / 2);
    for (size_t i = 0; i < spare.size() && i < tries && wanting(best); ++i) {
        plan.shape = spare[i];
        const TAttempt attempt = Fit(plan, low, high, dealSeed);
        const bool moreCards =
            attempt.miss == 0 && best.miss == 0 && attempt.layout.cards.size() > best.layout.cards.size();
        if (attempt.miss < best.miss || moreCards) {
            best = attempt;
        }
    }
    if (best.miss > 0) {
        // Sampling stopped early outside the band; the report shows the share over every sample.
        best.share = Share(best.layout, best.needed, dealSeed);
    }
    TGeneratedLevel level = Finish(best.layout, state.filename + "-" + std::to_string(round) + ".xml");
    level.shape = best.shape->name;
    level.starsNeeded = StarsNeeded(state.id);
    level.cardsNeeded = best.needed;
    level.share = best.share;
    level.shareLow = low;
    level.shareHigh = high;
    return level;
}

TGeneratedLevel TLevelGenerator::QuickPlay(const TQuickPlay& quick) const
{
    TPlan plan;
    plan.shape = settings.FindShape(quick.shape);
    TLevelRandom random(TLevelRandom::Mix(settings.seed, 4242));
    const TTableLayout layout = Place(plan, static_cast<int>(plan.shape->cells.size()), random);
    TGeneratedLevel level = Finish(layout, quick.file + ".xml");
    level.shape = quick.shape;
    level.cardsNeeded = layout.OrdinaryCount();
    level.share = Share(layout, level.cardsNeeded, TLevelRandom::Mix(settings.seed ^ 0xDEA1, 4242));
    return level;
}
