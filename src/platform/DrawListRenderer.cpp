#include "platform/DrawListRenderer.h"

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
    Invalidate();
}

void TDrawListRenderer::SetViewport(int x, int y, int width, int height)
{
    target.SetViewport(x, y, width, height);
    Invalidate();
}

void TDrawListRenderer::SetOrigin(float x, float y)
{
    target.SetOrigin(x, y);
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

TTextureId TDrawListRenderer::CreateTexture(const TPixels& pixels) { return target.CreateTexture(pixels); }

void TDrawListRenderer::DestroyTexture(TTextureId texture) { target.DestroyTexture(texture); }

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
        if (held != THeld::Current)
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
