/*
 * Works out which cards lie under others from positions, sizes and z alone, and turns that into
 * flip and click state. CoverTable builds one polygon per card and runs FindCover for each resting
 * one; ApplyCover maps a covered flag to the card's next turn. No state is kept between calls.
 */
#include "game/play/CoverRules.h"

#include "framework/core/Maths.h"

std::shared_ptr<TPolygon> CreateCardPolygon(float halfWidth, float halfHeight)
{
    // The default half sizes 51 and 73 give corners 48 and 70 from the centre.
    const float w = halfWidth - CardShapeInset;
    const float h = halfHeight - CardShapeInset;
    return TPolygon::CreateByVectorList({TMyVector(-w, -h), TMyVector(w, -h), TMyVector(w, h), TMyVector(-w, h)});
}

void PlaceCardPolygon(TPolygon& polygon, float x, float y, float rotation)
{
    polygon.SetPos(TruncToInt(x), TruncToInt(y));
    polygon.SetAngle(rotation);
}

TCoverFacts FindCover(const TPolygon& own, int ownZ, const std::vector<TCoverOther>& others)
{
    TCoverFacts facts;
    for (const TCoverOther& other : others)
    {
        if (!other.polygon || other.polygon == &own || !own.Collide(*other.polygon))
            continue;
        facts.touched = 1;
        // A card of equal z touches but doesn't cover.
        if (ownZ < other.z)
            facts.covered = 1;
    }
    return facts;
}

TTurnState ApplyCover(int covered, int isFaceDown, float timer, TTurnState current)
{
    if (timer != 0)
        return current;
    if (covered)
    {
        if (!isFaceDown)
            current.flipCard = 1;
        current.canClickOn = 0;
    }
    else
    {
        if (isFaceDown)
            current.flipCard = 1;
        current.canClickOn = 1;
    }
    return current;
}

std::vector<TCoverFacts> CoverTable(const std::vector<TCoverShape>& cards)
{
    // Moving cards get a polygon too, so indexes match those of cards; this list also owns the
    // shapes behind the raw pointers in others.
    std::vector<std::shared_ptr<TPolygon>> polygons;
    for (const TCoverShape& card : cards)
    {
        polygons.push_back(CreateCardPolygon(card.halfWidth, card.halfHeight));
        PlaceCardPolygon(*polygons.back(), card.x, card.y, card.rotation);
    }
    std::vector<TCoverFacts> result(cards.size());
    for (size_t i = 0; i < cards.size(); ++i)
    {
        if (cards[i].moving)
            continue;
        std::vector<TCoverOther> others;
        for (size_t j = 0; j < cards.size(); ++j)
            if (j != i && !cards[j].moving)
                others.push_back({polygons[j].get(), cards[j].z});
        result[i] = FindCover(*polygons[i], cards[i].z, others);
    }
    return result;
}
