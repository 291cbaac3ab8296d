#include "platform/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace
{
bool SamePoints(const std::vector<TPointF>& a, const std::vector<TPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t index = 0; index < a.size(); ++index)
        if (a[index].x != b[index].x || a[index].y != b[index].y)
            return false;
    return true;
}
} // namespace

bool TDrawListRenderer::TDrawCall::operator==(const TDrawCall& other) const
{
    return kind == other.kind && x == other.x && y == other.y && width == other.width && height == other.height &&
           texture == other.texture && source.x == other.source.x && source.y == other.source.y &&
           source.w == other.source.w && source.h == other.source.h && handleX == other.handleX &&
           handleY == other.handleY && red == other.red && green == other.green && blue == other.blue &&
           alpha == other.alpha && blend == other.blend && scaleX == other.scaleX && scaleY == other.scaleY &&
           rotation == other.rotation && SamePoints(points, other.points);
}

TDrawListRenderer::TDrawListRenderer(TRenderer& target, TShowing showing) : target(target), showing(showing)
{
    virtualWidth = target.VirtualWidth();
    virtualHeight = target.VirtualHeight();
}

void TDrawListRenderer::SetVirtualResolution(int width, int height)
{
    target.SetVirtualResolution(width, height);
    viewport = {};
    Invalidate();
}

void TDrawListRenderer::SetViewport(int x, int y, int width, int height)
{
    target.SetViewport(x, y, width, height);
    viewport = {x, y, std::max(width, 0), std::max(height, 0)};
    Invalidate();
}

void TDrawListRenderer::SetOrigin(float x, float y)
{
    target.SetOrigin(x, y);
    originX = x;
    originY = y;
    Invalidate();
}

void TDrawListRenderer::Invalidate()
{
    spoiled = true;
    virtualWidth = target.VirtualWidth();
    virtualHeight = target.VirtualHeight();
}

TDrawListRenderer::TDrawCall& TDrawListRenderer::Keep(TDrawCall::TKind kind, float x, float y, float width,
                                                      float height)
{
    TDrawCall& call = current.emplace_back();
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.red = colorRed;
    call.green = colorGreen;
    call.blue = colorBlue;
    call.alpha = alpha;
    call.blend = blend;
    call.scaleX = scaleX;
    call.scaleY = scaleY;
    call.rotation = rotation;
    if (held == THeld::Current)
        held = THeld::Unknown;
    return call;
}

// A clear does not depend on the drawing state, so it is kept without it: the same frame drawn after a different
// one is still the same frame.
void TDrawListRenderer::Clear()
{
    current.emplace_back();
    if (held == THeld::Current)
        held = THeld::Unknown;
}

void TDrawListRenderer::FillRect(float x, float y, float width, float height)
{
    Keep(TDrawCall::TKind::FillRect, x, y, width, height);
}

void TDrawListRenderer::Line(float x1, float y1, float x2, float y2) { Keep(TDrawCall::TKind::Line, x1, y1, x2, y2); }

void TDrawListRenderer::FillOval(float x, float y, float width, float height)
{
    Keep(TDrawCall::TKind::FillOval, x, y, width, height);
}

void TDrawListRenderer::FillPoly(const std::vector<TPointF>& points)
{
    Keep(TDrawCall::TKind::FillPoly).points = points;
}

TTextureId TDrawListRenderer::CreateTexture(const TPixels& pixels)
{
    const TTextureId texture = target.CreateTexture(pixels);
    if (texture != NoTexture)
        textureSizes[texture] = {pixels.width, pixels.height};
    return texture;
}

void TDrawListRenderer::DestroyTexture(TTextureId texture)
{
    target.DestroyTexture(texture);
    textureSizes.erase(texture);
}

void TDrawListRenderer::DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                                    float handleY)
{
    TDrawCall& call = Keep(TDrawCall::TKind::DrawTexture, x, y);
    call.texture = texture;
    call.source = source;
    call.handleX = handleX;
    call.handleY = handleY;
}

