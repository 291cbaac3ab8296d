/*
 * Paints a card face in layers: the paper, then an ace, a pip pattern or a court picture chosen by
 * value, and last the rank and suit in two opposite corners. Coordinates run from the card's
 * top-left corner with y downwards, on an area of 102 by 146. Colours and optional decorations
 * come from the style, while pips and court figures are drawn by PipShapes and TCourtFigure. The
 * steps share one cairo context and leave its colour and line width changed, so each sets its own
 * colours, and Paint restores the caller's state at the end.
 */
#include "CardPainter.h"

#include "CourtFigure.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Pip positions in a grid of columns -1, 0, 1 and rows -1 (top) .. 1 (bottom), for 2 to 10.
struct PipPlace {
    double column;
    double row;
};

// Indexed directly by card value, so the entries for 0 and 1 are empty fillers; the ace is painted
// separately. In the ten, the single pips at -2/3 and 2/3 lie halfway between the outer rows and
// the rows at -1/3 and 1/3.
const std::array<std::vector<PipPlace>, 11> PipLayouts = {{
    {},
    {},
    {{0, -1}, {0, 1}},
    {{0, -1}, {0, 0}, {0, 1}},
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {-1, -1.0 / 3}, {1, -1.0 / 3}, {0, 0}, {-1, 1.0 / 3}, {1, 1.0 / 3}, {-1, 1}, {1, 1}},
    {{-1, -1}, {1, -1}, {0, -2.0 / 3}, {-1, -1.0 / 3}, {1, -1.0 / 3}, {-1, 1.0 / 3}, {1, 1.0 / 3}, {0, 2.0 / 3},
        {-1, 1}, {1, 1}},
}};

// Indexed by card value; the first entry is a filler so that the ace is at 1.
const std::array<const char*, 14> RankText = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

constexpr double CentreX = CardWidth / 2.0;
constexpr double CentreY = CardHeight / 2.0;
// Distances from the card centre to the outer columns and rows: the columns fall at x 32, 51 and
// 70, the outer rows at y 30 and 116.
constexpr double PipColumnStep = 19;
constexpr double PipRowStep = 43;
constexpr double PipSize = 19;

} // namespace

// The style is held by reference, so it must outlive the painter as the font face does.
TCardPainter::TCardPainter(const TCardStyle& style, cairo_font_face_t* fontFace) : style(style), fontFace(fontFace) {}

void TCardPainter::Paint(cairo_t* cairo, PipShapes::Suit suit, int value) const
{
    cairo_save(cairo);
    PaintPaper(cairo);
    if (value == 1) {
        PaintAce(cairo, suit);
    } else if (value >= 11) {
        PaintCourt(cairo, suit, value);
    } else {
        PaintPips(cairo, suit, value);
    }
    PaintIndex(cairo, suit, value);
    cairo_restore(cairo);
}

// Builds the path without painting it. The arcs run clockwise from the top right, and cairo joins
// each to the next with a straight side. The new sub-path stops it from drawing a line from an
// earlier current point.
void TCardPainter::RoundedRectangle(cairo_t* cairo, double x, double y, double w, double h, double radius) const
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cairo, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cairo, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cairo, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(cairo);
}

void TCardPainter::SetInk(cairo_t* cairo, PipShapes::Suit suit) const
{
    const TRgb& ink = style.ink[static_cast<int>(suit)];
    cairo_set_source_rgb(cairo, ink.r, ink.g, ink.b);
}

void TCardPainter::PaintPaper(cairo_t* cairo) const
{
    // The half unit inset centres the outline, 1 wide, on 0.5, so at scale 1 it fills whole pixels
    // along the straight edges instead of blurring over two.
    RoundedRectangle(cairo, 0.5, 0.5, CardWidth - 1, CardHeight - 1, style.cornerRadius);
    // A faint vertical sheen keeps the paper from looking flat.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, CardHeight);
    cairo_pattern_add_color_stop_rgb(sheen, 0, style.paper.r, style.paper.g, style.paper.b);
    // Blue is lowered more than red, so the paper turns slightly warmer as well as darker towards
    // the bottom.
    cairo_pattern_add_color_stop_rgb(sheen, 1, style.paper.r * 0.965, style.paper.g * 0.955, style.paper.b * 0.94);
    cairo_set_source(cairo, sheen);
    cairo_fill_preserve(cairo);
    // The context holds its own reference to the pattern, so this gives up just the one from the
    // create call.
    cairo_pattern_destroy(sheen);
    cairo_set_source_rgb(cairo, style.edge.r, style.edge.g, style.edge.b);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    if (style.drawInnerFrame) {
        // The frame lies 3 further in than the outline, so its radius is 3 smaller, 4 instead of
        // 7, which keeps the two corner curves parallel.
        RoundedRectangle(cairo, 3.5, 3.5, CardWidth - 7, CardHeight - 7, style.cornerRadius - 3);
        cairo_set_source_rgba(cairo, style.innerFrame.r, style.innerFrame.g, style.innerFrame.b, 0.7);
        cairo_set_line_width(cairo, 1);
        cairo_stroke(cairo);
    }
}

