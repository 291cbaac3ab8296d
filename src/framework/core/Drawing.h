#pragma once

#include "framework/core/Image.h"
#include "platform/Types.h"

#include <vector>

// Drawing in game coordinates: the x of each call gets the wide-screen offset added, so the 1024-wide normal
// area sits in the middle of the 1366-wide area in wide mode. The renderer's colour, alpha, blend, scale and
// rotation state apply.

void DrawImageAt(const TImage& image, float x, float y, int frame, int useOffset);
void DrawRectAt(float x, float y, float w, float h);
void DrawOvalAt(float x, float y, float w, float h);
void DrawLineAt(float x1, float y1, float x2, float y2);
void DrawPolyAt(std::vector<TPointF> points);
// The source rectangle (sx, sy, sw, sh) of a frame, scaled to w x h, with the handle (hx, hy) in destination units.
void DrawSubImageRectAt(const TImage& image, float x, float y, float w, float h, float sx, float sy, float sw,
                        float sh, float hx, float hy, int frame);
// The source rectangle (sx, sy, w, h) of a frame at its own size, top-left at (x, y).
void DrawImageRectAt(const TImage& image, float x, float y, float sx, float sy, float w, float h, int frame);

// Drawing state helpers.
void SetColor(int red, int green, int blue);
void SetAlpha(float alpha);
void SetBlend(TBlend blend);
void SetScale(float x, float y);
void SetRotation(float degrees);
// White, opaque, unscaled, unrotated, alpha blending.
void ResetDrawState();
