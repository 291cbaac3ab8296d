#include "MapPainter.h"

#include <array>
#include <cmath>

namespace {

struct TColour
{
    double r, g, b;
};

constexpr TColour Hex(unsigned value)
{
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// Enamel tints of the art direction, a little lighter so the markers stand out; a sixth for the capital district.
constexpr std::array<TColour, 6> Tints = {Hex(0xCDE8D3), Hex(0xF8E7B0), Hex(0xF6C6C0), Hex(0xF9D6B6),
                                          Hex(0xD9E3C1), Hex(0xE6D4E8)};
constexpr TColour Sea = Hex(0xB9D3E1);
constexpr TColour SeaLine = Hex(0x8FB3C9);
constexpr TColour Border = Hex(0x8B5A2B);
constexpr TColour Coast = Hex(0x6E3512);
constexpr TColour Copper = Hex(0xC56A2B);
constexpr TColour CopperDark = Hex(0x6E3512);
constexpr TColour Cream = Hex(0xFFF9EE);
constexpr TColour Teal = Hex(0x286969);
constexpr TColour Tomato = Hex(0xC8372D);

// The compass rose sits in the Pacific, below California, inside the part of the map that scrolls into view.
constexpr double CompassX = 250;
constexpr double CompassY = 1540;
constexpr double CompassRadius = 120;

void SetColour(cairo_t* cairo, TColour colour, double alpha = 1)
{
    cairo_set_source_rgba(cairo, colour.r, colour.g, colour.b, alpha);
}

void AddRing(cairo_t* cairo, const TRing& ring, bool close)
{
    cairo_move_to(cairo, ring.front().x, ring.front().y);
    for (size_t i = 1; i < ring.size(); ++i) {
        cairo_line_to(cairo, ring[i].x, ring[i].y);
    }
    if (close) {
        cairo_close_path(cairo);
    }
}

} // namespace

void TMapPainter::Paint(cairo_t* cairo) const
{
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    PaintSea(cairo);
    PaintLand(cairo);
    PaintCompass(cairo, CompassX, CompassY, CompassRadius);
}

void TMapPainter::AddStateRings(cairo_t* cairo, const TStateOutline& state) const
{
    for (const TRing& ring : state.rings) {
        AddRing(cairo, ring, true);
    }
}

void TMapPainter::AddCoast(cairo_t* cairo) const
{
    for (const TRing& piece : outlines.coast) {
        AddRing(cairo, piece, false);
    }
}

void TMapPainter::PaintSea(cairo_t* cairo) const
{
    SetColour(cairo, Sea);
    cairo_paint(cairo);
    // Engraved ripple lines: each wide stroke in the line colour is covered by a slightly narrower one in the sea
    // colour, which leaves a thin line at half the width from the coast. The widest first.
    for (double width : {78.0, 54.0, 34.0, 18.0}) {
        AddCoast(cairo);
        cairo_set_line_width(cairo, width);
        SetColour(cairo, SeaLine, 0.55 + (78 - width) / 150);
        cairo_stroke(cairo);
        AddCoast(cairo);
        cairo_set_line_width(cairo, width - 2.5);
        SetColour(cairo, Sea);
        cairo_stroke(cairo);
    }
}

void TMapPainter::PaintLand(cairo_t* cairo) const
{
    // A solid drop shadow straight down under the whole land.
    cairo_save(cairo);
    cairo_translate(cairo, 0, 6);
    for (const TStateOutline& state : outlines.states) {
        AddStateRings(cairo, state);
    }
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    SetColour(cairo, Hex(0x2B1A0E), 0.3);
    cairo_fill(cairo);
    cairo_restore(cairo);

    for (const TStateOutline& state : outlines.states) {
        AddStateRings(cairo, state);
        SetColour(cairo, Tints[static_cast<size_t>(state.tint) % Tints.size()]);
        cairo_fill_preserve(cairo);
        // A soft light band just inside every border, so each state reads as a raised enamel plate.
        cairo_save(cairo);
        cairo_clip_preserve(cairo);
        cairo_set_line_width(cairo, 14);
        cairo_set_source_rgba(cairo, 1, 1, 1, 0.35);
        cairo_stroke(cairo);
        cairo_restore(cairo);
        cairo_new_path(cairo);
    }
    for (const TStateOutline& state : outlines.states) {
        AddStateRings(cairo, state);
    }
    cairo_set_line_width(cairo, 2.5);
    SetColour(cairo, Border, 0.8);
    cairo_stroke(cairo);
    AddCoast(cairo);
    cairo_set_line_width(cairo, 3.5);
    SetColour(cairo, Coast);
    cairo_stroke(cairo);
}

void TMapPainter::PaintCompass(cairo_t* cairo, double x, double y, double radius) const
{
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    // Copper ring on cream paper.
    cairo_arc(cairo, 0, 5, radius * 0.62, 0, 2 * M_PI);
    SetColour(cairo, Hex(0x2B1A0E), 0.3);
    cairo_fill(cairo);
    cairo_arc(cairo, 0, 0, radius * 0.62, 0, 2 * M_PI);
    SetColour(cairo, Cream);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 5);
    SetColour(cairo, Copper);
    cairo_stroke(cairo);
    cairo_arc(cairo, 0, 0, radius * 0.52, 0, 2 * M_PI);
    cairo_set_line_width(cairo, 1.5);
    SetColour(cairo, CopperDark, 0.7);
    cairo_stroke(cairo);
    // Eight points: the four long ones in teal halves (light and dark side), the diagonals shorter in copper.
    for (int point = 0; point < 8; ++point) {
        const bool main = point % 2 == 0;
        const double length = main ? radius : radius * 0.58;
        const double half = main ? radius * 0.16 : radius * 0.11;
        const TColour colour = main ? Teal : Copper;
        cairo_save(cairo);
        cairo_rotate(cairo, point * M_PI / 4);
        for (int side : {-1, 1}) {
            cairo_move_to(cairo, 0, 0);
            cairo_line_to(cairo, 0, -length);
            cairo_line_to(cairo, side * half, -half);
            cairo_close_path(cairo);
            SetColour(cairo, side < 0 ? colour : Hex(0x1C4A4A), side < 0 ? 1.0 : 0.85);
            if (!main && side > 0) {
                SetColour(cairo, CopperDark);
            }
            if (point == 0) {
                SetColour(cairo, side < 0 ? Tomato : Hex(0x9E2A22));
            }
            cairo_fill_preserve(cairo);
            cairo_set_line_width(cairo, 1.5);
            SetColour(cairo, Hex(0x2B2A33), 0.8);
            cairo_stroke(cairo);
        }
        cairo_restore(cairo);
    }
    cairo_arc(cairo, 0, 0, radius * 0.07, 0, 2 * M_PI);
    SetColour(cairo, Hex(0xE0A526));
    cairo_fill_preserve(cairo);
    SetColour(cairo, CopperDark);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    // The letters just outside the points.
    cairo_set_font_face(cairo, font);
    cairo_set_font_size(cairo, radius * 0.28);
    const std::array<const char*, 4> letters = {"N", "E", "S", "W"};
    for (int index = 0; index < 4; ++index) {
        cairo_text_extents_t extents;
        cairo_text_extents(cairo, letters[index], &extents);
        const double angle = index * M_PI / 2;
        const double distance = radius * 1.2;
        const double cx = std::sin(angle) * distance;
        const double cy = -std::cos(angle) * distance;
        cairo_move_to(cairo, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
        SetColour(cairo, index == 0 ? Tomato : CopperDark);
        cairo_show_text(cairo, letters[index]);
    }
    cairo_restore(cairo);
}
