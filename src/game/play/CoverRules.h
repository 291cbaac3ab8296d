#pragma once

#include "game/play/Polygon.h"

#include <memory>
#include <vector>

// Which table card covers which, over plain values: cards use it for their overlap test, and tests and level
// checks run it on a layout without images. A card is covered by any overlapping card of higher z.

// Card collision shapes are the card rectangle shrunk by this much on every side.
constexpr float CardShapeInset = 3.0f;

// One card as the covering rules see it.
struct TCoverShape
{
    float x = 0;
    float y = 0;
    float rotation = 0; // degrees
    float halfWidth = 51;
    float halfHeight = 73;
    int z = 0;
    int moving = 0; // moving cards neither test nor count
};

// What one card's overlap test found.
struct TCoverFacts
{
    int touched = 0; // another resting card collides with it (lastCard is the opposite)
    int covered = 0; // one of them lies higher
};

// A card's turn and click state, as the cover changes it.
struct TTurnState
{
    int flipCard = 0;
    int canClickOn = 0;
};

// The collision quadrilateral of a card with these half sizes, corners clockwise from the top left.
std::shared_ptr<TPolygon> CreateCardPolygon(float halfWidth, float halfHeight);
// Places a card polygon: whole-unit position, angle in degrees.
void PlaceCardPolygon(TPolygon& polygon, float x, float y, float rotation);

// Tests own against the other resting cards (polygon and z of each).
struct TCoverOther
{
    const TPolygon* polygon = nullptr;
    int z = 0;
};
TCoverFacts FindCover(const TPolygon& own, int ownZ, const std::vector<TCoverOther>& others);

// While a turn-over runs (timer != 0) nothing changes. A covered face-up card starts turning face down and may
// not be clicked; an uncovered face-down card starts turning face up and may be clicked.
TTurnState ApplyCover(int covered, int isFaceDown, float timer, TTurnState current);

// The overlap test of every card of a layout against the others, in layout order; moving cards get no cover.
std::vector<TCoverFacts> CoverTable(const std::vector<TCoverShape>& cards);
