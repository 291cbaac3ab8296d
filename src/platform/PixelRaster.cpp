#include "platform/PixelRaster.h"

#include "platform/PixelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
using PixelRows::AddSaturated;
using PixelRows::BlendRow;
using PixelRows::FillOverRow;
using PixelRows::GreyRow;
using PixelRows::LowLanes;
using PixelRows::Mix;
using PixelRows::MixRow;
using PixelRows::Mul255;
using PixelRows::ScaleWord;
using PixelRows::TWord;

// A colour multiplied by its alpha back to the colour itself, opaque.
inline TWord Straight(TWord pixel)
{
    const TWord alpha = pixel >> 24;
    if (alpha == 255)
        return pixel;
    if (alpha == 0)
        return 0xFF000000;
    const auto channel = [pixel, alpha](int shift) {
        return std::min<TWord>(255, (((pixel >> shift) & 255) * 255 + alpha / 2) / alpha) << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

enum class TTint
{
    None,   // the picture as it is
    Alpha,  // faded only
    Colour  // tinted, and faded with it
};

// What one pixel of a fill or a picture does to the frame.
template <TBlend Blend, TTint Tint>
struct TPut
{
    TWord red = 255;
    TWord green = 255;
    TWord blue = 255;
    TWord alpha = 255;

    inline void operator()(TWord& target, TWord colour) const
    {
        if constexpr (Blend == TBlend::Solid)
        {
            // Every pixel replaces the frame's, a clear one too (black then).
            colour = Straight(colour);
            if constexpr (Tint == TTint::Colour)
                colour = 0xFF000000 | Mul255((colour >> 16) & 255, red) << 16 |
                         Mul255((colour >> 8) & 255, green) << 8 | Mul255(colour & 255, blue);
            target = colour;
        }
        else
        {
            if (colour == 0)
                return; // nothing of the picture here
            if constexpr (Tint == TTint::Alpha)
                colour = ScaleWord(colour, alpha);
            else if constexpr (Tint == TTint::Colour)
                colour = Mul255(colour >> 24, alpha) << 24 | Mul255((colour >> 16) & 255, red) << 16 |
                         Mul255((colour >> 8) & 255, green) << 8 | Mul255(colour & 255, blue);
            if constexpr (Blend == TBlend::Alpha)
            {
                const TWord cover = colour >> 24;
                target = cover == 255 ? colour : colour + ScaleWord(target, 255 - cover);
            }
            else
                target = AddSaturated(target, colour);
        }
    }
};

// Calls visit with the pixel operation for the paint, made for its blend and tint at compile time.
template <typename TVisit>
void WithPut(const TRasterPaint& paint, bool tinted, TVisit&& visit)
{
    const auto byte = [](int value) { return static_cast<TWord>(std::clamp(value, 0, 255)); };
    const TWord alpha = byte(paint.alpha);
    const bool white = byte(paint.red) == 255 && byte(paint.green) == 255 && byte(paint.blue) == 255;
    switch (paint.blend)
    {
    case TBlend::Solid:
        if (!tinted || white)
            visit(TPut<TBlend::Solid, TTint::None>{});
        else
            visit(TPut<TBlend::Solid, TTint::Colour>{byte(paint.red), byte(paint.green), byte(paint.blue), 255});
        return;
    case TBlend::Alpha:
    case TBlend::Light:
        break;
    }
    // The tint of a picture is multiplied by the alpha too, as the picture's colours are.
    const TWord red = Mul255(byte(paint.red), alpha);
    const TWord green = Mul255(byte(paint.green), alpha);
    const TWord blue = Mul255(byte(paint.blue), alpha);
    const auto visitBlend = [&](auto blend) {
        constexpr TBlend Blend = decltype(blend)::value;
        if (!tinted || (white && alpha == 255))
            visit(TPut<Blend, TTint::None>{});
        else if (white)
            visit(TPut<Blend, TTint::Alpha>{255, 255, 255, alpha});
        else
            visit(TPut<Blend, TTint::Colour>{red, green, blue, alpha});
    };
    if (paint.blend == TBlend::Alpha)
        visitBlend(std::integral_constant<TBlend, TBlend::Alpha>{});
    else
        visitBlend(std::integral_constant<TBlend, TBlend::Light>{});
}

// Lays a row of picture pixels onto the frame with the paint: its blend, and its colour and alpha as a tint.
void PutRow(TWord* target, const TWord* colours, int count, const TRasterPaint& paint, bool opaque)
{
    const auto byte = [](int value) { return static_cast<TWord>(std::clamp(value, 0, 255)); };
    const TWord red = byte(paint.red);
    const TWord green = byte(paint.green);
    const TWord blue = byte(paint.blue);
    const TWord alpha = byte(paint.alpha);
    if (paint.blend == TBlend::Solid)
    {
        if (opaque && red == 255 && green == 255 && blue == 255)
            std::memcpy(target, colours, sizeof(TWord) * count);
        else if (opaque && red == green && green == blue)
            GreyRow(target, colours, count, red);
        else
            WithPut(paint, true, [&](auto put) {
                for (int x = 0; x < count; ++x)
                    put(target[x], colours[x]);
            });
        return;
    }
    if (opaque && paint.blend == TBlend::Alpha && alpha == 255 && red == 255 && green == 255 && blue == 255)
    {
        std::memcpy(target, colours, sizeof(TWord) * count);
        return;
    }
    // The tint of a picture is multiplied by the alpha too, as the picture's colours are.
    const TWord factors[4] = {Mul255(blue, alpha), Mul255(green, alpha), Mul255(red, alpha), alpha};
    BlendRow(target, colours, count, paint.blend, factors);
}

// The colour of a fill as a picture pixel: multiplied by its alpha (opaque for Solid).
TWord FillColour(const TRasterPaint& paint)
{
    const auto byte = [](int value) { return static_cast<TWord>(std::clamp(value, 0, 255)); };
    const TWord alpha = paint.blend == TBlend::Solid ? 255 : byte(paint.alpha);
    return alpha << 24 | Mul255(byte(paint.red), alpha) << 16 | Mul255(byte(paint.green), alpha) << 8 |
           Mul255(byte(paint.blue), alpha);
}

// A pixel position from a computed value, held to [low, high] first (so a far or broken value cannot overflow).
int PixelAt(double value, int low, int high)
{
    if (std::isnan(value))
        return low;
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

// The open range of x for which low < start + step · x < high (empty when first > last).
void Between(double start, double step, double low, double high, double& first, double& last)
{
    if (std::abs(step) < 1e-12)
    {
        if (start > low && start < high)
            return;
        first = 1;
        last = 0;
        return;
    }
    double a = (low - start) / step;
    double b = (high - start) / step;
    if (a > b)
        std::swap(a, b);
    first = std::max(first, a);
    last = std::min(last, b);
}
} // namespace

void TRasterImage::Renumber()
{
    static std::atomic<std::uint64_t> last{0};
    serial = ++last;
}

TRasterImage TRasterImage::FromPixels(const TPixels& rgba)
{
    TRasterImage image;
    image.Renumber();
    if (rgba.width <= 0 || rgba.height <= 0 || rgba.rgba.size() != static_cast<size_t>(rgba.width) * rgba.height * 4)
        return image;
    image.width = rgba.width;
    image.height = rgba.height;
    image.pixels.resize(static_cast<size_t>(rgba.width) * rgba.height);
    image.opaque = true;
    image.opaqueRuns.resize(static_cast<size_t>(rgba.height));
    const std::uint8_t* from = rgba.rgba.data();
    TWord* pixel = image.pixels.data();
    for (int y = 0; y < rgba.height; ++y)
    {
        TRasterImage::TRun& longest = image.opaqueRuns[static_cast<size_t>(y)];
        int runStart = 0;
        for (int x = 0; x < rgba.width; ++x, ++pixel, from += 4)
        {
            const TWord alpha = from[3];
            *pixel = alpha << 24 | Mul255(from[0], alpha) << 16 | Mul255(from[1], alpha) << 8 | Mul255(from[2], alpha);
            if (alpha != 255)
            {
                image.opaque = false;
                runStart = x + 1;
            }
            else if (x + 1 - runStart > longest.to - longest.from)
                longest = {runStart, x + 1};
        }
    }
    return image;
}

void TPixelRaster::SetFrame(const TRasterFrame& target)
{
    frame = target;
    clip = {0, 0, frame.width, frame.height};
}

void TPixelRaster::SetClip(const TRectI& area)
{
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + std::max(area.w, 0), frame.width);
    const int bottom = std::min(area.y + std::max(area.h, 0), frame.height);
    clip = {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void TPixelRaster::FillPixels(const TRectI& rect, const TRasterPaint& paint)
{
    const int left = std::max(rect.x, clip.x);
    const int top = std::max(rect.y, clip.y);
    const int right = std::min(rect.x + rect.w, clip.x + clip.w);
    const int bottom = std::min(rect.y + rect.h, clip.y + clip.h);
    if (left >= right || top >= bottom || frame.pixels == nullptr)
        return;
    const TWord colour = FillColour(paint);
    if (paint.blend == TBlend::Solid || (paint.blend == TBlend::Alpha && colour >> 24 == 255))
    {
        for (int y = top; y < bottom; ++y)
            std::fill_n(frame.pixels + static_cast<size_t>(y) * frame.pitch + left, right - left, colour);
        return;
    }
    if (paint.blend == TBlend::Alpha)
    {
        for (int y = top; y < bottom; ++y)
            FillOverRow(frame.pixels + static_cast<size_t>(y) * frame.pitch + left, right - left, colour);
        return;
    }
    line.assign(right - left, colour);
    const TWord asItIs[4] = {255, 255, 255, 255};
    for (int y = top; y < bottom; ++y)
        BlendRow(frame.pixels + static_cast<size_t>(y) * frame.pitch + left, line.data(), right - left, paint.blend,
                 asItIs);
}

void TPixelRaster::FillConvex(const TPointF* points, std::size_t count, const TRasterPaint& paint)
{
    if (count < 3 || frame.pixels == nullptr)
        return;
    double top = points[0].y;
    double bottom = points[0].y;
    for (std::size_t index = 1; index < count; ++index)
    {
        top = std::min<double>(top, points[index].y);
        bottom = std::max<double>(bottom, points[index].y);
    }
    if (!std::isfinite(top) || !std::isfinite(bottom))
        return;
    // Rows whose centre lies in [top, bottom).
    const int first = PixelAt(std::ceil(top - 0.5), clip.y, clip.y + clip.h);
    const int last = PixelAt(std::ceil(bottom - 0.5), clip.y, clip.y + clip.h) - 1;
    const TWord colour = FillColour(paint);
    WithPut(paint, false, [&](auto put) {
        for (int y = first; y <= last; ++y)
        {
            const double centre = y + 0.5;
            double left = 1e30;
            double right = -1e30;
            for (std::size_t index = 0; index < count; ++index)
            {
                const TPointF& from = points[index];
                const TPointF& to = points[(index + 1) % count];
                if ((from.y <= centre && centre < to.y) || (to.y <= centre && centre < from.y))
                {
                    const double x = from.x + (centre - from.y) * (to.x - from.x) / (to.y - from.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (left > right)
                continue;
            // Pixels whose centre lies in [left, right).
            const int start = PixelAt(std::ceil(left - 0.5), clip.x, clip.x + clip.w);
            const int end = PixelAt(std::ceil(right - 0.5), clip.x, clip.x + clip.w);
            TWord* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
            for (int x = start; x < end; ++x)
                put(row[x], colour);
        }
    });
}

void TPixelRaster::Line(float x1, float y1, float x2, float y2, const TRasterPaint& paint)
{
    if (frame.pixels == nullptr || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
        !std::isfinite(y2))
        return;
    // The line is first cut to the frame (with a margin), so a far or endless one costs nothing and its pixel
    // positions stay small; the cut does not depend on the clip.
    double ax = x1, ay = y1, bx = x2, by = y2;
    {
        double enter = 0;
        double leave = 1;
        const double dx = bx - ax;
        const double dy = by - ay;
        const auto cut = [&](double step, double distance) {
            if (step == 0)
                return distance >= 0;
            const double t = distance / step;
            if (step < 0)
                enter = std::max(enter, t);
            else
                leave = std::min(leave, t);
            return true;
        };
        if (!cut(-dx, ax + 2) || !cut(dx, frame.width + 2 - ax) || !cut(-dy, ay + 2) ||
            !cut(dy, frame.height + 2 - ay) || enter > leave)
            return;
        bx = ax + dx * leave;
        by = ay + dy * leave;
        ax += dx * enter;
        ay += dy * enter;
    }
    int x = static_cast<int>(std::floor(ax));
    int y = static_cast<int>(std::floor(ay));
    const int endX = static_cast<int>(std::floor(bx));
    const int endY = static_cast<int>(std::floor(by));
    const int stepX = x < endX ? 1 : -1;
    const int stepY = y < endY ? 1 : -1;
    const int spanX = std::abs(endX - x);
    const int spanY = -std::abs(endY - y);
    const TWord colour = FillColour(paint);
    WithPut(paint, false, [&](auto put) {
        int error = spanX + spanY;
        while (true)
        {
            if (x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h)
                put(frame.pixels[static_cast<size_t>(y) * frame.pitch + x], colour);
            if (x == endX && y == endY)
                break;
            const int twice = 2 * error;
            if (twice >= spanY)
            {
                error += spanY;
                x += stepX;
            }
            if (twice <= spanX)
            {
                error += spanX;
                y += stepY;
            }
        }
    });
}

void TPixelRaster::Draw(const TRasterImage& image, const TRectI& source, const TRasterMap& map,
                        const TRasterPaint& paint)
{
    if (frame.pixels == nullptr || image.pixels.empty() || source.w <= 0 || source.h <= 0 || source.x < 0 ||
        source.y < 0 || source.x + source.w > image.width || source.y + source.h > image.height)
        return;
    for (float value : {map.a, map.b, map.c, map.d, map.x, map.y})
        if (!std::isfinite(value) || std::abs(value) > 1e7f)
            return;
    constexpr float Exact = 1e-6f;
    if (std::abs(map.a - 1) < Exact && std::abs(map.d - 1) < Exact && std::abs(map.b) < Exact &&
        std::abs(map.c) < Exact)
    {
        DrawPlaced(image, source, static_cast<int>(std::floor(map.x + 1e-3f)), static_cast<int>(std::floor(map.y + 1e-3f)),
                   paint);
        return;
    }
    DrawFiltered(image, source, map, paint);
}

// Unscaled and unturned: pixel for pixel.
void TPixelRaster::DrawPlaced(const TRasterImage& image, const TRectI& source, int left, int top,
                              const TRasterPaint& paint)
{
    const int fromX = std::max(left, clip.x);
    const int fromY = std::max(top, clip.y);
    const int toX = std::min(left + source.w, clip.x + clip.w);
    const int toY = std::min(top + source.h, clip.y + clip.h);
    if (fromX >= toX || fromY >= toY)
        return;
    // Laid over as it is, the opaque middle of a row is a plain copy and only its ends are blended.
    const bool overAsItIs = !image.opaque && paint.blend == TBlend::Alpha && paint.alpha >= 255 &&
                            paint.red >= 255 && paint.green >= 255 && paint.blue >= 255;
    for (int y = fromY; y < toY; ++y)
    {
        TWord* target = frame.pixels + static_cast<size_t>(y) * frame.pitch;
        const int sourceY = source.y + y - top;
        // Frame x of picture x is x - source.x + left.
        const TWord* colours = image.pixels.data() + static_cast<size_t>(sourceY) * image.width + source.x - left;
        if (!overAsItIs)
        {
            PutRow(target + fromX, colours + fromX, toX - fromX, paint, image.opaque);
            continue;
        }
        const TRasterImage::TRun& run = image.opaqueRuns[static_cast<size_t>(sourceY)];
        const int solidFrom = std::clamp(run.from - source.x + left, fromX, toX);
        const int solidTo = std::clamp(run.to - source.x + left, solidFrom, toX);
        PutRow(target + fromX, colours + fromX, solidFrom - fromX, paint, false);
        std::memcpy(target + solidFrom, colours + solidFrom, sizeof(TWord) * (solidTo - solidFrom));
        PutRow(target + solidTo, colours + solidTo, toX - solidTo, paint, false);
    }
}

// Scaled, turned or mirrored: each frame pixel whose centre falls in the picture is drawn with the four picture
// pixels around that point mixed; at the edge the nearest pixels of the source rectangle stand in for those past
// it, so a source rectangle never shows its neighbours in the picture. What a map samples is kept, and drawing
// with the same map again (or moved by whole pixels) lays the kept samples down with the paint of the moment.
void TPixelRaster::DrawFiltered(const TRasterImage& image, const TRectI& source, const TRasterMap& map,
                                const TRasterPaint& paint)
{
    const float wholeX = std::floor(map.x);
    const float wholeY = std::floor(map.y);
    const TSampleKey key{image.serial, source.x, source.y, source.w, source.h, map.a, map.b, map.c, map.d,
                         map.x - wholeX, map.y - wholeY};
    auto found = sampledPictures.find(key);
    const int atX = static_cast<int>(wholeX);
    const int atY = static_cast<int>(wholeY);
    if (found != sampledPictures.end() && !found->second.inFrame &&
        (found->second.wholeX != atX || found->second.wholeY != atY))
    {
        // Part of it lay outside the frame when it was sampled: sampled again where it is now.
        sampledWords -= found->second.sampleCount;
        sampledPictures.erase(found);
        found = sampledPictures.end();
    }
    if (found == sampledPictures.end())
    {
        TSampled sampled;
        Sample(image, source, map, sampled);
        sampled.wholeX = atX;
        sampled.wholeY = atY;
        sampledWords += sampled.sampleCount;
        found = sampledPictures.emplace(key, std::move(sampled)).first;
    }
    TSampled& sampled = found->second;
    sampled.lastUse = ++uses;
    const int moveX = atX - sampled.wholeX;
    const int moveY = atY - sampled.wholeY;
    for (size_t row = 0; row < sampled.starts.size(); ++row)
    {
        const int y = sampled.top + static_cast<int>(row) + moveY;
        if (y < clip.y || y >= clip.y + clip.h)
            continue;
        const int start = sampled.starts[row] + moveX;
        const int from = std::max(start, clip.x);
        const int to = std::min(sampled.ends[row] + moveX, clip.x + clip.w - 1);
        if (from > to)
            continue;
        // Samples of an opaque picture are opaque (the edge takes the nearest pixels, not clear ones).
        PutRow(frame.pixels + static_cast<size_t>(y) * frame.pitch + from,
               sampled.samples.get() + sampled.offsets[row] + (from - start), to - from + 1, paint, image.opaque);
    }
    // Kept samples are bounded: past the budget, the ones unused longest go.
    constexpr std::size_t Budget = 2 << 20;
    if (sampledWords > Budget)
        Forget();
}

void TPixelRaster::Forget()
{
    std::vector<std::uint64_t> lastUses;
    lastUses.reserve(sampledPictures.size());
    for (const auto& entry : sampledPictures)
        lastUses.push_back(entry.second.lastUse);
    std::sort(lastUses.begin(), lastUses.end());
    const std::uint64_t keepFrom = lastUses[lastUses.size() / 2];
    for (auto entry = sampledPictures.begin(); entry != sampledPictures.end();)
        if (entry->second.lastUse < keepFrom)
        {
            sampledWords -= entry->second.sampleCount;
            entry = sampledPictures.erase(entry);
        }
        else
            ++entry;
}

std::size_t TPixelRaster::TSampleKeyHash::operator()(const TSampleKey& key) const
{
    std::size_t hash = std::hash<std::uint64_t>{}(key.serial);
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    for (int value : {key.sourceX, key.sourceY, key.sourceW, key.sourceH})
        mix(std::hash<int>{}(value));
    for (float value : {key.a, key.b, key.c, key.d, key.partX, key.partY})
        mix(std::hash<float>{}(value));
    return hash;
}

// The samples of every frame pixel the mapped picture covers, row by row, within the frame (not the clip, so what
// is kept serves any clip).
void TPixelRaster::Sample(const TRasterImage& image, const TRectI& source, const TRasterMap& map,
                          TSampled& sampled) const
{
    const double determinant = static_cast<double>(map.a) * map.d - static_cast<double>(map.b) * map.c;
    if (std::abs(determinant) < 1e-9)
        return;
    // picture = inverse · (frame − offset)
    const double ux = map.d / determinant;
    const double uy = -map.b / determinant;
    const double u0 = (-static_cast<double>(map.d) * map.x + static_cast<double>(map.b) * map.y) / determinant;
    const double vx = -map.c / determinant;
    const double vy = map.a / determinant;
    const double v0 = (static_cast<double>(map.c) * map.x - static_cast<double>(map.a) * map.y) / determinant;

    double left = 1e30;
    double right = -1e30;
    double top = 1e30;
    double bottom = -1e30;
    for (const auto& [u, v] : {std::pair{0, 0}, {source.w, 0}, {0, source.h}, {source.w, source.h}})
    {
        const double x = map.a * u + map.b * v + map.x;
        const double y = map.c * u + map.d * v + map.y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    sampled.inFrame = left >= 0 && top >= 0 && right <= frame.width && bottom <= frame.height;
    const int firstRow = PixelAt(std::floor(top) - 1, 0, frame.height);
    const int lastRow = PixelAt(std::ceil(bottom) + 1, -1, frame.height - 1);
    sampled.top = firstRow;
    const int width = source.w;
    const int height = source.h;
    const TWord* origin = image.pixels.data() + static_cast<size_t>(source.y) * image.width + source.x;
    const int pitch = image.width;
    constexpr double One = 65536;
    const long long stepU = std::llround(ux * One);
    const long long stepV = std::llround(vx * One);
    const long long lastU = static_cast<long long>(width - 1) << 16;
    const long long lastV = static_cast<long long>(height - 1) << 16;

    const auto checked = [&](long long u, long long v) {
        u = std::clamp(u, 0LL, lastU);
        v = std::clamp(v, 0LL, lastV);
        const long long i = u >> 16;
        const long long j = v >> 16;
        const TWord* at = origin + j * pitch + i;
        const long long right = i < width - 1 ? 1 : 0;
        const long long below = j < height - 1 ? pitch : 0;
        const TWord fx = static_cast<TWord>(u >> 8) & 255;
        const TWord fy = static_cast<TWord>(v >> 8) & 255;
        // Down the columns first, then across, as the four-lane mix does.
        return Mix(Mix(at[0], at[below], fy), Mix(at[right], at[below + right], fy), fx);
    };
    // The rows' runs first, so the samples are made in memory of their exact size.
    const size_t rows = static_cast<size_t>(std::max(lastRow - firstRow + 1, 0));
    sampled.starts.resize(rows);
    sampled.ends.resize(rows);
    sampled.offsets.resize(rows);
    size_t total = 0;
    for (size_t row = 0; row < rows; ++row)
    {
        const double centreY = firstRow + static_cast<int>(row) + 0.5;
        // Frame x (pixel centres) that fall in the picture.
        double first = -1e30;
        double last = 1e30;
        Between(uy * centreY + u0, ux, 0, width, first, last);
        Between(vy * centreY + v0, vx, 0, height, first, last);
        int start = 0;
        int end = -1;
        if (first < last)
        {
            start = PixelAt(std::floor(first - 0.5) + 1, 0, frame.width);
            end = PixelAt(std::ceil(last - 0.5) - 1, -1, frame.width - 1);
        }
        sampled.starts[row] = start;
        sampled.ends[row] = end;
        sampled.offsets[row] = total;
        total += static_cast<size_t>(std::max(end - start + 1, 0));
    }
    sampled.samples = std::make_unique_for_overwrite<TWord[]>(total);
    sampled.sampleCount = total;
    for (size_t row = 0; row < rows; ++row)
    {
        const int start = sampled.starts[row];
        const int end = sampled.ends[row];
        if (start > end)
            continue;
        const double centreY = firstRow + static_cast<int>(row) + 0.5;
        const double rowU = uy * centreY + u0;
        const double rowV = vy * centreY + v0;
        // Fixed point (16 bits of fraction) of the point between the four pixels to mix, at the first pixel.
        const long long startU = std::llround((rowU + ux * (start + 0.5) - 0.5) * One);
        const long long startV = std::llround((rowV + vx * (start + 0.5) - 0.5) * One);
        const auto uAt = [&](int x) { return startU + (x - start) * stepU; };
        const auto vAt = [&](int x) { return startV + (x - start) * stepV; };
        // The pixels whose four neighbours all lie in the picture need no checks.
        double innerFirst = -1e30;
        double innerLast = 1e30;
        Between(rowU, ux, 0.5, width - 0.5, innerFirst, innerLast);
        Between(rowV, vx, 0.5, height - 0.5, innerFirst, innerLast);
        int innerStart = end + 1;
        int innerEnd = end;
        if (innerFirst <= innerLast)
        {
            innerStart = std::max(start, static_cast<int>(std::ceil(innerFirst - 0.5)) + 1);
            innerEnd = std::min(end, static_cast<int>(std::floor(innerLast - 0.5)) - 1);
            const auto fits = [&](int x) {
                const long long u = uAt(x);
                const long long v = vAt(x);
                return u >= 0 && u < lastU && v >= 0 && v < lastV;
            };
            while (innerStart <= innerEnd && !fits(innerStart))
                ++innerStart;
            while (innerStart <= innerEnd && !fits(innerEnd))
                --innerEnd;
            if (innerStart > innerEnd)
            {
                innerStart = end + 1;
                innerEnd = end;
            }
        }
        TWord* sample = sampled.samples.get() + sampled.offsets[row] - start;
        long long u = startU;
        long long v = startV;
        int x = start;
        for (; x < std::min(innerStart, end + 1); ++x, u += stepU, v += stepV)
            sample[x] = checked(u, v);
        if (x <= innerEnd)
        {
            MixRow(origin, pitch, u, v, stepU, stepV, innerEnd - x + 1, sample + x);
            u += (innerEnd - x + 1) * stepU;
            v += (innerEnd - x + 1) * stepV;
            x = innerEnd + 1;
        }
        for (; x <= end; ++x, u += stepU, v += stepV)
            sample[x] = checked(u, v);
    }
}
