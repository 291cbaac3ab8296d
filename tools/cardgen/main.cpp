// cardgen: draws one set of the 52 card faces as a frame sheet of 13 columns (ace .. king) and 4 rows
// (clubs, diamonds, hearts, spades), each frame 102 x 146, so frame number = suit x 13 + value - 1.
//   cardgen --set 1|2 --bold-font <otf> --semibold-font <otf> --out <sheet.png>
#include "CardPainter.h"
#include "CardStyle.h"

#include "ImageFiles.h"
#include "Pixmap.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <stdexcept>
#include <string>

// Reads the options, loads the font of the chosen style, paints the 52 cards onto one surface and
// writes it. Each failure raised on the way ends in the handler at the bottom, which prints one
// line to stderr and returns 1.
int main(int argc, char** argv)
{
    try {
        int set = 0;
        std::string boldFont;
        std::string semiBoldFont;
        std::string output;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // Options come in name and value pairs, so a name in last place is an error even
            // before it is known whether the option exists.
            if (i + 1 >= argc) {
                throw std::runtime_error(argument + " needs a value");
            }
            const std::string value = argv[++i];
            if (argument == "--set") {
                // Text that is not a number makes stoi throw, which the handler below reports like
                // the other errors.
                set = std::stoi(value);
            } else if (argument == "--bold-font") {
                boldFont = value;
            } else if (argument == "--semibold-font") {
                semiBoldFont = value;
            } else if (argument == "--out") {
                output = value;
            } else {
                throw std::runtime_error("unknown option " + argument);
            }
        }
        if (output.empty() || boldFont.empty() || semiBoldFont.empty()) {
            throw std::runtime_error("usage: cardgen --set 1|2 --bold-font F --semibold-font F --out sheet.png");
        }
        const TCardStyle style = TCardStyle::ForSet(set, boldFont, semiBoldFont);

        FT_Library library;
        if (FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("cannot start FreeType");
        }
        FT_Face face;
        if (FT_New_Face(library, style.fontFile.c_str(), 0, &face) != 0) {
            throw std::runtime_error("cannot load the font " + style.fontFile);
        }
        // The cairo face only refers to the FreeType face and does not free it, so the FT_Face
        // must outlive it.
        cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 13 * CardWidth, 4 * CardHeight);
        cairo_t* cairo = cairo_create(surface);
        cairo_font_options_t* fontOptions = cairo_font_options_create();
        // With hinting off, glyph outlines and advances are not snapped to the pixel grid and keep
        // their designed proportions.
        cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cairo, fontOptions);
        const TCardPainter painter(style, fontFace);
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 1; value <= 13; ++value) {
                cairo_save(cairo);
                // Values count from 1 and columns from 0. The queen of hearts (suit 2, value 12)
                // lands at x = 11 x 102 = 1122 and y = 2 x 146 = 292, which is frame 2 x 13 + 12 -
                // 1 = 37.
                cairo_translate(cairo, (value - 1) * CardWidth, suit * CardHeight);
                // The cast relies on the numbers of PipShapes::Suit being the row numbers of the
                // sheet.
                painter.Paint(cairo, static_cast<PipShapes::Suit>(suit), value);
                cairo_restore(cairo);
            }
        }
        // A cairo context keeps its first error and ignores later drawing, so one check after the
        // loop covers all cards. It has to be read before the context is destroyed.
        const cairo_status_t status = cairo_status(cairo);
        cairo_destroy(cairo);
        cairo_font_options_destroy(fontOptions);
        if (status != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
        }
        // FromCairo copies the pixels, so the surface can be released before the file is written.
        const TPixmap sheet = TPixmap::FromCairo(surface);
        cairo_surface_destroy(surface);
        cairo_font_face_destroy(fontFace);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        ImageFiles::Write(output, sheet);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cardgen: %s\n", error.what());
        return 1;
    }
}
