/*
 * Tests a table layout against the level rules and gathers one message per breach. The size limits
 * come first, since an empty table or one with more cards than mask bits ends the check at once.
 * Three passes then append to the same list: positions and overlaps, the match between blockers
 * and tools, and what lies on blocked cards. The overlap and cover tests work on 64-bit masks from
 * the layout, where bit j of entry i tells whether card j meets or covers card i.
 */
#include "LevelCheck.h"

#include <map>

namespace {

// Numbers cards from 1, so index 0 is reported as card 1, the same count the level reader uses in
// its errors.
std::string CardName(size_t index)
{
    return "card " + std::to_string(index + 1);
}

bool Inside(const TBounds& inner, const TBounds& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Edges count: a card whose right side is at 100 touches an area whose left side is at 100.
bool Touch(const TBounds& a, const TBounds& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void CheckPlaces(const TTableLayout& layout, const TTableArea& area, std::vector<std::string>& problems)
{
    const std::vector<std::uint64_t> overlaps = layout.OverlapMasks(area.cardSize);
    for (size_t i = 0; i < layout.cards.size(); ++i) {
        const TBounds bounds = CardBounds(layout.cards[i].Box(), area.cardSize);
        if (!Inside(bounds, area.table)) {
            problems.push_back(CardName(i) + " lies outside the table area");
        }
        for (const TBounds& reserved : area.reserved) {
            if (Touch(bounds, reserved)) {
                problems.push_back(CardName(i) + " touches a reserved screen area");
            }
        }
        // The overlap masks are symmetric, so starting at i + 1 reports each pair once.
        for (size_t j = i + 1; j < layout.cards.size(); ++j) {
            if (layout.cards[i].z == layout.cards[j].z && (overlaps[i] >> j & 1)) {
                problems.push_back(CardName(i) + " and " + CardName(j) + " overlap on the same z");
            }
        }
    }
}

void CheckKinds(const TTableLayout& layout, std::vector<std::string>& problems)
{
    std::map<TFood, int> blockers, tools;
    for (size_t i = 0; i < layout.cards.size(); ++i) {
        const TTableCard& card = layout.cards[i];
        if (card.IsTool() && (card.blockerFlags > 0 || card.chef)) {
            problems.push_back(CardName(i) + " mixes a tool with a blocker or a chef's hat");
        }
        if (card.blockerFlags > 1) {
            problems.push_back(CardName(i) + " carries more than one blocker");
        }
        // A card flagged with two foods counts here only for the one kept in its blocker field.
        if (card.blocker != TFood::None) {
            ++blockers[card.blocker];
        }
        if (card.IsTool()) {
            ++tools[card.tool];
        }
    }
    for (TFood food : {TFood::Grease, TFood::Egg, TFood::Steak, TFood::Onion}) {
        // Indexing a map with an absent food adds a 0, so a food with neither blockers nor tools
        // compares equal.
        if (blockers[food] != tools[food]) {
            problems.push_back(std::string("there are ") + std::to_string(blockers[food]) + " " +
                               BlockerAttribute(food) + " blockers but " + std::to_string(tools[food]) + " " +
                               ToolAttribute(food) + " cards");
        }
    }
}

// A blocked card must never be covered (a held tool must always find its target), and no tool may lie under a
// blocked card, or taking the tool would need the card it frees.
void CheckBlockedCards(const TTableLayout& layout, const TTableArea& area, std::vector<std::string>& problems)
{
    const std::vector<std::uint64_t> covers = layout.CoverMasks(area.cardSize);
    std::vector<std::uint64_t> above = covers; // every card lying on a card, directly or through others
    // Repeats until no mask grows. If index 1 lies on index 0 and index 2 on index 1, above[0]
    // goes from binary 010 to 110. Bits are only added, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < above.size(); ++i) {
            std::uint64_t grown = above[i];
            for (size_t j = 0; j < above.size(); ++j) {
                if (above[i] >> j & 1) {
                    grown |= above[j];
                }
            }
            changed |= grown != above[i];
            above[i] = grown;
        }
    }
    std::uint64_t blocked = 0;
    for (size_t i = 0; i < layout.cards.size(); ++i) {
        if (layout.cards[i].blocker != TFood::None) {
            blocked |= std::uint64_t{1} << i;
            // Direct covers suffice here: a card lying on it through others implies one lying on
            // it directly.
            if (covers[i] != 0) {
                problems.push_back(CardName(i) + " carries a blocker but is covered");
            }
        }
    }
    for (size_t i = 0; i < layout.cards.size(); ++i) {
        if (layout.cards[i].IsTool() && (above[i] & blocked) != 0) {
            problems.push_back(CardName(i) + " is a tool lying under a blocked card");
        }
    }
}

} // namespace

std::vector<std::string> TLevelCheck::Problems(const TTableLayout& layout, const TTableArea& area)
{
    std::vector<std::string> problems;
    if (layout.cards.empty()) {
        problems.push_back("the table has no cards");
        return problems;
    }
    // Must come before the mask passes: shifting a 64-bit word by 64 or more is undefined.
    if (layout.cards.size() > MaxTableCards) {
        problems.push_back("more than " + std::to_string(MaxTableCards) + " table cards");
        return problems;
    }
    if (layout.OrdinaryCount() > MaxOrdinaryCards) {
        problems.push_back(std::to_string(layout.OrdinaryCount()) + " ordinary cards leave no stock");
    }
    CheckPlaces(layout, area, problems);
    CheckKinds(layout, problems);
    CheckBlockedCards(layout, area, problems);
    return problems;
}
