#include "platform/RasterRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
// Pixel centres in [from, to).
int FirstCentre(double from) { return static_cast<int>(std::ceil(from - 0.5)); }
} // namespace

void TRasterRenderer::UseOwnFrame(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    ownMemory.assign(static_cast<size_t>(width) * height, 0xFF000000);
    UseFrame({ownMemory.data(), width, width, height}, width, height);
}

void TRasterRenderer::UseFrame(const TRasterFrame& memory, int widthAsked, int heightAsked)
{
    if (memory.pixels != ownMemory.data())
        ownMemory.clear();
    frame = memory;
    raster.SetFrame(frame);
    pictureWidth = std::max(widthAsked, 1);
    pictureHeight = std::max(heightAsked, 1);
    frameKept = false;
    // What was drawn into the old memory is gone: the new memory is shown whole once drawn.
    changed.clear();
    allChanged = true;
    Fit();
}

// The virtual area is stretched over the picture and the picture fitted into the frame; a virtual resolution set
// before stays.
void TRasterRenderer::Fit()
{
    box = TLetterbox::Fit(pictureWidth, pictureHeight, frame.width, frame.height);
    if (virtualWidth <= 0 || virtualHeight <= 0)
    {
        virtualWidth = pictureWidth;
        virtualHeight = pictureHeight;
        viewport = {0, 0, virtualWidth, virtualHeight};
    }
    const float pictureX = static_cast<float>(pictureWidth) / virtualWidth;
    const float pictureY = static_cast<float>(pictureHeight) / virtualHeight;
    pixelsX = static_cast<float>(std::max(frame.width, 1)) / box.virtualWidth * pictureX;
    pixelsY = static_cast<float>(std::max(frame.height, 1)) / box.virtualHeight * pictureY;
    barX = box.originX / pictureX;
    barY = box.originY / pictureY;
    ApplyClip();
}

TRectI TRasterRenderer::FramePixels(float left, float top, float right, float bottom) const
{
    constexpr double Slack = 1e-3; // float noise must not take in a pixel more
    const int x = static_cast<int>(std::floor((left + barX) * static_cast<double>(pixelsX) + Slack));
    const int y = static_cast<int>(std::floor((top + barY) * static_cast<double>(pixelsY) + Slack));
    const int toX = static_cast<int>(std::ceil((right + barX) * static_cast<double>(pixelsX) - Slack));
    const int toY = static_cast<int>(std::ceil((bottom + barY) * static_cast<double>(pixelsY) - Slack));
    return {x, y, std::max(toX - x, 0), std::max(toY - y, 0)};
}

// Drawing is clipped to the viewport and, on the canvas, to the area being mended.
void TRasterRenderer::ApplyClip()
{
    float left = static_cast<float>(viewport.x);
    float top = static_cast<float>(viewport.y);
    float right = static_cast<float>(viewport.x + viewport.w);
    float bottom = static_cast<float>(viewport.y + viewport.h);
    if (onCanvas)
    {
        left = std::max(left, static_cast<float>(canvasArea.x));
        top = std::max(top, static_cast<float>(canvasArea.y));
        right = std::min(right, static_cast<float>(canvasArea.x + canvasArea.w));
        bottom = std::min(bottom, static_cast<float>(canvasArea.y + canvasArea.h));
    }
    raster.SetClip(right > left && bottom > top ? FramePixels(left, top, right, bottom) : TRectI{});
}

void TRasterRenderer::Changed(const TRectI& area)
{
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.w, frame.width);
    const int bottom = std::min(area.y + area.h, frame.height);
    if (right > left && bottom > top)
        changed.push_back({left, top, right - left, bottom - top});
    allChanged = allChanged || changed.size() > 16;
}

