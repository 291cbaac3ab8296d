#pragma once

// A table card's place and size as the level tools see them. Which cards cover which is the game's own test
// (game/play/CoverRules.h), run by TTableLayout; this only measures the card's picture.

struct TCardBox {
    double x = 0;
    double y = 0;
    double angle = 0; // degrees
};

// The card picture's size; the collision shape inside it is the game's (CreateCardPolygon).
struct TCardSize {
    double width = 102;
    double height = 146;
};

// The axis-aligned bounds of a card's whole picture (not the collision rectangle) at its angle.
struct TBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
TBounds CardBounds(const TCardBox& card, const TCardSize& size);
