#pragma once

#include "CardStyle.h"
#include "PipShapes.h"

#include <cairo.h>

// Draws one card face of a set: paper and edge, the corner indices, and either the pip pattern, the ace or a
// court figure. The painter composes everything from the suit shapes, the rank glyphs and the style.
class TCardPainter {
public:
    // fontFace: the rank glyph typeface, kept by the caller for the painter's lifetime.
    TCardPainter(const TCardStyle& style, cairo_font_face_t* fontFace);

    // Paints the card with its top-left corner at the current origin. value: 1 (ace) to 13 (king).
    void Paint(cairo_t* cairo, PipShapes::Suit suit, int value) const;

private:
    void PaintPaper(cairo_t* cairo) const;
    void PaintIndex(cairo_t* cairo, PipShapes::Suit suit, int value) const;
    void PaintPips(cairo_t* cairo, PipShapes::Suit suit, int value) const;
    void PaintAce(cairo_t* cairo, PipShapes::Suit suit) const;
    void PaintCourt(cairo_t* cairo, PipShapes::Suit suit, int value) const;
    void RoundedRectangle(cairo_t* cairo, double x, double y, double w, double h, double radius) const;
    void SetInk(cairo_t* cairo, PipShapes::Suit suit) const;

    const TCardStyle& style;
    cairo_font_face_t* fontFace;
};
