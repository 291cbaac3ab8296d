#pragma once

#include "platform/Types.h"

#include <cstdint>

// The raster's inner loops: rows of pixels laid over frame memory, and the byte arithmetic they share. Pixels are
// 0xAARRGGBB words with the colour multiplied by the alpha. Each row runs on the widest vector instructions the
// processor has (eight pixels at a time with AVX2, four with SSE2, else one); every width gives the same bytes.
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

enum class TWidth
{
    One,  // a pixel at a time
    Four, // SSE2
    Eight // AVX2
};

// The widest the processor (and the build) allows.
TWidth Widest();
// The width the rows run at: the widest unless limited (tests compare the widths).
TWidth Width();
void LimitWidth(TWidth width);

// count picture pixels, each byte times its factor / 255 (blue, green, red, alpha; all 255 leaves them), laid over
// the frame (Alpha) or added to its colour (Light).
void BlendRow(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4]);
// One colour laid over a frame row: a fill, often a fade over the whole frame.
void FillOverRow(TWord* target, int count, TWord colour);
// An opaque picture row times a grey level, opaque: a Solid picture tinted grey (a dimmed backdrop).
void GreyRow(TWord* target, const TWord* colours, int count, TWord level);
} // namespace PixelRows