std::vector<TRectI> TRasterRenderer::TakeChanged()
{
    std::vector<TRectI> taken;
    std::swap(taken, changed);
    long long pixels = 0;
    for (const TRectI& area : taken)
        pixels += static_cast<long long>(area.w) * area.h;
    // Many pieces or most of the frame: the whole frame is shown at once.
    if (allChanged || pixels > static_cast<long long>(frame.width) * frame.height * 6 / 10)
        taken = {TRectI{0, 0, frame.width, frame.height}};
    allChanged = false;
    return taken;
}

void TRasterRenderer::SetVirtualResolution(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    virtualWidth = width;
    virtualHeight = height;
    viewport = {0, 0, width, height};
    Fit();
}

void TRasterRenderer::SetViewport(int x, int y, int width, int height)
{
    viewport = {x, y, std::max(width, 0), std::max(height, 0)};
    ApplyClip();
}

void TRasterRenderer::SetOrigin(float x, float y)
{
    originX = x;
    originY = y;
}

void TRasterRenderer::Clear()
{
    if (!HasFrame())
        return;
    TRasterPaint black;
    black.red = black.green = black.blue = 0;
    if (onCanvas)
    {
        // Only the area being mended: the rest of the canvas is kept.
        const TRectI area = FramePixels(static_cast<float>(canvasArea.x), static_cast<float>(canvasArea.y),
                                        static_cast<float>(canvasArea.x + canvasArea.w),
                                        static_cast<float>(canvasArea.y + canvasArea.h));
        raster.SetClip(area);
        raster.FillPixels(area, black);
        ApplyClip();
        return;
    }
    const TRectI whole{0, 0, frame.width, frame.height};
    raster.SetClip(whole);
    raster.FillPixels(whole, black);
    ApplyClip();
    allChanged = true;
}

void TRasterRenderer::Present(int sync) { (void)sync; }

bool TRasterRenderer::Unseen() const { return blend != TBlend::Solid && AlphaByte(alpha) == 0; }

TRasterPaint TRasterRenderer::Paint() const
{
    TRasterPaint paint;
    paint.red = colorRed;
    paint.green = colorGreen;
    paint.blue = colorBlue;
    paint.alpha = AlphaByte(alpha);
    paint.blend = blend;
    return paint;
}

TPointF TRasterRenderer::ToFrame(float x, float y, float anchorX, float anchorY) const
{
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float dx = (x - anchorX) * scaleX;
    const float dy = (y - anchorY) * scaleY;
    // y grows downwards, so a positive angle turns clockwise on screen.
    return {(anchorX + dx * cosine - dy * sine + originX + barX) * pixelsX,
            (anchorY + dx * sine + dy * cosine + originY + barY) * pixelsY};
}

void TRasterRenderer::FillRect(float x, float y, float width, float height)
{
    if (!HasFrame() || Unseen())
        return;
    if (!onCanvas)
        allChanged = true;
    if (rotation == 0.0f)
    {
        const float x1 = (x + originX + barX) * pixelsX;
        const float y1 = (y + originY + barY) * pixelsY;
        const float x2 = (x + width * scaleX + originX + barX) * pixelsX;
        const float y2 = (y + height * scaleY + originY + barY) * pixelsY;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return;
        const auto pixel = [](float value) {
            return FirstCentre(std::clamp(static_cast<double>(value), -1e8, 1e8));
        };
        const int left = pixel(std::min(x1, x2));
        const int top = pixel(std::min(y1, y2));
        raster.FillPixels({left, top, pixel(std::max(x1, x2)) - left, pixel(std::max(y1, y2)) - top}, Paint());
        return;
    }
    const TPointF corners[] = {ToFrame(x, y, x, y), ToFrame(x + width, y, x, y), ToFrame(x + width, y + height, x, y),
                               ToFrame(x, y + height, x, y)};
    raster.FillConvex(corners, 4, Paint());
}

void TRasterRenderer::Line(float x1, float y1, float x2, float y2)
{
    if (!HasFrame() || Unseen())
        return;
    if (!onCanvas)
        allChanged = true;
    const TPointF start = ToFrame(x1, y1, x1, y1);
    const TPointF end = ToFrame(x2, y2, x1, y1);
    raster.Line(start.x, start.y, end.x, end.y, Paint());
}

