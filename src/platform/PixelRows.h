#pragma once

#include "platform/Types.h"

#include <cstdint>

// The raster's inner loops: rows of pixels laid over frame memory, and the byte arithmetic they share. Pixels are
// 0xAARRGGBB words with the colour multiplied by the alpha. Each row runs on the widest vector instructions the
// processor has (AVX2, else SSE2, else plain code); every set of instructions gives the same bytes.
namespace PixelRows
{
using TWord = std::uint32_t;

constexpr TWord LowLanes = 0x00FF00FF;

// x · y / 255, rounded, for bytes.
inline TWord Mul255(TWord x, TWord y)
{
    const TWord t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Every byte of a word times factor / 255, rounded (two bytes at a time).
inline TWord ScaleWord(TWord pixel, TWord factor)
{
    TWord redBlue = (pixel & LowLanes) * factor + 0x00800080;
    redBlue = ((redBlue + ((redBlue >> 8) & LowLanes)) >> 8) & LowLanes;
    TWord alphaGreen = ((pixel >> 8) & LowLanes) * factor + 0x00800080;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & LowLanes)) & ~LowLanes;
    return redBlue | alphaGreen;
}

// The colour bytes added, each stopping at 255; the frame's top byte stays.
inline TWord AddSaturated(TWord frame, TWord colour)
{
    TWord redBlue = (frame & LowLanes) + (colour & LowLanes);
    redBlue = (redBlue | (0x01000100 - ((redBlue >> 8) & 0x00010001))) & LowLanes;
    TWord green = (frame & 0xFF00) + (colour & 0xFF00);
    green = (green | (0x10000 - ((green >> 8) & 0x100))) & 0xFF00;
    return (frame & 0xFF000000) | redBlue | green;
}

// Between two pixels: weight 0 gives the first, 255 nearly the second.
inline TWord Mix(TWord first, TWord second, TWord weight)
{
    const TWord keep = 256 - weight;
    const TWord redBlue = (((first & LowLanes) * keep + (second & LowLanes) * weight) >> 8) & LowLanes;
    const TWord alphaGreen = (((first >> 8) & LowLanes) * keep + ((second >> 8) & LowLanes) * weight) & ~LowLanes;
    return redBlue | alphaGreen;
}

enum class TVectors
{
    None, // a pixel at a time in plain code
    Sse2, // blends four pixels at a time
    Avx2  // blends eight and mixes four at a time
};

// The best the processor (and the build) has.
TVectors BestVectors();
// What the rows run on: the best unless told otherwise (tests compare them all).
TVectors VectorsInUse();
void UseVectors(TVectors vectors); // held to the best


// count picture pixels, each byte times its factor / 255 (blue, green, red, alpha; all 255 leaves them), laid over
// the frame (Alpha) or added to its colour (Light).
void BlendRow(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4]);
// One colour laid over a frame row: a fill, often a fade over the whole frame.
void FillOverRow(TWord* target, int count, TWord colour);
// An opaque picture row times a grey level, opaque: a Solid picture tinted grey (a dimmed backdrop).
void GreyRow(TWord* target, const TWord* colours, int count, TWord level);
// The mix of four picture pixels around each point of a run along a row, all four inside the picture: down the
// columns first, then across (fractions of 8 bits). The point starts at (u, v) and steps by (stepU, stepV), in
// fixed point with 16 bits of fraction.
void MixRow(const TWord* origin, int pitch, long long u, long long v, long long stepU, long long stepV, int count,
            TWord* out);
} // namespace PixelRows