void TCardPainter::PaintIndex(cairo_t* cairo, PipShapes::Suit suit, int value) const
{
    cairo_set_font_face(cairo, fontFace);
    cairo_set_font_size(cairo, style.indexSize);
    cairo_text_extents_t extents;
    const char* text = RankText[value];
    cairo_text_extents(cairo, text, &extents);
    const double columnCentre = 12.5;
    const double top = style.drawInnerFrame ? 7 : 5;
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cairo);
        // The second index uses the same coordinates after a half turn about the card centre: the
        // point 12.5, 5 lands at 89.5, 141.
        if (corner == 1) {
            cairo_translate(cairo, CardWidth, CardHeight);
            cairo_rotate(cairo, M_PI);
        }
        SetInk(cairo, suit);
        // "10" is set a little narrower so that it fits the same column as the single glyphs.
        const double squeeze = extents.width > 15 ? 15 / extents.width : 1.0;
        // This inner state confines the squeeze to the text; the pip below it keeps its
        // proportions.
        cairo_save(cairo);
        // y_bearing runs from the baseline to the top of the ink and is negative here, so
        // subtracting it moves the baseline down until the ink starts at top.
        cairo_translate(cairo, columnCentre, top - extents.y_bearing);
        cairo_scale(cairo, squeeze, 1);
        // Centres the ink, not the advance width. With x_bearing 1 and width 13 the text starts at
        // -7.5 and its ink covers -6.5 to 6.5.
        cairo_move_to(cairo, -extents.x_bearing - extents.width / 2, 0);
        cairo_show_text(cairo, text);
        cairo_restore(cairo);
        PipShapes::Fill(cairo, suit, columnCentre, top + extents.height + 9, 11, false);
        cairo_restore(cairo);
    }
}

void TCardPainter::PaintPips(cairo_t* cairo, PipShapes::Suit suit, int value) const
{
    SetInk(cairo, suit);
    for (const PipPlace& place : PipLayouts[value]) {
        // The last argument is true for pips below the middle row; the small margin keeps row 0
        // out of that group.
        PipShapes::Fill(cairo, suit, CentreX + place.column * PipColumnStep, CentreY + place.row * PipRowStep, PipSize,
            place.row > 0.01);
    }
}

void TCardPainter::PaintAce(cairo_t* cairo, PipShapes::Suit suit) const
{
    if (style.acePlate) {
        // Set 2: the pip lies on a round enamel plate (the suit's jacket colour) with a copper rim.
        const TRgb& back = style.jacket[static_cast<int>(suit)];
        cairo_arc(cairo, CentreX, CentreY, 30, 0, 2 * M_PI);
        cairo_set_source_rgb(cairo, back.r, back.g, back.b);
        cairo_fill_preserve(cairo);
        cairo_set_source_rgb(cairo, style.innerFrame.r, style.innerFrame.g, style.innerFrame.b);
        cairo_set_line_width(cairo, 2);
        cairo_stroke(cairo);
        SetInk(cairo, suit);
        PipShapes::Fill(cairo, suit, CentreX, CentreY, 36, false);
        return;
    }
    // Set 1: a large pip with a thin ring of the same ink.
    SetInk(cairo, suit);
    PipShapes::Fill(cairo, suit, CentreX, CentreY, 44, false);
    cairo_arc(cairo, CentreX, CentreY, 33, 0, 2 * M_PI);
    cairo_set_line_width(cairo, 0.8);
    cairo_stroke(cairo);
}

void TCardPainter::PaintCourt(cairo_t* cairo, PipShapes::Suit suit, int value) const
{
    const double left = 23;
    const double top = 9;
    const double width = CardWidth - 2 * left;
    const double height = CardHeight - 2 * top;
    const TRgb& back = style.courtBack[static_cast<int>(suit)];
    RoundedRectangle(cairo, left + 0.5, top + 0.5, width - 1, height - 1, 4);
    cairo_set_source_rgb(cairo, back.r, back.g, back.b);
    cairo_fill_preserve(cairo);
    cairo_save(cairo);
    // Bands and figures are cut off at the rounded panel from here on. A clip can only shrink, so
    // the surrounding save and restore are what remove it.
    cairo_clip(cairo);
    if (style.ginghamCourts) {
        // Gingham: translucent bands of the suit ink, crossing into darker squares.
        const TRgb& ink = style.ink[static_cast<int>(suit)];
        cairo_set_source_rgba(cairo, ink.r, ink.g, ink.b, 0.12);
        // The panel is 56 wide, so seven stripes of 4 with gaps of 4 fit, the last from 71 to 75.
        for (double band = left; band < left + width; band += 8) {
            cairo_rectangle(cairo, band, top, 4, height);
        }
        cairo_fill(cairo);
        // Filling this direction separately makes the crossings darker: two coats of 0.12 cover 1
        // - 0.88 * 0.88, about 0.23.
        cairo_set_source_rgba(cairo, ink.r, ink.g, ink.b, 0.12);
        for (double band = top; band < top + height; band += 8) {
            cairo_rectangle(cairo, left, band, width, 4);
        }
        cairo_fill(cairo);
    }
    const TCourtFigure figure(style, suit);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cairo);
        cairo_translate(cairo, CentreX, CentreY);
        if (half == 1) {
            cairo_rotate(cairo, M_PI);
        }
        // The cast relies on the Rank values being the card values 11 to 13.
        figure.DrawHalf(cairo, static_cast<TCourtFigure::Rank>(value), width / 2, height / 2);
        cairo_restore(cairo);
    }
    // Ends the clip before the frame is stroked; otherwise the outer half of its line would be cut
    // away. The clip also consumed the panel path, so it is built again below.
    cairo_restore(cairo);
    // Frame and the dividing line between the two halves.
    RoundedRectangle(cairo, left + 0.5, top + 0.5, width - 1, height - 1, 4);
    SetInk(cairo, suit);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_move_to(cairo, left + 3, CentreY);
    cairo_line_to(cairo, left + width - 3, CentreY);
    cairo_set_line_width(cairo, 0.8);
    cairo_stroke(cairo);
}