void TRasterRenderer::FillOval(float x, float y, float width, float height)
{
    if (!HasFrame() || Unseen())
        return;
    if (!onCanvas)
        allChanged = true;
    const int segments = OvalSegments(width * scaleX * pixelsX, height * scaleY * pixelsY);
    const float centreX = x + width / 2;
    const float centreY = y + height / 2;
    std::vector<TPointF> points;
    points.reserve(segments);
    for (int index = 0; index < segments; ++index)
    {
        const float angle = 2.0f * std::numbers::pi_v<float> * index / segments;
        points.push_back(ToFrame(centreX + std::cos(angle) * width / 2, centreY + std::sin(angle) * height / 2, x, y));
    }
    raster.FillConvex(points.data(), points.size(), Paint());
}

void TRasterRenderer::FillPoly(const std::vector<TPointF>& points)
{
    if (!HasFrame() || Unseen())
        return;
    if (!onCanvas)
        allChanged = true;
    std::vector<TPointF> placed;
    placed.reserve(points.size());
    for (const TPointF& point : points)
        placed.push_back(ToFrame(point.x, point.y, 0, 0));
    raster.FillConvex(placed.data(), placed.size(), Paint());
}

bool TRasterRenderer::AddTexture(TTextureId id, const TPixels& pixels)
{
    RemoveTexture(id);
    TRasterImage image = TRasterImage::FromPixels(pixels);
    if (image.pixels.empty())
        return false;
    textures[id] = std::move(image);
    return true;
}

void TRasterRenderer::RemoveTexture(TTextureId id)
{
    textures.erase(id);
    std::erase_if(tinted, [id](const TTinted& copy) { return copy.id == id; });
}

const TRasterImage& TRasterRenderer::Tinted(TTextureId id, const TRasterImage& image, const TRasterPaint& paint)
{
    for (const TTinted& copy : tinted)
        if (copy.id == id && copy.red == paint.red && copy.green == paint.green && copy.blue == paint.blue)
            return copy.image;
    constexpr size_t Kept = 4;
    if (tinted.size() >= Kept)
        tinted.erase(tinted.begin());
    TTinted& copy = tinted.emplace_back();
    copy.id = id;
    copy.red = paint.red;
    copy.green = paint.green;
    copy.blue = paint.blue;
    copy.image = image;
    copy.image.Renumber();
    // Drawn by the raster itself, so the copy holds exactly what drawing it tinted would give.
    TPixelRaster painter;
    painter.SetFrame({copy.image.pixels.data(), image.width, image.width, image.height});
    painter.Draw(image, {0, 0, image.width, image.height}, TRasterMap{}, paint);
    return copy.image;
}

