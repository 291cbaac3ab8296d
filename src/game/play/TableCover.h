#pragma once

#include "game/play/Polygon.h"
#include "game/play/RoundCard.h"

#include <memory>
#include <vector>

// Which table card of a round covers which, over the cover rules the card sprites use. It keeps each card's
// collision shape and the cards it touches, so a move only re-tests neighbours. The round's rules own one.
class TTableCover
{
public:
    // Places a shape for every card of ids (table cards at their places) and finds who touches whom.
    void Build(const std::vector<TRoundCard>& cards, const std::vector<int>& ids, float halfWidth,
               float halfHeight);
    // Sets faceUp and isolated of every card on the table; cards off the table count for nothing.
    void Apply(std::vector<TRoundCard>& cards, const std::vector<int>& table) const;
    // The face-down table cards that would turn face up once the card id left the table.
    std::vector<int> FreedBy(const std::vector<TRoundCard>& cards, int id) const;
    // The table cards the card id lies on (touching it on a lower z).
    std::vector<int> LiesOn(const std::vector<TRoundCard>& cards, int id) const;

private:
    struct TFacts
    {
        bool covered = false;
        bool touched = false;
    };
    TFacts Facts(const std::vector<TRoundCard>& cards, int id, int without) const;

    std::vector<std::shared_ptr<TPolygon>> polygons; // by id; null for cards never on the table
    std::vector<std::vector<int>> touches;           // by id
};
