#pragma once

#include "CardStyle.h"
#include "PipShapes.h"

#include <cairo.h>

// The court cards' kitchen staff: the king is the head chef with a tall toque and a copper pan, the queen the pastry
// chef with curls, a bonnet toque and a whisk, the jack the young commis with a forage cap and a wooden spoon.
// Each is drawn as a half figure above the card's middle; the card painter draws it twice, head to head.
class TCourtFigure {
public:
    enum class Rank { Jack = 11, Queen = 12, King = 13 };

    TCourtFigure(const TCardStyle& style, PipShapes::Suit suit);

    // Draws the half figure with the card's middle at the origin, upwards into y < 0, within |x| <= halfWidth.
    void DrawHalf(cairo_t* cairo, Rank rank, double halfWidth, double halfHeight) const;

private:
    void DrawJacket(cairo_t* cairo, double halfWidth) const;
    void DrawFace(cairo_t* cairo, Rank rank) const;
    void DrawKingHat(cairo_t* cairo) const;
    void DrawQueenHair(cairo_t* cairo) const;
    void DrawQueenHat(cairo_t* cairo) const;
    void DrawJackHat(cairo_t* cairo) const;
    void DrawPan(cairo_t* cairo) const;
    void DrawWhisk(cairo_t* cairo) const;
    void DrawSpoon(cairo_t* cairo) const;

    void SetColour(cairo_t* cairo, const TRgb& colour, double alpha = 1) const;
    void Outline(cairo_t* cairo, double width) const;

    const TCardStyle& style;
    PipShapes::Suit suit;
};
