/*
 * Turns drawing calls in game coordinates into renderer calls by adding the wide-screen offset to
 * x and passing y through. Both the renderer and the offset are fetched from Game on each call, so
 * Game and its Display must be set before anything is drawn. The state setters go straight to the
 * renderer, and what they set stays in force for later draws until it is changed or ResetDrawState
 * runs.
 */
#include "framework/core/Drawing.h"

#include "framework/core/Game.h"

#include <cmath>

namespace
{
TRenderer& Target()
{
    return *Game->Renderer();
}

float Offset()
{
    return Game->WideScreenOffSetX;
}
} // namespace

void DrawImageAt(const TImage& image, float x, float y, int frame, int useOffset)
{
    // With useOffset 0 the caller's x is taken as a position on the whole screen, not within the
    // normal area.
    const float dx = useOffset ? x + Offset() : x;
    Target().DrawTexture(image.Texture(), image.FrameRect(frame), dx, y, image.HandleX(), image.HandleY());
}

void DrawRectAt(float x, float y, float w, float h)
{
    Target().FillRect(x + Offset(), y, w, h);
}

void DrawOvalAt(float x, float y, float w, float h)
{
    Target().FillOval(x + Offset(), y, w, h);
}

void DrawLineAt(float x1, float y1, float x2, float y2)
{
    Target().Line(x1 + Offset(), y1, x2 + Offset(), y2);
}

// The points arrive by value, so shifting them leaves the caller's list as it was.
void DrawPolyAt(std::vector<TPointF> points)
{
    for (TPointF& point : points)
        point.x += Offset();
    Target().FillPoly(points);
}

void DrawSubImageRectAt(const TImage& image, float x, float y, float w, float h, float sx, float sy, float sw,
                        float sh, float hx, float hy, int frame)
{
    // An empty source would make the fit factors below divide by zero.
    if (sw <= 0 || sh <= 0)
        return;
    TRenderer& target = Target();
    const TRectI frameRect = image.FrameRect(frame);
    const TRectI source{frameRect.x + static_cast<int>(sx), frameRect.y + static_cast<int>(sy),
                        static_cast<int>(sw), static_cast<int>(sh)};
    // The destination size becomes an extra scale on top of the one in force; the handle is in destination
    // units, so it is turned back into source units for the renderer.
    const float scaleX = target.GetScaleX();
    const float scaleY = target.GetScaleY();
    // A 64-wide source drawn 128 wide gives fitX 2; under a scale of 0.5 the renderer gets 1.0,
    // and a handle of 32 becomes 16.
    const float fitX = w / sw;
    const float fitY = h / sh;
    target.SetScale(scaleX * fitX, scaleY * fitY);
    target.DrawTexture(image.Texture(), source, x + Offset(), y, fitX != 0 ? hx / fitX : 0,
                       fitY != 0 ? hy / fitY : 0);
    // The caller's scale is put back, or later draws would inherit the fit factors.
    target.SetScale(scaleX, scaleY);
}

void DrawImageRectAt(const TImage& image, float x, float y, float sx, float sy, float w, float h, int frame)
{
    if (w <= 0 || h <= 0)
        return;
    const TRectI frameRect = image.FrameRect(frame);
    const TRectI source{frameRect.x + static_cast<int>(sx), frameRect.y + static_cast<int>(sy),
                        static_cast<int>(w), static_cast<int>(h)};
    Target().DrawTexture(image.Texture(), source, x + Offset(), y, 0, 0);
}

void SetColor(int red, int green, int blue)
{
    Target().SetColor(red, green, blue);
}

void SetAlpha(float alpha)
{
    Target().SetAlpha(alpha);
}

void SetBlend(TBlend blend)
{
    Target().SetBlend(blend);
}

void SetScale(float x, float y)
{
    Target().SetScale(x, y);
}

void SetRotation(float degrees)
{
    Target().SetRotation(degrees);
}

void ResetDrawState()
{
    TRenderer& target = Target();
    target.SetColor(255, 255, 255);
    target.SetAlpha(1.0f);
    target.SetBlend(TBlend::Alpha);
    target.SetScale(1.0f, 1.0f);
    target.SetRotation(0.0f);
}
