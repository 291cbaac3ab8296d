#pragma once

#include "OutlineFile.h"

#include <cairo.h>

// Draws the campaign map picture: a paper sea with ripple lines along the coast, the states in enamel tints with
// their borders, the coast line and a compass rose. The map screen shows it as 8 x 8 tiles of 256 x 256.
class TMapPainter
{
public:
    static constexpr int Size = 2048;

    // font is a cairo font face for the compass letters; the painter does not own it.
    TMapPainter(const TOutlines& outlines, cairo_font_face_t* font) : outlines(outlines), font(font) {}

    void Paint(cairo_t* cairo) const;

private:
    void PaintSea(cairo_t* cairo) const;
    void PaintLand(cairo_t* cairo) const;
    void PaintCompass(cairo_t* cairo, double x, double y, double radius) const;
    void AddStateRings(cairo_t* cairo, const TStateOutline& state) const;
    void AddCoast(cairo_t* cairo) const;

    const TOutlines& outlines;
    cairo_font_face_t* font;
};
