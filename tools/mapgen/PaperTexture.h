#pragma once

#include <cairo.h>

#include <cstdint>

// The grain of old map paper laid over a finished drawing: soft blotches, fine speckle and a warm vignette.
// Hashing the pixel position with a seed makes the same picture on every run.
namespace PaperTexture {
// Darkens and lightens an opaque ARGB32 surface in place; strength 0.06 is a gentle grain.
void Apply(cairo_surface_t* surface, std::uint32_t seed, double strength);
// A warm darkening towards the edges, as on the game's backgrounds.
void Vignette(cairo_t* cairo, int width, int height);
} // namespace PaperTexture
