/*
 * Stores pixels tightly packed with straight alpha and converts them to and from cairo's
 * premultiplied 32-bit words. FromCairo divides the colours by alpha and ToCairo multiplies them
 * again, each with rounding. Blit is the whole-picture case of BlitRect, which replaces pixels,
 * alpha included, and does not blend.
 */
#include "Pixmap.h"

#include <algorithm>
#include <stdexcept>

// The pixels start at zero, so a new picture is fully transparent.
TPixmap::TPixmap(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4, 0)
{
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("pixmap size must be positive");
    }
}

TPixmap TPixmap::FromCairo(cairo_surface_t* surface)
{
    // Makes cairo finish pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    TPixmap result(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < result.height; ++y) {
        // The stride is in bytes and may be larger than width x 4, so rows are found through it.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < result.width; ++x) {
            const uint32_t argb = row[x];
            const uint32_t a = argb >> 24;
            uint8_t* out = result.Pixel(x, y);
            // Alpha 0 would divide by zero below, and premultiplied pixels hold no colour there
            // anyway.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Undo premultiplication with rounding so that opaque pixels stay exact.
            for (int c = 0; c < 3; ++c) {
                // The shifts are 16, 8 and 0 for red, green and blue.
                const uint32_t v = (argb >> (16 - 8 * c)) & 0xff;
                // For 100 at alpha 128 this gives (25500 + 64) / 128 = 199. ToCairo makes 100 from
                // 200 at that alpha, so a round trip through cairo can shift a half-transparent
                // colour by one.
                out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return result;
}

cairo_surface_t* TPixmap::ToCairo() const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint8_t* in = Pixel(x, y);
            const uint32_t a = in[3];
            const uint32_t r = (in[0] * a + 127) / 255;
            const uint32_t g = (in[1] * a + 127) / 255;
            const uint32_t b = (in[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void TPixmap::Blit(const TPixmap& source, int x, int y)
{
    BlitRect(source, 0, 0, source.width, source.height, x, y);
}

// Each pixel is tested against both pictures, so a rectangle may reach over any edge of either;
// target pixels without a source keep their value.
void TPixmap::BlitRect(const TPixmap& source, int sx, int sy, int w, int h, int x, int y)
{
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        const int fy = sy + row;
        if (ty < 0 || ty >= height || fy < 0 || fy >= source.height) {
            continue;
        }
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            const int fx = sx + col;
            if (tx < 0 || tx >= width || fx < 0 || fx >= source.width) {
                continue;
            }
            std::copy_n(source.Pixel(fx, fy), 4, Pixel(tx, ty));
        }
    }
}
