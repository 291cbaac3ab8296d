#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// A picture ready for drawing by the processor: 0xAARRGGBB words with the colour multiplied by the alpha, so
// filtering and blending need no division.
struct TRasterImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false; // every pixel has alpha 255
    // The longest run of opaque pixels in each row, [from, to): copied as they are when laid over the frame.
    struct TRun
    {
        int from = 0;
        int to = 0;
    };
    std::vector<TRun> opaqueRuns;
    // Tells pictures apart for as long as the process runs (a copy that changes its pixels takes a new one).
    std::uint64_t serial = 0;

    static TRasterImage FromPixels(const TPixels& rgba);
    void Renumber();
};

// Frame memory of 0xXXRRGGBB words (the top byte is not looked at), pitch in words.
struct TRasterFrame
{
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// The colour of a fill, or the tint of a picture, with the alpha and the way it meets the frame.
struct TRasterPaint
{
    int red = 255;
    int green = 255;
    int blue = 255;
    int alpha = 255;
    TBlend blend = TBlend::Solid;
};

// Where a picture lands: frame = (a·u + b·v + x, c·u + d·v + y) for a point (u, v) of the picture's source rectangle.
struct TRasterMap
{
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float x = 0;
    float y = 0;
};

// Draws fills, lines and pictures into frame memory on the processor, clipped to a rectangle of whole pixels.
// A pixel belongs to a shape when its centre does, whatever the clip, so a shape drawn again inside a clip gives
// the very pixels it gave when drawn whole. Solid replaces the frame's colour, Alpha lays the colour over it and
// Light adds it. Pictures are filtered between their pixels unless they land unscaled and unturned, when they are
// placed on whole pixels.
class TPixelRaster
{
public:
    void SetFrame(const TRasterFrame& frame);
    // Limits drawing to the rectangle (cut to the frame).
    void SetClip(const TRectI& clip);
    const TRectI& Clip() const { return clip; }

    void FillPixels(const TRectI& rect, const TRasterPaint& paint);
    // A convex outline in frame pixels (the corners in order, either way round).
    void FillConvex(const TPointF* points, std::size_t count, const TRasterPaint& paint);
    // A line one pixel wide between two points in frame pixels.
    void Line(float x1, float y1, float x2, float y2, const TRasterPaint& paint);
    void Draw(const TRasterImage& image, const TRectI& source, const TRasterMap& map, const TRasterPaint& paint);

private:
    // A picture's pixels as a turn or scale lays them on the frame, kept for drawing the same way again (a card at
    // rest, turned a little, is drawn again whenever something near it changes). The same map moved by whole
    // pixels gives the same pixels, moved.
    struct TSampleKey
    {
        std::uint64_t serial = 0;
        int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
        float a = 0, b = 0, c = 0, d = 0;
        float partX = 0, partY = 0; // the map's offset less its whole pixels

        bool operator==(const TSampleKey& other) const = default;
    };
    struct TSampleKeyHash
    {
        std::size_t operator()(const TSampleKey& key) const;
    };
    struct TSampled
    {
        int wholeX = 0; // the map's offset in whole pixels when sampled
        int wholeY = 0;
        bool inFrame = false; // all of it lay in the frame, so it may be moved
        int top = 0;
        std::vector<int> starts; // a row's first and last frame x (last < first: empty)
        std::vector<int> ends;
        std::vector<std::size_t> offsets;
        std::unique_ptr<std::uint32_t[]> samples; // every word written by Sample (not cleared first)
        std::size_t sampleCount = 0;
        std::uint64_t lastUse = 0;
    };

    void DrawPlaced(const TRasterImage& image, const TRectI& source, int left, int top, const TRasterPaint& paint);
    void DrawFiltered(const TRasterImage& image, const TRectI& source, const TRasterMap& map,
                      const TRasterPaint& paint);
    void Sample(const TRasterImage& image, const TRectI& source, const TRasterMap& map, TSampled& sampled) const;
    void Forget();

    TRasterFrame frame;
    TRectI clip;
    std::unordered_map<TSampleKey, TSampled, TSampleKeyHash> sampledPictures;
    std::size_t sampledWords = 0;
    std::uint64_t uses = 0;
    std::vector<std::uint32_t> line; // a row of samples or of a fill's colour
};
