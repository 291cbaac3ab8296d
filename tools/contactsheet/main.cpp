// contactsheet: puts pictures side by side on one sheet so the art can be looked at in one go.
//   contactsheet --out sheet.png [--scale S] [--columns N]
//                (--frames file.png W H [FIRST-LAST] | --image file.png)...
// --frames cuts a frame sheet into W x H frames (row by row), optionally only the given range; --image adds a
// whole picture. Items are laid out in rows of N (default 13) on a tablecloth-coloured background.
#include "ImageFiles.h"
#include "Pixmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Space in pixels between neighbouring pictures and around the edge of the sheet.
constexpr int Gap = 8;

// Frames are numbered from 0, row by row. A negative last means up to the final frame and a too
// large one is cut to it; a first beyond last gives an empty list.
std::vector<TPixmap> CutFrames(const TPixmap& sheet, int width, int height, int first, int last)
{
    // The size tests come first because the remainders would otherwise divide by zero.
    if (width <= 0 || height <= 0 || sheet.Width() % width != 0 || sheet.Height() % height != 0) {
        throw std::runtime_error("the sheet is not made of " + std::to_string(width) + "x" + std::to_string(height) + " frames");
    }
    const int columns = sheet.Width() / width;
    const int count = columns * (sheet.Height() / height);
    last = last < 0 ? count - 1 : std::min(last, count - 1);
    std::vector<TPixmap> frames;
    for (int frame = first; frame <= last; ++frame) {
        TPixmap piece(width, height);
        // In a sheet 13 frames wide, frame 15 is column 2 of row 1, so with 102 x 146 frames it is
        // cut from (204, 146).
        piece.BlitRect(sheet, (frame % columns) * width, (frame / columns) * height, width, height, 0, 0);
        frames.push_back(std::move(piece));
    }
    return frames;
}

} // namespace

// Collects all pictures before drawing, because the column widths and row heights, and so the size
// of the surface, depend on every item.
int main(int argc, char** argv)
{
    try {
        std::string output;
        double scale = 1;
        int columns = 13;
        std::vector<TPixmap> items;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // Takes the value after the current option and moves the shared index, so the outer
            // loop goes on behind it.
            auto next = [&]() -> std::string {
                if (i + 1 >= argc) {
                    throw std::runtime_error(argument + " needs a value");
                }
                return argv[++i];
            };
            if (argument == "--out") {
                output = next();
            } else if (argument == "--scale") {
                scale = std::stod(next());
            } else if (argument == "--columns") {
                columns = std::stoi(next());
            } else if (argument == "--image") {
                items.push_back(ImageFiles::ReadPng(next()));
            } else if (argument == "--frames") {
                const TPixmap sheet = ImageFiles::ReadPng(next());
                const int width = std::stoi(next());
                const int height = std::stoi(next());
                int first = 0;
                int last = -1;
                // The range is optional, so the next argument is only looked at and is consumed
                // when both numbers match. "13-25" picks the second row of a 13-column sheet,
                // while "--image" does not match and is handled as the next option.
                if (i + 1 < argc && std::sscanf(argv[i + 1], "%d-%d", &first, &last) == 2) {
                    ++i;
                }
                for (TPixmap& frame : CutFrames(sheet, width, height, first, last)) {
                    items.push_back(std::move(frame));
                }
            } else {
                throw std::runtime_error("unknown option " + argument);
            }
        }
        // These checks also protect the layout below, which divides by columns.
        if (output.empty() || items.empty() || columns < 1 || scale <= 0) {
            throw std::runtime_error("usage: contactsheet --out sheet.png [--scale S] [--columns N] (--frames F W H [A-B] | --image F)...");
        }
        // Row heights follow the tallest item of each row.
        std::vector<int> rowHeights((items.size() + columns - 1) / columns, 0);
        // With fewer pictures than columns only the used columns exist, so the sheet has no empty
        // space on the right.
        std::vector<int> columnWidths(std::min<size_t>(columns, items.size()), 0);
        for (size_t index = 0; index < items.size(); ++index) {
            // Scaled sizes are cut to whole pixels, so a height of 25 at scale 0.5 counts as 12.
            rowHeights[index / columns] = std::max(rowHeights[index / columns], static_cast<int>(items[index].Height() * scale));
            columnWidths[index % columns] = std::max(columnWidths[index % columns], static_cast<int>(items[index].Width() * scale));
        }
        // One gap leads and one follows each column: 13 columns of 102 give 8 + 13 x 110 = 1438.
        int width = Gap;
        for (int w : columnWidths) {
            width += w + Gap;
        }
        int height = Gap;
        for (int h : rowHeights) {
            height += h + Gap;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cairo = cairo_create(surface);
        cairo_set_source_rgb(cairo, 0.30, 0.52, 0.40);
        cairo_paint(cairo);
        int y = Gap;
        for (size_t row = 0; row < rowHeights.size(); ++row) {
            int x = Gap;
            for (size_t column = 0; column < columnWidths.size(); ++column) {
                const size_t index = row * columns + column;
                // The last row may be shorter than the others.
                if (index >= items.size()) {
                    break;
                }
                cairo_surface_t* picture = items[index].ToCairo();
                cairo_save(cairo);
                // The move comes before the scaling, so x and y stay in sheet pixels and the gaps
                // do not grow with the scale.
                cairo_translate(cairo, x, y);
                cairo_scale(cairo, scale, scale);
                cairo_set_source_surface(cairo, picture, 0, 0);
                // The filter belongs to the source pattern, so it can only be set once the picture
                // is the source. From scale 2 on, pixels stay hard-edged; below that they are
                // smoothed.
                cairo_pattern_set_filter(cairo_get_source(cairo), scale >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
                cairo_paint(cairo);
                cairo_restore(cairo);
                // ToCairo made a surface for this picture alone; the restore above has already
                // taken it off the context as its source.
                cairo_surface_destroy(picture);
                x += columnWidths[column] + Gap;
            }
            y += rowHeights[row] + Gap;
        }
        cairo_destroy(cairo);
        const TPixmap sheet = TPixmap::FromCairo(surface);
        cairo_surface_destroy(surface);
        ImageFiles::Write(output, sheet);
        std::printf("contactsheet: %s (%zu pictures)\n", output.c_str(), items.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "contactsheet: %s\n", error.what());
        return 1;
    }
}
