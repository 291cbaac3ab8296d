/*
 * Builds each suit outline from fixed points in a unit box and lets cairo's transform bring it to
 * its final size and place. AddPath scales the drawing space, picks the outline function for the
 * suit and leaves the new path on the context. Fill wraps that call: it sets position and
 * rotation, starts from an empty path, calls AddPath and fills the result.
 */
#include "PipShapes.h"

#include <cmath>

namespace {

// All outlines are written for a box from -0.5 to 0.5, y downwards.
void Heart(cairo_t* c)
{
    cairo_move_to(c, 0, 0.46);
    cairo_curve_to(c, -0.08, 0.36, -0.5, 0.1, -0.5, -0.16);
    cairo_curve_to(c, -0.5, -0.36, -0.36, -0.46, -0.24, -0.46);
    cairo_curve_to(c, -0.1, -0.46, -0.02, -0.38, 0, -0.28);
    cairo_curve_to(c, 0.02, -0.38, 0.1, -0.46, 0.24, -0.46);
    cairo_curve_to(c, 0.36, -0.46, 0.5, -0.36, 0.5, -0.16);
    cairo_curve_to(c, 0.5, 0.1, 0.08, 0.36, 0, 0.46);
    cairo_close_path(c);
}

void Diamond(cairo_t* c)
{
    cairo_move_to(c, 0, -0.5);
    cairo_curve_to(c, 0.1, -0.32, 0.24, -0.14, 0.38, 0);
    cairo_curve_to(c, 0.24, 0.14, 0.1, 0.32, 0, 0.5);
    cairo_curve_to(c, -0.1, 0.32, -0.24, 0.14, -0.38, 0);
    cairo_curve_to(c, -0.24, -0.14, -0.1, -0.32, 0, -0.5);
    cairo_close_path(c);
}

void Stem(cairo_t* c)
{
    cairo_move_to(c, -0.03, 0.12);
    cairo_curve_to(c, -0.04, 0.3, -0.12, 0.42, -0.22, 0.5);
    cairo_line_to(c, 0.22, 0.5);
    cairo_curve_to(c, 0.12, 0.42, 0.04, 0.3, 0.03, 0.12);
    cairo_close_path(c);
}

void Spade(cairo_t* c)
{
    cairo_move_to(c, 0, -0.5);
    cairo_curve_to(c, -0.08, -0.4, -0.5, -0.16, -0.5, 0.08);
    cairo_curve_to(c, -0.5, 0.26, -0.36, 0.34, -0.25, 0.34);
    cairo_curve_to(c, -0.12, 0.34, -0.04, 0.28, -0.01, 0.2);
    cairo_line_to(c, 0.01, 0.2);
    cairo_curve_to(c, 0.04, 0.28, 0.12, 0.34, 0.25, 0.34);
    cairo_curve_to(c, 0.36, 0.34, 0.5, 0.26, 0.5, 0.08);
    cairo_curve_to(c, 0.5, -0.16, 0.08, -0.4, 0, -0.5);
    cairo_close_path(c);
    // The stem starts at y 0.12, above the notch at 0.2, so the two shapes overlap and leave no
    // seam. Both outlines run the same way round, so the overlap stays filled under the winding
    // rule.
    Stem(c);
}

void Club(cairo_t* c)
{
    const double r = 0.21;
    // Without a new sub-path cairo_arc would draw a straight line from the current point to the
    // start of the circle.
    cairo_new_sub_path(c);
    cairo_arc(c, 0, -0.27, r, 0, 2 * M_PI);
    cairo_new_sub_path(c);
    cairo_arc(c, -0.26, 0.08, r, 0, 2 * M_PI);
    cairo_new_sub_path(c);
    cairo_arc(c, 0.26, 0.08, r, 0, 2 * M_PI);
    // A small filler keeps the three leaves joined where they meet.
    cairo_new_sub_path(c);
    cairo_move_to(c, -0.12, -0.1);
    cairo_line_to(c, 0.12, -0.1);
    cairo_line_to(c, 0.1, 0.16);
    cairo_line_to(c, -0.1, 0.16);
    cairo_close_path(c);
    Stem(c);
}

} // namespace

namespace PipShapes {

void AddPath(cairo_t* cairo, Suit suit, double size)
{
    cairo_save(cairo);
    cairo_scale(cairo, size, size);
    switch (suit) {
    case Suit::Clubs: Club(cairo); break;
    case Suit::Diamonds: Diamond(cairo); break;
    case Suit::Hearts: Heart(cairo); break;
    case Suit::Spades: Spade(cairo); break;
    }
    // Points are transformed as they are added, so the path keeps its size here: with size 100 an
    // x of -0.5 stays 50 units left of the origin.
    cairo_restore(cairo);
}

void Fill(cairo_t* cairo, Suit suit, double x, double y, double size, bool upsideDown)
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    if (upsideDown) {
        // Rotating after the translation turns the pip about its own centre (x, y).
        cairo_rotate(cairo, M_PI);
    }
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    // AddPath only appends, so anything left on the context would be filled too.
    cairo_new_path(cairo);
    AddPath(cairo, suit, size);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

} // namespace PipShapes