void TDrawListRenderer::Present(int sync)
{
    ++framesDrawn;
    const bool changed = spoiled || current != shown;
    if (changed && showing == TShowing::OnPresent)
    {
        bool fresh = false;
        if (target.OpenCanvas(fresh))
        {
            MendCanvas(fresh || spoiled || !canvasHoldsShown);
            target.CloseCanvas();
            canvasHoldsShown = true;
        }
        else if (held != THeld::Current)
            Replay(current);
        target.Present(sync);
        held = THeld::Unknown; // a shown back buffer holds nothing reliable
        ++framesPresented;
        spoiled = false;
    }
    if (changed)
        std::swap(current, shown);
    if (held == THeld::Current)
        held = THeld::Shown;
    else if (changed && held == THeld::Shown)
        held = THeld::Unknown;
    current.clear();
}

TPixels TDrawListRenderer::ReadPixels()
{
    // During a frame, the frame drawn so far; right after a Present, the frame just ended.
    const bool during = !current.empty();
    const THeld wanted = during ? THeld::Current : THeld::Shown;
    if (held != wanted)
    {
        Replay(during ? current : shown);
        held = wanted;
        canvasHoldsShown = false; // the target may draw into its kept canvas itself
    }
    return target.ReadPixels();
}

void TDrawListRenderer::Replay(const std::vector<TDrawCall>& list)
{
    target.Clear();
    for (const TDrawCall& call : list)
        ReplayCall(call);
}

void TDrawListRenderer::ReplayCall(const TDrawCall& call)
{
    target.SetColor(call.red, call.green, call.blue);
    target.SetAlpha(call.alpha);
    target.SetBlend(call.blend);
    target.SetScale(call.scaleX, call.scaleY);
    target.SetRotation(call.rotation);
    switch (call.kind)
    {
    case TDrawCall::TKind::Clear:
        target.Clear();
        break;
    case TDrawCall::TKind::FillRect:
        target.FillRect(call.x, call.y, call.width, call.height);
        break;
    case TDrawCall::TKind::Line:
        target.Line(call.x, call.y, call.width, call.height);
        break;
    case TDrawCall::TKind::FillOval:
        target.FillOval(call.x, call.y, call.width, call.height);
        break;
    case TDrawCall::TKind::FillPoly:
        target.FillPoly(call.points);
        break;
    case TDrawCall::TKind::DrawTexture:
        target.DrawTexture(call.texture, call.source, call.x, call.y, call.handleX, call.handleY);
        break;
    }
}

TRectF TDrawListRenderer::Whole() const
{
    return {0, 0, static_cast<float>(virtualWidth), static_cast<float>(virtualHeight)};
}

// Only the areas that changed are drawn again, each clipped, with the calls that reach into it. When the changes
// cover most of the frame, one whole drawing is cheaper than several partial ones.
void TDrawListRenderer::MendCanvas(bool whole)
{
    std::vector<TRectF> areas = whole ? std::vector<TRectF>{Whole()} : ChangedAreas(shown, current);
    float changed = 0;
    for (const TRectF& area : areas)
        changed += area.Area();
    if (changed > 0.6f * Whole().Area())
        areas = {Whole()};
    std::vector<TRectF> reaches;
    reaches.reserve(current.size());
    for (const TDrawCall& call : current)
        reaches.push_back(Reach(call));
    for (TRectF area : areas)
    {
        // A line cut by the clip may be drawn with other pixels than the whole line: the area takes in every line
        // it meets.
        for (size_t index = 0; index < current.size(); ++index)
            if (current[index].kind == TDrawCall::TKind::Line && reaches[index].Meets(area))
            {
                const TRectF& line = reaches[index];
                area = {std::min(area.left, line.left), std::min(area.top, line.top), std::max(area.right, line.right),
                        std::max(area.bottom, line.bottom)};
            }
        // Whole pixels: a call is drawn again when it reaches any pixel the clip lets through.
        const TRectF pixels{std::floor(area.left), std::floor(area.top), std::ceil(area.right), std::ceil(area.bottom)};
        target.ClipCanvas({static_cast<int>(pixels.left), static_cast<int>(pixels.top),
                           static_cast<int>(pixels.right - pixels.left), static_cast<int>(pixels.bottom - pixels.top)});
        // What lies under the last call that hides the whole area is not drawn (a backdrop, a fade at full black).
        size_t first = current.size();
        while (first > 0 && !Hides(current[first - 1], pixels))
            --first;
        first = first > 0 ? first - 1 : 0;
        for (size_t index = first; index < current.size(); ++index)
            if (current[index].kind == TDrawCall::TKind::Clear || reaches[index].Meets(pixels))
                ReplayCall(current[index]);
    }
}

