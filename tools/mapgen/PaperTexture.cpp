/*
 * Gives a picture a paper look in two independent steps. Apply multiplies the colour channels in
 * the image memory by a factor built from coarse noise, finer noise and a per-pixel hash, while
 * Vignette draws a brown radial gradient through a cairo context.
 */
#include "PaperTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// A number in [0, 1) fixed by the lattice point and the seed.
double Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffffu) / 16777216.0;
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a visible crease.
double Smooth(double t)
{
    return t * t * (3 - 2 * t);
}

// Value noise with cells of `cell` pixels, in [0, 1).
double Noise(int x, int y, int cell, std::uint32_t seed)
{
    // With cells of 96, x = 100 lies in cell 1 at 4/96 of its width. Coordinates must not be
    // negative, as division rounds towards zero.
    const int cx = x / cell;
    const int cy = y / cell;
    const double fx = Smooth(static_cast<double>(x % cell) / cell);
    const double fy = Smooth(static_cast<double>(y % cell) / cell);
    const double top = Hash(cx, cy, seed) * (1 - fx) + Hash(cx + 1, cy, seed) * fx;
    const double bottom = Hash(cx, cy + 1, seed) * (1 - fx) + Hash(cx + 1, cy + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

} // namespace

void PaperTexture::Apply(cairo_surface_t* surface, std::uint32_t seed, double strength)
{
    // Finishes pending drawing before the pixels are touched directly; the mark_dirty call at the
    // end tells cairo that they changed.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<long>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const double blotch = Noise(x, y, 96, seed) * 0.6 + Noise(x, y, 24, seed + 1) * 0.4;
            const double speckle = Hash(x, y, seed + 2);
            // At strength 0.05 the factor stays between about 0.94 and 1.06.
            const double factor = 1 + strength * (blotch - 0.5) * 2 + strength * 0.35 * (speckle - 0.5);
            std::uint32_t pixel = row[x];
            std::uint32_t result = pixel & 0xff000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const double channel = ((pixel >> shift) & 0xffu) * factor;
                // Bright channels can overflow: 250 * 1.05 = 262.5 is held at 255 instead of
                // spilling into the next channel.
                result |= static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, 255L)) << shift;
            }
            row[x] = result;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void PaperTexture::Vignette(cairo_t* cairo, int width, int height)
{
    // Clear up to 35% of the width from the centre, then darker up to 75%.
    cairo_pattern_t* glow = cairo_pattern_create_radial(width / 2.0, height / 2.0, width * 0.35, width / 2.0,
                                                        height / 2.0, width * 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.43, 0.21, 0.07, 0);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.43, 0.21, 0.07, 0.28);
    cairo_set_source(cairo, glow);
    cairo_paint(cairo);
    cairo_pattern_destroy(glow);
}
