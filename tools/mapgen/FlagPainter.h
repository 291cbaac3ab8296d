#pragma once

#include "OutlineFile.h"

#include <cairo.h>

// Draws a state's flag: an enamel field in one of six colours with a simple band, the state's own silhouette in
// cream and its two-letter abbreviation. Shown by the map's unlock and round dialogs.
class TFlagPainter
{
public:
    static constexpr int Width = 120;
    static constexpr int Height = 80;

    // font is a cairo font face for the abbreviation; the painter does not own it.
    explicit TFlagPainter(cairo_font_face_t* font) : font(font) {}

    // index (the state's place in the campaign) picks the field colour and the band.
    void Paint(cairo_t* cairo, const TStateOutline& state, int index) const;

private:
    void PaintSilhouette(cairo_t* cairo, const TStateOutline& state) const;
    void PaintAbbreviation(cairo_t* cairo, const TStateOutline& state) const;

    cairo_font_face_t* font;
};
