#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// An RGBA picture with straight (not premultiplied) alpha, 8 bits a channel, rows top to bottom.
// The content tools draw with cairo and hand pixmaps to the PNG and JPEG writers.
class TPixmap {
public:
    TPixmap() = default;
    TPixmap(int width, int height);

    // Copies a cairo ARGB32 image surface (premultiplied) into straight RGBA.
    static TPixmap FromCairo(cairo_surface_t* surface);
    // A new cairo ARGB32 surface holding this picture; the caller destroys it.
    cairo_surface_t* ToCairo() const;

    int Width() const { return width; }
    int Height() const { return height; }
    uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::vector<uint8_t>& Bytes() const { return pixels; }

    // Copies `source` with its top-left corner at (x, y); parts outside are clipped.
    void Blit(const TPixmap& source, int x, int y);
    // Copies the rectangle (sx, sy, w, h) of `source` to (x, y).
    void BlitRect(const TPixmap& source, int sx, int sy, int w, int h, int x, int y);

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