TPixels TRasterRenderer::PixelsOf(TTextureId id) const
{
    TPixels pixels;
    const auto found = textures.find(id);
    if (found == textures.end())
        return pixels;
    const TRasterImage& image = found->second;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.rgba.resize(image.pixels.size() * 4);
    std::uint8_t* to = pixels.rgba.data();
    for (const std::uint32_t pixel : image.pixels)
    {
        const std::uint32_t alpha = pixel >> 24;
        for (const int shift : {16, 8, 0})
        {
            const std::uint32_t channel = (pixel >> shift) & 255;
            *to++ = static_cast<std::uint8_t>(
                alpha == 0 ? 0 : std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
        }
        *to++ = static_cast<std::uint8_t>(alpha);
    }
    return pixels;
}

std::map<TTextureId, TRasterImage> TRasterRenderer::TakeTextures()
{
    tinted.clear();
    return std::exchange(textures, {});
}

void TRasterRenderer::GiveTextures(std::map<TTextureId, TRasterImage> given)
{
    tinted.clear();
    textures = std::move(given);
}

std::size_t TRasterRenderer::TextureBytes() const
{
    std::size_t total = 0;
    for (const auto& entry : textures)
        total += entry.second.pixels.size() * sizeof(std::uint32_t);
    return total;
}

TTextureId TRasterRenderer::CreateTexture(const TPixels& pixels)
{
    if (!AddTexture(nextTexture, pixels))
        return NoTexture;
    return nextTexture++;
}

void TRasterRenderer::DestroyTexture(TTextureId texture) { RemoveTexture(texture); }

void TRasterRenderer::DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                                  float handleY)
{
    const auto found = textures.find(texture);
    if (!HasFrame() || found == textures.end() || scaleX == 0.0f || scaleY == 0.0f || Unseen())
        return;
    if (!onCanvas)
        allChanged = true;
    const TRasterImage& image = found->second;
    TRectI from = (source.w > 0 && source.h > 0) ? source : TRectI{0, 0, image.width, image.height};
    // A source rectangle reaching past the picture is cut to it, its handle staying where it was on the picture.
    const int left = std::clamp(from.x, 0, image.width);
    const int top = std::clamp(from.y, 0, image.height);
    const int right = std::clamp(from.x + from.w, 0, image.width);
    const int bottom = std::clamp(from.y + from.h, 0, image.height);
    handleX -= static_cast<float>(left - from.x);
    handleY -= static_cast<float>(top - from.y);
    from = {left, top, right - left, bottom - top};
    if (from.w <= 0 || from.h <= 0)
        return;

    // frame(u, v) = pixels · (place + turn · scale · ((u, v) − handle))
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = rotation == 0.0f ? 1.0f : std::cos(radians);
    const float sine = rotation == 0.0f ? 0.0f : std::sin(radians);
    TRasterMap map;
    map.a = pixelsX * cosine * scaleX;
    map.b = -pixelsX * sine * scaleY;
    map.c = pixelsY * sine * scaleX;
    map.d = pixelsY * cosine * scaleY;
    map.x = (x + originX + barX) * pixelsX - (map.a * handleX + map.b * handleY);
    map.y = (y + originY + barY) * pixelsY - (map.c * handleX + map.d * handleY);
    const TRasterPaint paint = Paint();
    const bool white = paint.red == 255 && paint.green == 255 && paint.blue == 255;
    if (paint.blend == TBlend::Solid && image.opaque && !white)
    {
        TRasterPaint asItIs = paint;
        asItIs.red = asItIs.green = asItIs.blue = 255;
        raster.Draw(Tinted(texture, image, paint), from, map, asItIs);
        return;
    }
    raster.Draw(image, from, map, paint);
}

TPixels TRasterRenderer::ReadPixels()
{
    TPixels picture;
    if (!HasFrame())
        return picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgba.resize(static_cast<size_t>(frame.width) * frame.height * 4);
    std::uint8_t* to = picture.rgba.data();
    for (int y = 0; y < frame.height; ++y)
    {
        const std::uint32_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
        for (int x = 0; x < frame.width; ++x, to += 4)
        {
            to[0] = static_cast<std::uint8_t>(row[x] >> 16);
            to[1] = static_cast<std::uint8_t>(row[x] >> 8);
            to[2] = static_cast<std::uint8_t>(row[x]);
            to[3] = 255;
        }
    }
    return picture;
}

bool TRasterRenderer::OpenCanvas(bool& fresh)
{
    fresh = false;
    if (!HasFrame())
        return false;
    // The memory keeps its frame: a new one starts black, bars included.
    fresh = !frameKept;
    onCanvas = false;
    if (fresh)
        Clear();
    frameKept = true;
    onCanvas = true;
    canvasArea = {0, 0, virtualWidth, virtualHeight};
    ApplyClip();
    return true;
}

void TRasterRenderer::ClipCanvas(const TRectI& area)
{
    if (!onCanvas)
        return;
    canvasArea = area;
    ApplyClip();
    Changed(FramePixels(static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.x + area.w),
                        static_cast<float>(area.y + area.h)));
}

void TRasterRenderer::CloseCanvas()
{
    onCanvas = false;
    ApplyClip();
}
