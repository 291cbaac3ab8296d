/*
 * Builds one flag in layers: shadow, rounded field, band, top shine, silhouette, abbreviation and
 * last the dark rim. Each layer covers part of the ones before it, so their order decides what
 * stays visible. Paint moves the origin to the field's corner and keeps it there while it calls
 * the two private painters, so their fixed positions count from that corner and not from the
 * canvas. The index alone chooses the colours and the band shape.
 */
#include "FlagPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TFieldColours
{
    unsigned field;
    unsigned band;
};

// Deep teal, tomato, basil, blueberry, copper and walnut fields, each with a band of a lighter kitchen colour.
constexpr std::array<TFieldColours, 6> Fields = {{{0x286969, 0xE0A526},
                                                  {0xC8372D, 0xFFF6E5},
                                                  {0x3F8A4B, 0xF7E3A1},
                                                  {0x2E4A7D, 0xC8372D},
                                                  {0xC56A2B, 0x2B2A33},
                                                  {0x8B5A2B, 0xBFE3C9}}};

constexpr double Inset = 3;
constexpr double Radius = 7;

// Takes 0xRRGGBB and scales each byte to 0..1, so 0xE0A526 becomes about 0.88, 0.65, 0.15.
void SetHex(cairo_t* cairo, unsigned value, double alpha = 1)
{
    cairo_set_source_rgba(cairo, ((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0,
                          (value & 0xff) / 255.0, alpha);
}

// Adds to the path only; the caller fills, clips or strokes it. The quarter arcs run clockwise
// from the top right, and cairo joins each to the next with a straight line, which forms the
// sides.
void AddRoundedRectangle(cairo_t* cairo, double x, double y, double width, double height, double radius)
{
    // Text drawing leaves a current point behind; without a new sub-path the first arc would be
    // joined to it by a stray line.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cairo, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cairo, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cairo, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

// Three band shapes so flags of one colour still differ: a low stripe, a rising diagonal, two thin stripes.
void AddBand(cairo_t* cairo, int shape, double width, double height)
{
    // The shapes run to the full width with square corners and rely on the caller's clip to keep
    // them inside the rounded field.
    switch (shape) {
    case 0:
        cairo_rectangle(cairo, 0, height * 0.74, width, height * 0.1);
        break;
    case 1:
        cairo_move_to(cairo, 0, height);
        cairo_line_to(cairo, width * 0.2, height);
        cairo_line_to(cairo, width, height * 0.12);
        cairo_line_to(cairo, width, 0);
        cairo_line_to(cairo, width * 0.86, 0);
        cairo_line_to(cairo, 0, height * 0.86);
        cairo_close_path(cairo);
        break;
    default:
        cairo_rectangle(cairo, 0, height * 0.1, width, height * 0.08);
        cairo_rectangle(cairo, 0, height * 0.78, width, height * 0.08);
        break;
    }
}

} // namespace

void TFlagPainter::Paint(cairo_t* cairo, const TStateOutline& state, int index) const
{
    // Index 8 gives 8 % 6 = 2, the third pair.
    const TFieldColours colours = Fields[static_cast<size_t>(index) % Fields.size()];
    const double width = Width - 2 * Inset;
    // The extra 3 pixels make room for the shadow, which is the same shape moved down by 3.
    const double height = Height - 2 * Inset - 3;
    cairo_save(cairo);
    cairo_translate(cairo, Inset, Inset);
    AddRoundedRectangle(cairo, 0, 3, width, height, Radius);
    SetHex(cairo, 0x2B1A0E, 0.35);
    cairo_fill(cairo);
    AddRoundedRectangle(cairo, 0, 0, width, height, Radius);
    SetHex(cairo, colours.field);
    // Keeps the path so that the clip below can use the same outline.
    cairo_fill_preserve(cairo);
    // The matching restore lifts the clip; otherwise the outer half of the rim would be cut off.
    cairo_save(cairo);
    cairo_clip(cairo);
    // The shape changes after each full round of colours: index 8 gives 8 / 6 = 1, the diagonal.
    // Looks repeat from index 18 on.
    AddBand(cairo, (index / static_cast<int>(Fields.size())) % 3, width, height);
    SetHex(cairo, colours.band, 0.9);
    cairo_fill(cairo);
    // One soft top shine.
    cairo_rectangle(cairo, 0, 0, width, height * 0.45);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, 0, height * 0.45);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_source(cairo, shine);
    cairo_fill(cairo);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(shine);
    cairo_restore(cairo);
    PaintSilhouette(cairo, state);
    PaintAbbreviation(cairo, state);
    AddRoundedRectangle(cairo, 0, 0, width, height, Radius);
    cairo_set_line_width(cairo, 2.5);
    SetHex(cairo, 0x2B2A33);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void TFlagPainter::PaintSilhouette(cairo_t* cairo, const TStateOutline& state) const
{
    // The bounds start inside out, so the first point replaces all four. They span all rings,
    // which keeps separate pieces in their relative places.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const TRing& ring : state.rings) {
        for (const TMapPoint& point : ring) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    }
    // The left 58% of the field, less a margin.
    const double boxX = 7, boxY = 8, boxWidth = 56, boxHeight = 56;
    // The smaller ratio fits both directions without distortion: an outline of 200 by 100 gives
    // min(0.28, 0.56) = 0.28, so it is drawn 56 by 28 with 14 pixels free above and below.
    const double scale = std::min(boxWidth / (right - left), boxHeight / (bottom - top));
    cairo_save(cairo);
    cairo_translate(cairo, boxX + (boxWidth - (right - left) * scale) / 2, boxY + (boxHeight - (bottom - top) * scale) / 2);
    cairo_scale(cairo, scale, scale);
    // Cairo applies the latest transform first: a point is moved to the origin, then scaled, then
    // placed in the box.
    cairo_translate(cairo, -left, -top);
    for (const TRing& ring : state.rings) {
        cairo_move_to(cairo, ring.front().x, ring.front().y);
        for (const TMapPoint& point : ring) {
            cairo_line_to(cairo, point.x, point.y);
        }
        cairo_close_path(cairo);
    }
    // The path survives the restore while the scale does not, so the line width below is in flag
    // pixels whatever the size of the state.
    cairo_restore(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    SetHex(cairo, 0xFFF9EE);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 2);
    SetHex(cairo, 0x2B2A33, 0.9);
    cairo_stroke(cairo);
}

void TFlagPainter::PaintAbbreviation(cairo_t* cairo, const TStateOutline& state) const
{
    cairo_set_font_face(cairo, font);
    cairo_set_font_size(cairo, 30);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, state.abbreviation.c_str(), &extents);
    const double centreX = 88;
    const double centreY = 36;
    // The bearings are the offset from the pen position to the ink, so the ink itself is centred.
    // With a width of 40 and a bearing of 2, x is 88 - 20 - 2 = 66 and the ink spans 68 to 108.
    const double x = centreX - extents.width / 2 - extents.x_bearing;
    const double y = centreY - extents.height / 2 - extents.y_bearing;
    cairo_move_to(cairo, x + 1.5, y + 2);
    SetHex(cairo, 0x2B1A0E, 0.45);
    cairo_show_text(cairo, state.abbreviation.c_str());
    // Showing the shadow text moved the current point to its end, so the position is set again.
    cairo_move_to(cairo, x, y);
    SetHex(cairo, 0xFFF9EE);
    cairo_show_text(cairo, state.abbreviation.c_str());
}
