/*
 * Draws the upper half of a court figure from cairo paths, back to front, so that later parts
 * cover earlier ones. DrawHalf fixes that order: the tool, the jacket, the queen's curls, the
 * face, the hat and finally the suit pip; the rank selects the tool, the hat and the extras on the
 * face. The origin is the middle of the card and y runs downwards, so the figure lies at negative
 * y, with the head and hats placed from HeadY and HeadRadius. The parts share one context, and
 * each finishes its paths with a fill or stroke, which leaves an empty path for the next.
 */
#include "CourtFigure.h"

#include <cmath>

namespace {

// With radius 10 the head reaches from y -37 to -17, just over the jacket's top edge at -18. The
// hats are measured from these two values, but the tools and the jacket use fixed heights and do
// not move with them.
constexpr double HeadY = -27;
constexpr double HeadRadius = 10;
const TRgb White {1, 1, 1};
const TRgb Wood {0.72, 0.5, 0.3};
const TRgb Steel {0.62, 0.66, 0.7};
const TRgb Copper {0.79, 0.47, 0.25};
const TRgb Line {0.22, 0.18, 0.17};

} // namespace

// Keeps a reference to the style, which must outlive the figure.
TCourtFigure::TCourtFigure(const TCardStyle& style, PipShapes::Suit suit) : style(style), suit(suit) {}

void TCourtFigure::SetColour(cairo_t* cairo, const TRgb& colour, double alpha) const
{
    cairo_set_source_rgba(cairo, colour.r, colour.g, colour.b, alpha);
}

// Strokes and clears the current path and leaves the line colour as the source. Callers therefore
// fill with the preserving call first and set their colour again afterwards.
void TCourtFigure::Outline(cairo_t* cairo, double width) const
{
    SetColour(cairo, Line);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

void TCourtFigure::DrawHalf(cairo_t* cairo, Rank rank, double halfWidth, double halfHeight) const
{
    (void)halfHeight;
    // Keeps the round line cap, widths and colours set by the parts from reaching the caller.
    cairo_save(cairo);
    // The tool comes first so that the jacket hides the lower end of its handle.
    switch (rank) {
    case Rank::King: DrawPan(cairo); break;
    case Rank::Queen: DrawWhisk(cairo); break;
    case Rank::Jack: DrawSpoon(cairo); break;
    }
    DrawJacket(cairo, halfWidth);
    // The curls go behind the head, which covers their inner sides.
    if (rank == Rank::Queen) {
        DrawQueenHair(cairo);
    }
    DrawFace(cairo, rank);
    // The hats must follow the face, because they cover the top of the head.
    switch (rank) {
    case Rank::King: DrawKingHat(cairo); break;
    case Rank::Queen: DrawQueenHat(cairo); break;
    case Rank::Jack: DrawJackHat(cairo); break;
    }
    // The suit sits on the jacket's chest pocket, so each court card says its suit in its picture too.
    SetColour(cairo, style.ink[static_cast<int>(suit)]);
    PipShapes::Fill(cairo, static_cast<PipShapes::Suit>(suit), 11, -8, 8, false);
    cairo_restore(cairo);
}

void TCourtFigure::DrawJacket(cairo_t* cairo, double halfWidth) const
{
    const TRgb& trim = style.ink[static_cast<int>(suit)];
    // Leaves 6 free on each side: a halfWidth of 28 puts the shoulders at -22 and 22. The width
    // affects just the body outline; collar and buttons have fixed positions.
    const double shoulder = halfWidth - 6;
    cairo_new_path(cairo);
    cairo_move_to(cairo, -shoulder, 0);
    cairo_line_to(cairo, -shoulder, -8);
    cairo_curve_to(cairo, -shoulder, -14, -shoulder + 6, -17, -11, -18);
    cairo_line_to(cairo, 11, -18);
    cairo_curve_to(cairo, shoulder - 6, -17, shoulder, -14, shoulder, -8);
    cairo_line_to(cairo, shoulder, 0);
    cairo_close_path(cairo);
    SetColour(cairo, style.jacket[static_cast<int>(suit)]);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
    // Double-breasted front: two rows of buttons in the suit colour.
    SetColour(cairo, trim);
    for (int row = 0; row < 3; ++row) {
        for (int side = -1; side <= 1; side += 2) {
            // Starts each button as a separate shape; without it cairo would link the circles with
            // lines, and the single fill below would colour the areas between them.
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, side * 4.5, -13 + row * 5, 1.3, 0, 2 * M_PI);
        }
    }
    cairo_fill(cairo);
    // Collar in the trim colour.
    cairo_move_to(cairo, -9, -18);
    cairo_line_to(cairo, 0, -12);
    cairo_line_to(cairo, 9, -18);
    cairo_line_to(cairo, 5, -19.5);
    cairo_line_to(cairo, 0, -16);
    cairo_line_to(cairo, -5, -19.5);
    cairo_close_path(cairo);
    SetColour(cairo, trim);
    cairo_fill(cairo);
}

