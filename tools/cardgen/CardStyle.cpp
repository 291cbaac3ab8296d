/*
 * Builds the style for one of two card sets: shared colours first, then the values of the chosen
 * set, with an exception for any other number. Fields that a branch leaves alone keep the defaults
 * of the struct, which is how set 1 goes without inner frame, ace plate and gingham.
 */
#include "CardStyle.h"

#include <stdexcept>

namespace {

// Splits a 0xRRGGBB value into parts from 0 to 1, as cairo takes them: 0xC8372D is 200, 55 and 45,
// giving about 0.78, 0.22 and 0.18.
TRgb Hex(unsigned value)
{
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

} // namespace

TCardStyle TCardStyle::ForSet(int set, const std::string& boldFont, const std::string& semiBoldFont)
{
    // Hex values are the palette of content/STYLE.md.
    TCardStyle style;
    style.skin = Hex(0xF2C9A0);
    style.hair = Hex(0x6B4226);
    style.gold = Hex(0xE0A526);
    if (set == 1) {
        style.paper = Hex(0xFFF9EE);
        style.edge = Hex(0xB9A58A);
        style.ink = {Hex(0x2B2A33), Hex(0xC8372D), Hex(0xC8372D), Hex(0x2B2A33)};
        style.courtBack = {Hex(0xE9ECEF), Hex(0xFBE3DA), Hex(0xFBE3DA), Hex(0xE9ECEF)};
        style.jacket = {Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF)};
        style.indexSize = 21;
        style.fontFile = boldFont;
        return style;
    }
    if (set == 2) {
        style.paper = Hex(0xFDFBF6);
        style.edge = Hex(0xA8896B);
        style.innerFrame = Hex(0xC98A5A);
        style.drawInnerFrame = true;
        style.ink = {Hex(0x3F8A4B), Hex(0xC56A2B), Hex(0xC8372D), Hex(0x2E4A7D)};
        style.courtBack = {Hex(0xFFF9EE), Hex(0xFFF9EE), Hex(0xFFF9EE), Hex(0xFFF9EE)};
        style.jacket = {Hex(0xBFE3C9), Hex(0xF9CFA8), Hex(0xF5B8B1), Hex(0xBCD0EE)};
        style.ginghamCourts = true;
        style.indexSize = 22;
        style.acePlate = true;
        style.fontFile = semiBoldFont;
        return style;
    }
    throw std::runtime_error("there are card sets 1 and 2, not " + std::to_string(set));
}
