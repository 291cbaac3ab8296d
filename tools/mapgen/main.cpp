// mapgen: draws the campaign map and the state flags from the projected state outlines.
//   mapgen map --outlines <outlines.txt> --font <otf> --out <map.jpg>
//   mapgen flags --outlines <outlines.txt> --font <otf> --out-dir <folder> <state file name>...
// Flags are written as <folder>/<name>_flag.png; the order of the names (the campaign order) picks their colours.
#include "FlagPainter.h"
#include "MapPainter.h"
#include "OutlineFile.h"
#include "PaperTexture.h"

#include "ImageFiles.h"
#include "Pixmap.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int MapJpegQuality = 92;
constexpr std::uint32_t PaperSeed = 1849;

// `output` is a file for the map command and a folder for flags; only flags uses `states`.
struct TOptions
{
    std::string command;
    std::string outlines;
    std::string font;
    std::string output;
    std::vector<std::string> states;
};

// Every argument after the command is either an option followed by its value or a state name, so
// names may stand before, between or after the options. A repeated option keeps its last value.
TOptions ReadOptions(int argc, char** argv)
{
    TOptions options;
    if (argc < 2) {
        throw std::runtime_error("usage: mapgen map|flags --outlines F --font F (--out F | --out-dir D names...)");
    }
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (argument.rfind("--", 0) != 0) {
            options.states.push_back(argument);
            continue;
        }
        if (i + 1 >= argc) {
            throw std::runtime_error(argument + " needs a value");
        }
        // Stepping past the value keeps the loop from taking it for a state name.
        const std::string value = argv[++i];
        if (argument == "--outlines") {
            options.outlines = value;
        } else if (argument == "--font") {
            options.font = value;
        } else if (argument == "--out" || argument == "--out-dir") {
            options.output = value;
        } else {
            throw std::runtime_error("unknown option " + argument);
        }
    }
    // An empty value counts as missing. The command itself is not checked here but in main, once
    // the outlines and the font are loaded.
    if (options.outlines.empty() || options.font.empty() || options.output.empty()) {
        throw std::runtime_error("--outlines, --font and --out (or --out-dir) are needed");
    }
    return options;
}

// Draws a picture of the given size with `paint` and returns it; throws when cairo reports a failure.
TPixmap Draw(int width, int height, cairo_font_face_t* font, const std::function<void(cairo_t*, cairo_surface_t*)>& paint)
{
    // Cairo's create functions return an object in an error state rather than null, so a failure
    // here shows up in the status check after painting.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_font_options_t* fontOptions = cairo_font_options_create();
    // Without hinting, glyph shapes and measurements are not rounded to whole pixels, which keeps
    // text centred by its extents in place.
    cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cairo, fontOptions);
    cairo_set_font_face(cairo, font);
    paint(cairo, surface);
    // A cairo context keeps its first error and ignores later drawing, so one check covers
    // everything `paint` did. It must be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cairo);
    cairo_destroy(cairo);
    cairo_font_options_destroy(fontOptions);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
    }
    TPixmap picture = TPixmap::FromCairo(surface);
    cairo_surface_destroy(surface);
    return picture;
}

void WriteMap(const TOutlines& outlines, cairo_font_face_t* font, const std::string& output)
{
    const TMapPainter painter(outlines, font);
    const TPixmap map = Draw(TMapPainter::Size, TMapPainter::Size, font, [&](cairo_t* cairo, cairo_surface_t* surface) {
        painter.Paint(cairo);
        // The grain changes pixels that are already there, so it has to follow the painting. The
        // vignette is drawn over it and is not grained itself.
        PaperTexture::Apply(surface, PaperSeed, 0.05);
        PaperTexture::Vignette(cairo, TMapPainter::Size, TMapPainter::Size);
    });
    ImageFiles::Write(output, map, MapJpegQuality);
}

// Handles the names one after another, so an unknown name ends the run with the flags before it
// already written.
void WriteFlags(const TOutlines& outlines, cairo_font_face_t* font, const TOptions& options)
{
    const TFlagPainter painter(font);
    for (size_t index = 0; index < options.states.size(); ++index) {
        const TStateOutline* state = outlines.Find(options.states[index]);
        if (state == nullptr) {
            throw std::runtime_error("no outline for the state " + options.states[index]);
        }
        // Draw calls the lambda before it returns, so capturing the loop's variables by reference
        // is enough.
        const TPixmap flag = Draw(TFlagPainter::Width, TFlagPainter::Height, font, [&](cairo_t* cairo, cairo_surface_t*) {
            // The position among the names given, from 0, chooses the look: the seventh name has
            // index 6 and so the first colours again, with the diagonal band.
            painter.Paint(cairo, *state, static_cast<int>(index));
        });
        ImageFiles::Write(options.output + "/" + state->fileName + "_flag.png", flag);
    }
}

} // namespace

// Failures in the steps below arrive as exceptions and end as one message on stderr and exit code
// 1. The outlines are read before FreeType starts, so a bad outline file is reported ahead of a
// bad font.
int main(int argc, char** argv)
{
    try {
        const TOptions options = ReadOptions(argc, argv);
        const TOutlines outlines = OutlineFile::Read(options.outlines);
        FT_Library library;
        if (FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("cannot start FreeType");
        }
        FT_Face face;
        // Index 0 selects the first face in the font file.
        if (FT_New_Face(library, options.font.c_str(), 0, &face) != 0) {
            throw std::runtime_error("cannot load the font " + options.font);
        }
        // The cairo face works on this FreeType face and not on a copy, so `face` has to stay open
        // until all drawing is done.
        cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
        if (options.command == "map") {
            WriteMap(outlines, font, options.output);
        } else if (options.command == "flags") {
            WriteFlags(outlines, font, options);
        } else {
            throw std::runtime_error("unknown command " + options.command);
        }
        // Released in reverse order of creation, since the cairo face uses the FreeType face and
        // that in turn belongs to the library.
        cairo_font_face_destroy(font);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mapgen: %s\n", error.what());
        return 1;
    }
}