TRectF TDrawListRenderer::Reach(const TDrawCall& call) const
{
    constexpr float Margin = 2;
    std::vector<TPointF> corners;
    // Points about an anchor, scaled and turned as the target does (clockwise on screen for a positive angle).
    const float radians = call.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const auto place = [&](float anchorX, float anchorY, float dx, float dy) {
        dx *= call.scaleX;
        dy *= call.scaleY;
        corners.push_back({anchorX + dx * cosine - dy * sine, anchorY + dx * sine + dy * cosine});
    };
    switch (call.kind)
    {
    case TDrawCall::TKind::Clear:
        return {-1e9f, -1e9f, 1e9f, 1e9f};
    case TDrawCall::TKind::FillRect:
    case TDrawCall::TKind::FillOval:
        for (const float dx : {0.0f, call.width})
            for (const float dy : {0.0f, call.height})
                place(call.x, call.y, dx, dy);
        break;
    case TDrawCall::TKind::Line:
        place(call.x, call.y, 0, 0);
        place(call.x, call.y, call.width - call.x, call.height - call.y);
        break;
    case TDrawCall::TKind::FillPoly:
        for (const TPointF& point : call.points)
            place(0, 0, point.x, point.y);
        break;
    case TDrawCall::TKind::DrawTexture:
    {
        float width = static_cast<float>(call.source.w);
        float height = static_cast<float>(call.source.h);
        if (call.source.w <= 0 || call.source.h <= 0)
        {
            const auto size = textureSizes.find(call.texture);
            if (size == textureSizes.end())
                return {-1e9f, -1e9f, 1e9f, 1e9f};
            width = static_cast<float>(size->second.width);
            height = static_cast<float>(size->second.height);
        }
        for (const float u : {0.0f, width})
            for (const float v : {0.0f, height})
                place(call.x, call.y, u - call.handleX, v - call.handleY);
        break;
    }
    }
    if (corners.empty())
        return {};
    TRectF reach{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const TPointF& corner : corners)
    {
        reach.left = std::min(reach.left, corner.x);
        reach.top = std::min(reach.top, corner.y);
        reach.right = std::max(reach.right, corner.x);
        reach.bottom = std::max(reach.bottom, corner.y);
    }
    return {reach.left + originX - Margin, reach.top + originY - Margin, reach.right + originX + Margin,
            reach.bottom + originY + Margin};
}

