#pragma once

// Which table card touches which: the card's collision rectangle (its picture shrunk by 3 units on every side,
// turned by its angle) tested with separated axes, where touching edges count as overlapping. The game's table
// uses the same rule, so the level generator, the validator and the solver agree with play.

struct TCardBox {
    double x = 0;
    double y = 0;
    double angle = 0; // degrees
};

struct TCardSize {
    double width = 102;
    double height = 146;
    double inset = 3; // the collision rectangle is this much smaller on every side
};

// True when the two cards' collision rectangles overlap or touch. Positions are truncated to whole units first,
// as the table does.
bool CardsOverlap(const TCardBox& a, const TCardBox& b, const TCardSize& size);

// The axis-aligned bounds of a card's whole picture (not the collision rectangle) at its angle.
struct TBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
TBounds CardBounds(const TCardBox& card, const TCardSize& size);
