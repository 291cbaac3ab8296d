#pragma once

#include <cairo.h>

// The four suit symbols as cairo paths. Each is drawn centred on the current origin inside a box of the given
// height (the width follows the symbol's proportions), ready to be filled.
namespace PipShapes {

enum class Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

// Adds the suit's outline to the current path.
void AddPath(cairo_t* cairo, Suit suit, double size);
// Fills the pip at (x, y); upsideDown turns it half round, as pips on the lower half of a card are.
void Fill(cairo_t* cairo, Suit suit, double x, double y, double size, bool upsideDown);

} // namespace PipShapes