bool TDrawListRenderer::Hides(const TDrawCall& call, const TRectF& area) const
{
    if (call.rotation != 0.0f)
        return false;
    // The viewport must hold the area: outside it no call draws, and only a clear would have.
    const TRectI port = viewport.w > 0 || viewport.h > 0 ? viewport : TRectI{0, 0, virtualWidth, virtualHeight};
    if (area.left < port.x || area.top < port.y || area.right > port.x + port.w || area.bottom > port.y + port.h)
        return false;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    switch (call.kind)
    {
    case TDrawCall::TKind::FillRect:
        if (call.blend != TBlend::Solid && !(call.blend == TBlend::Alpha && call.alpha >= 1.0f))
            return false;
        left = call.x;
        top = call.y;
        right = call.x + call.width * call.scaleX;
        bottom = call.y + call.height * call.scaleY;
        break;
    case TDrawCall::TKind::DrawTexture:
    {
        // A Solid picture writes every pixel it covers, clear ones too; one that does not exist draws nothing, and a
        // source rectangle reaching past the picture is cut to it.
        const auto size = textureSizes.find(call.texture);
        if (call.blend != TBlend::Solid || size == textureSizes.end())
            return false;
        float width = static_cast<float>(size->second.width);
        float height = static_cast<float>(size->second.height);
        if (call.source.w > 0 && call.source.h > 0)
        {
            if (call.source.x < 0 || call.source.y < 0 || call.source.x + call.source.w > size->second.width ||
                call.source.y + call.source.h > size->second.height)
                return false;
            width = static_cast<float>(call.source.w);
            height = static_cast<float>(call.source.h);
        }
        left = call.x - call.handleX * call.scaleX;
        top = call.y - call.handleY * call.scaleY;
        right = call.x + (width - call.handleX) * call.scaleX;
        bottom = call.y + (height - call.handleY) * call.scaleY;
        break;
    }
    default:
        return false;
    }
    // A picture is placed on whole pixels, up to a pixel away from where it would be: a margin of two inside the
    // frame. At the frame's edge there is nothing further to cover, so reaching the edge is enough.
    constexpr float Margin = 2;
    const TRectF whole = Whole();
    const TRectF cover{std::min(left, right) + originX, std::min(top, bottom) + originY,
                       std::max(left, right) + originX, std::max(top, bottom) + originY};
    return (cover.left <= area.left - Margin || (area.left <= whole.left && cover.left <= whole.left)) &&
           (cover.top <= area.top - Margin || (area.top <= whole.top && cover.top <= whole.top)) &&
           (cover.right >= area.right + Margin || (area.right >= whole.right && cover.right >= whole.right)) &&
           (cover.bottom >= area.bottom + Margin || (area.bottom >= whole.bottom && cover.bottom >= whole.bottom));
}

std::vector<TRectF> TDrawListRenderer::ChangedAreas(const std::vector<TDrawCall>& before,
                                                    const std::vector<TDrawCall>& after) const
{
    const TRectF whole = Whole();
    std::vector<TRectF> areas;
    const auto add = [&](const TRectF& reach) {
        const TRectF inside{std::max(reach.left, whole.left), std::max(reach.top, whole.top),
                            std::min(reach.right, whole.right), std::min(reach.bottom, whole.bottom)};
        if (!inside.Empty())
            areas.push_back(inside);
    };
    for (size_t index = 0; index < std::max(before.size(), after.size()); ++index)
    {
        const TDrawCall* old = index < before.size() ? &before[index] : nullptr;
        const TDrawCall* now = index < after.size() ? &after[index] : nullptr;
        if (old && now && *old == *now)
            continue;
        if (old)
            add(Reach(*old));
        if (now)
            add(Reach(*now));
    }
    const auto joined = [](const TRectF& a, const TRectF& b) {
        return TRectF{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
    };
    // Many changes (a deal in flight, a fade) make one area: sorting them out would cost more than it saves.
    constexpr size_t ManyChanges = 48;
    if (areas.size() > ManyChanges)
    {
        TRectF all = areas.front();
        for (const TRectF& area : areas)
            all = joined(all, area);
        return {all};
    }
    // Join overlapping rectangles, then the cheapest pairs until only a few are left: each area costs a pass over
    // the list.
    constexpr size_t MostAreas = 6;
    for (;;)
    {
        size_t bestA = 0;
        size_t bestB = 0;
        float bestGrowth = 0;
        bool found = false;
        for (size_t a = 0; a < areas.size(); ++a)
            for (size_t b = a + 1; b < areas.size(); ++b)
            {
                const float growth = joined(areas[a], areas[b]).Area() - areas[a].Area() - areas[b].Area();
                const bool worth = areas[a].Meets(areas[b]) || growth <= 0;
                if ((worth || areas.size() > MostAreas) && (!found || growth < bestGrowth))
                {
                    bestA = a;
                    bestB = b;
                    bestGrowth = growth;
                    found = true;
                }
            }
        if (!found)
            break;
        areas[bestA] = joined(areas[bestA], areas[bestB]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return areas;
}