// Paints the neck and head over the collar, then the features, then the extras for the rank. The
// small circles are filled one at a time, since an arc added to an unfinished path would be joined
// to it by a line.
void TCourtFigure::DrawFace(cairo_t* cairo, Rank rank) const
{
    // Neck, then the head.
    cairo_rectangle(cairo, -3.5, HeadY + 7, 7, 5);
    SetColour(cairo, style.skin);
    cairo_fill(cairo);
    cairo_new_path(cairo);
    cairo_arc(cairo, 0, HeadY, HeadRadius, 0, 2 * M_PI);
    SetColour(cairo, style.skin);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
    // Rosy cheeks.
    SetColour(cairo, TRgb {0.93, 0.55, 0.5}, 0.55);
    cairo_arc(cairo, -5.5, HeadY + 3, 2.2, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_arc(cairo, 5.5, HeadY + 3, 2.2, 0, 2 * M_PI);
    cairo_fill(cairo);
    // Eyes and a smile.
    SetColour(cairo, Line);
    cairo_arc(cairo, -3.6, HeadY - 1, 1.1, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_arc(cairo, 3.6, HeadY - 1, 1.1, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    // Angles grow clockwise because y points down, so 0.2 to 0.8 of pi is the lower part of the
    // circle: a smile whose lowest point is at HeadY + 5.6.
    cairo_arc(cairo, 0, HeadY + 2, 3.6, 0.2 * M_PI, 0.8 * M_PI);
    cairo_set_line_width(cairo, 0.9);
    cairo_stroke(cairo);
    if (rank == Rank::King) {
        // The head chef's curled moustache.
        SetColour(cairo, style.hair);
        cairo_move_to(cairo, 0, HeadY + 2.2);
        // The contour runs out along the upper left edge, back below to the middle, out below on
        // the right and home along the top. The right half mirrors the left, so change both
        // together.
        cairo_curve_to(cairo, -2, HeadY + 0.6, -6, HeadY + 1, -7, HeadY + 3.4);
        cairo_curve_to(cairo, -5, HeadY + 2.4, -2, HeadY + 3.6, 0, HeadY + 3.2);
        cairo_curve_to(cairo, 2, HeadY + 3.6, 5, HeadY + 2.4, 7, HeadY + 3.4);
        cairo_curve_to(cairo, 6, HeadY + 1, 2, HeadY + 0.6, 0, HeadY + 2.2);
        cairo_fill(cairo);
    }
    if (rank == Rank::Queen) {
        // Earrings in gold.
        SetColour(cairo, style.gold);
        // At this height the head is about 9.2 wide on either side, so a centre at 9.5 hangs the
        // earring on its outline.
        cairo_arc(cairo, -HeadRadius + 0.5, HeadY + 4, 1.4, 0, 2 * M_PI);
        cairo_fill(cairo);
        cairo_arc(cairo, HeadRadius - 0.5, HeadY + 4, 1.4, 0, 2 * M_PI);
        cairo_fill(cairo);
    }
    if (rank == Rank::Jack) {
        // A fringe of hair under the cap.
        SetColour(cairo, style.hair);
        cairo_move_to(cairo, -9, HeadY - 4);
        cairo_curve_to(cairo, -6, HeadY - 2, -2, HeadY - 5, 0, HeadY - 3);
        cairo_curve_to(cairo, 3, HeadY - 5, 6, HeadY - 2, 9, HeadY - 4);
        // The straight upper edge at HeadY - 7 is y -34, exactly where DrawJackHat puts the lower
        // edge of the cap. Moving one without the other opens a gap or hides the fringe.
        cairo_line_to(cairo, 9, HeadY - 7);
        cairo_line_to(cairo, -9, HeadY - 7);
        cairo_close_path(cairo);
        cairo_fill(cairo);
    }
}

void TCourtFigure::DrawKingHat(cairo_t* cairo) const
{
    // The hat's lower edge, at y -35, is 2 below the top of the head, so no skin shows above the
    // band.
    const double band = HeadY - HeadRadius + 2;
    // Tall pleated toque: a puffed crown on a straight band.
    cairo_new_path(cairo);
    cairo_move_to(cairo, -9, band);
    cairo_line_to(cairo, -10, band - 10);
    cairo_curve_to(cairo, -17, band - 12, -15, band - 24, -7, band - 22);
    // The curve rises three quarters of the way to its control points, to band - 27.25 or y
    // -62.25. The court panel ends at -64 and clips what goes beyond it, so there is little room
    // for a taller hat.
    cairo_curve_to(cairo, -6, band - 29, 6, band - 29, 7, band - 22);
    cairo_curve_to(cairo, 15, band - 24, 17, band - 12, 10, band - 10);
    cairo_line_to(cairo, 9, band);
    cairo_close_path(cairo);
    SetColour(cairo, White);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
    for (int pleat = -1; pleat <= 1; ++pleat) {
        cairo_move_to(cairo, pleat * 4.5, band - 2);
        // The pleats lean outwards, from 4.5 at the foot to 5.5 at the top, with the middle one
        // upright. Their lowest 3 units disappear under the coloured band painted next.
        cairo_line_to(cairo, pleat * 5.5, band - 19);
    }
    SetColour(cairo, Line, 0.35);
    cairo_set_line_width(cairo, 0.8);
    cairo_stroke(cairo);
    // Band in the suit colour with a gold star: the head chef.
    cairo_rectangle(cairo, -10, band - 5, 20, 5);
    SetColour(cairo, style.ink[static_cast<int>(suit)]);
    cairo_fill(cairo);
    SetColour(cairo, style.gold);
    cairo_move_to(cairo, 0, band - 6.5);
    // Steps of 36 degrees alternate between notches at radius 1.4 and tips at 3.4, around a centre
    // at band - 2.5. Point 1 is a notch; point 2 is a tip at -18 degrees, about 3.23 to the right
    // and 1.05 up.
    for (int point = 1; point <= 10; ++point) {
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const double radius = point % 2 == 0 ? 3.4 : 1.4;
        cairo_line_to(cairo, radius * std::cos(angle), band - 2.5 + radius * std::sin(angle));
    }
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

void TCourtFigure::DrawQueenHair(cairo_t* cairo) const
{
    SetColour(cairo, style.hair);
    for (int side = -1; side <= 1; side += 2) {
        for (int curl = 0; curl < 3; ++curl) {
            // Separates the circles so that no lines join them. They are 4.5 apart with radius
            // 3.4, so neighbours overlap, and as they all turn the same way the default winding
            // rule fills the overlaps solid.
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, side * (HeadRadius + 0.5), HeadY - 3 + curl * 4.5, 3.4, 0, 2 * M_PI);
        }
    }
    cairo_fill(cairo);
}

void TCourtFigure::DrawQueenHat(cairo_t* cairo) const
{
    // This is the top of the head, y -37. The hat's ends come down to 5 below it while its lower
    // edge arches up over the forehead.
    const double top = HeadY - HeadRadius;
    // A soft, round pastry toque leaning to one side, with a ribbon bow.
    cairo_new_path(cairo);
    cairo_move_to(cairo, -11, top + 5);
    cairo_curve_to(cairo, -16, top - 6, -6, top - 16, 4, top - 13);
    cairo_curve_to(cairo, 15, top - 11, 15, top, 11, top + 5);
    cairo_curve_to(cairo, 4, top + 2, -4, top + 2, -11, top + 5);
    cairo_close_path(cairo);
    SetColour(cairo, White);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
    const TRgb& ribbon = style.ink[static_cast<int>(suit)];
    // Needed again because Outline left the dark line colour as the source. The bow further down
    // is filled with this colour too.
    SetColour(cairo, ribbon);
    cairo_move_to(cairo, -11, top + 5);
    cairo_curve_to(cairo, -4, top + 1, 4, top + 1, 11, top + 5);
    cairo_line_to(cairo, 10.5, top + 2);
    cairo_curve_to(cairo, 4, top - 1.5, -4, top - 1.5, -10.5, top + 2);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    // The bow.
    const double bx = 9;
    const double by = top + 1;
    // Two triangles share the point bx, by and are filled together; the gold knot painted last
    // covers the place where they meet.
    cairo_move_to(cairo, bx, by);
    cairo_line_to(cairo, bx + 5, by - 4);
    cairo_line_to(cairo, bx + 5, by + 3);
    cairo_close_path(cairo);
    cairo_move_to(cairo, bx, by);
    cairo_line_to(cairo, bx - 4, by - 5);
    cairo_line_to(cairo, bx - 5, by + 1);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    SetColour(cairo, style.gold);
    cairo_arc(cairo, bx, by, 1.5, 0, 2 * M_PI);
    cairo_fill(cairo);
}

void TCourtFigure::DrawJackHat(cairo_t* cairo) const
{
    // Here top is the lower edge of the cap, y -34; the cap itself rises 8 above it to -42.
    const double top = HeadY - HeadRadius + 3;
    // The commis' folded paper forage cap.
    cairo_new_path(cairo);
    cairo_move_to(cairo, -11, top);
    cairo_line_to(cairo, -8, top - 8);
    cairo_line_to(cairo, 8, top - 8);
    cairo_line_to(cairo, 11, top);
    cairo_close_path(cairo);
    SetColour(cairo, White);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
    cairo_move_to(cairo, -10, top - 2.5);
    cairo_line_to(cairo, 10, top - 2.5);
    SetColour(cairo, style.ink[static_cast<int>(suit)]);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    // Neckerchief knot below the chin.
    cairo_move_to(cairo, -3, HeadY + HeadRadius + 1);
    cairo_line_to(cairo, 3, HeadY + HeadRadius + 1);
    cairo_line_to(cairo, 0, HeadY + HeadRadius + 6);
    cairo_close_path(cairo);
    // The source is still the suit ink set for the stripe, so the knot matches it.
    cairo_fill(cairo);
}

void TCourtFigure::DrawPan(cairo_t* cairo) const
{
    // Held on the left: the head chef's copper frying pan, seen from above.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, -19, 0);
    cairo_line_to(cairo, -20.5, -30);
    SetColour(cairo, Line);
    cairo_set_line_width(cairo, 3.6);
    // The handle is stroked twice along one path: the dark line of 3.6 under the wood of 2.2
    // leaves a border of 0.7 on each side. Preserving the path is what allows the second stroke.
    cairo_stroke_preserve(cairo);
    SetColour(cairo, Wood);
    cairo_set_line_width(cairo, 2.2);
    cairo_stroke(cairo);
    cairo_new_path(cairo);
    cairo_arc(cairo, -21, -39, 8, 0, 2 * M_PI);
    SetColour(cairo, Copper);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
    // The smaller circle is the dark inside of the pan; between radius 5.5 and 8 the copper stays
    // visible as a rim.
    cairo_arc(cairo, -21, -39, 5.5, 0, 2 * M_PI);
    SetColour(cairo, TRgb {0.35, 0.27, 0.24});
    cairo_fill(cairo);
    cairo_arc(cairo, -22.5, -40.5, 1.8, 0, 2 * M_PI);
    SetColour(cairo, White, 0.35);
    cairo_fill(cairo);
}

void TCourtFigure::DrawWhisk(cairo_t* cairo) const
{
    // Held on the left: a balloon whisk, wires up.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, -19, -2);
    cairo_line_to(cairo, -20, -22);
    SetColour(cairo, Wood);
    cairo_set_line_width(cairo, 3.2);
    cairo_stroke(cairo);
    SetColour(cairo, Steel);
    cairo_set_line_width(cairo, 0.9);
    for (int wire = -2; wire <= 2; ++wire) {
        cairo_move_to(cairo, -20, -22);
        // The five wires share both ends and differ in their sideways control points. A curve
        // bulges three quarters of that offset, so the outer wires reach 4.8 from the axis and the
        // middle one is straight.
        cairo_curve_to(cairo, -20 + wire * 3.2, -28, -20 + wire * 3.2, -40, -20, -44);
    }
    cairo_stroke(cairo);
}

void TCourtFigure::DrawSpoon(cairo_t* cairo) const
{
    // Held on the left: a wooden spoon.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo, -19, 0);
    cairo_line_to(cairo, -21, -34);
    SetColour(cairo, Line);
    cairo_set_line_width(cairo, 3.6);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, Wood);
    cairo_set_line_width(cairo, 2.2);
    cairo_stroke(cairo);
    // The scaling turns a unit circle into an oval 8 wide and 12 high. Cairo keeps the path when
    // the state is restored, and restoring before the outline gives it an even width instead of a
    // stretched one. The oval reaches from y -45 to -33 and so covers the end of the handle at
    // -34.
    cairo_save(cairo);
    cairo_translate(cairo, -21.3, -39);
    cairo_scale(cairo, 4, 6);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cairo);
    SetColour(cairo, Wood);
    cairo_fill_preserve(cairo);
    Outline(cairo, 1);
}
