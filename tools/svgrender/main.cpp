// svgrender: turns one SVG source into a PNG (alpha kept) or a JPEG (fixed quality).
//   svgrender <in.svg> <out.png|out.jpg> [--size WxH] [--quality N] [--set NAME=VALUE]...
// Without --size the drawing's own width and height are used.
#include "SvgTemplate.h"

#include "ImageFiles.h"
#include "Pixmap.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// A width or height of 0 means --size was not given, and Render then takes that side from the
// drawing. Where an option is repeated, the last value stands.
struct Options {
    std::string input;
    std::string output;
    int width = 0;
    int height = 0;
    int quality = 90;
    std::map<std::string, std::string> values;
};

// Options may stand before, between or after the paths. The first argument that matches no option
// becomes the input, the second the output, and a third is refused.
Options ParseArguments(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Moves i onto the value it returns, so the loop does not read that value again as an
        // argument of its own.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::runtime_error(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "--size") {
            const std::string size = next();
            if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0
                || options.height <= 0) {
                throw std::runtime_error("--size must be WIDTHxHEIGHT, got " + size);
            }
        } else if (argument == "--quality") {
            options.quality = std::stoi(next());
        } else if (argument == "--set") {
            const std::string pair = next();
            // Only the first '=' splits the pair, so title=a=b sets title to a=b, and title= sets
            // it to an empty value. An empty name is refused.
            const size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                throw std::runtime_error("--set must be NAME=VALUE, got " + pair);
            }
            options.values[pair.substr(0, equals)] = pair.substr(equals + 1);
        } else if (options.input.empty()) {
            options.input = argument;
        } else if (options.output.empty()) {
            options.output = argument;
        } else {
            throw std::runtime_error("unexpected argument " + argument);
        }
    }
    // The input is filled before the output, so an empty output covers one missing path as well as
    // two.
    if (options.output.empty()) {
        throw std::runtime_error("usage: svgrender <in.svg> <out.png|out.jpg> [--size WxH] [--quality N] [--set NAME=VALUE]...");
    }
    return options;
}

std::string ReadText(const std::string& path)
{
    // Binary mode passes the bytes on without line-end translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The librsvg and cairo objects are released by hand, so each failure branch frees what exists at
// that point before it throws.
TPixmap Render(const std::string& svg, const Options& options)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        // The text is copied first because g_error_free releases the message along with the error.
        const std::string message = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        throw std::runtime_error("not a valid SVG: " + message);
    }
    double naturalWidth = 0;
    double naturalHeight = 0;
    // This runs with --size too, so a drawing without a pixel size is refused either way.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &naturalWidth, &naturalHeight)) {
        g_object_unref(handle);
        throw std::runtime_error("the SVG needs width and height in pixels");
    }
    // A natural width of 48.6 becomes 49 pixels.
    const int width = options.width > 0 ? options.width : static_cast<int>(std::lround(naturalWidth));
    const int height = options.height > 0 ? options.height : static_cast<int>(std::lround(naturalHeight));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    // The drawing is fitted to this rectangle, which spans the whole surface; that is how --size
    // scales it.
    const RsvgRectangle viewport {0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool rendered = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    g_object_unref(handle);
    if (!rendered) {
        const std::string message = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot render: " + message);
    }
    // FromCairo reads from the surface, so the surface is released only afterwards.
    TPixmap pixmap = TPixmap::FromCairo(surface);
    cairo_surface_destroy(surface);
    return pixmap;
}

} // namespace

int main(int argc, char** argv)
{
    // Stays "?" if parsing the arguments fails, since no path is known by then for the error
    // message.
    std::string input = "?";
    try {
        const Options options = ParseArguments(argc, argv);
        input = options.input;
        // The values go into the text before librsvg parses it, so the filled result has to be
        // valid SVG.
        const std::string svg = TSvgTemplate::Fill(ReadText(options.input), options.values);
        ImageFiles::Write(options.output, Render(svg, options), options.quality);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "svgrender: %s: %s\n", input.c_str(), error.what());
        return 1;
    }
}
