/*
 * Works out which table cards are face up from shapes that are compared once. Build stores every
 * touching pair, and the other methods walk only those neighbours, reading place and z from the
 * cards passed in. Build must therefore run again if cards change position, but not when one
 * leaves the table.
 */
#include "game/play/TableCover.h"

#include "game/play/CoverRules.h"

void TTableCover::Build(const std::vector<TRoundCard>& cards, const std::vector<int>& ids, float halfWidth,
                        float halfHeight)
{
    // Both lists are indexed by card id, so each id must be below cards.size().
    polygons.assign(cards.size(), nullptr);
    touches.assign(cards.size(), {});
    for (int id : ids)
    {
        polygons[id] = CreateCardPolygon(halfWidth, halfHeight);
        PlaceCardPolygon(*polygons[id], cards[id].x, cards[id].y, cards[id].angle);
    }
    // Each pair is met from both sides, so both cards list each other.
    for (int id : ids)
        for (int other : ids)
            if (other != id && polygons[id]->Collide(*polygons[other]))
                touches[id].push_back(other);
}

// Answers as if the card without were already gone; -1 leaves none out. With no neighbour left on
// the table, the card is neither covered nor touched.
TTableCover::TFacts TTableCover::Facts(const std::vector<TRoundCard>& cards, int id, int without) const
{
    std::vector<TCoverOther> others;
    if (id < static_cast<int>(touches.size()))
        for (int other : touches[id])
            if (other != without && cards[other].place == TCardPlace::Table)
                others.push_back({polygons[other].get(), cards[other].z});
    if (others.empty())
        return {};
    const TCoverFacts facts = FindCover(*polygons[id], cards[id].z, others);
    return {facts.covered != 0, facts.touched != 0};
}

void TTableCover::Apply(std::vector<TRoundCard>& cards, const std::vector<int>& table) const
{
    for (int id : table)
    {
        const TFacts facts = Facts(cards, id, -1);
        cards[id].faceUp = facts.covered ? 0 : 1;
        cards[id].isolated = facts.touched ? 0 : 1;
    }
}

std::vector<int> TTableCover::FreedBy(const std::vector<TRoundCard>& cards, int id) const
{
    std::vector<int> freed;
    if (id >= static_cast<int>(touches.size()))
        return freed;
    // Only neighbours can be freed. One that lies under id and a second card stays covered in the
    // trial and is not listed.
    for (int other : touches[id])
        if (cards[other].place == TCardPlace::Table && !cards[other].faceUp && !Facts(cards, other, id).covered)
            freed.push_back(other);
    return freed;
}

std::vector<int> TTableCover::LiesOn(const std::vector<TRoundCard>& cards, int id) const
{
    std::vector<int> below;
    if (id >= static_cast<int>(touches.size()))
        return below;
    for (int other : touches[id])
        if (cards[other].place == TCardPlace::Table && cards[other].z < cards[id].z)
            below.push_back(other);
    return below;
}
