#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

// An alpha of 0 to 1 (held there) as a byte.
int AlphaByte(float alpha);

// Segments enough that the edge of an oval of this size in output pixels looks round: 12 to 256.
int OvalSegments(float width, float height);

// The drawing target: primitives and textured quads in virtual (design) coordinates, with the colour, alpha,
// blend, scale and rotation state that the framework sets before each call. Back ends: SDL and recording.
class TRenderer
{
public:
    virtual ~TRenderer() = default;

    // Size of the real output in pixels.
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    // The virtual resolution is scaled onto the whole output; the viewport and origin are in virtual units.
    virtual void SetVirtualResolution(int width, int height) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void SetOrigin(float x, float y) = 0;
    int VirtualWidth() const { return virtualWidth; }
    int VirtualHeight() const { return virtualHeight; }

    // Clears the whole output (bars included) to black.
    virtual void Clear() = 0;
    // Shows the frame; sync 1 waits for the vertical blank, 0 does not, -1 lets the driver time it.
    virtual void Present(int sync) = 0;

    void SetColor(int red, int green, int blue);
    void GetColor(int& red, int& green, int& blue) const;
    void SetAlpha(float value) { alpha = value; }
    float GetAlpha() const { return alpha; }
    void SetBlend(TBlend mode) { blend = mode; }
    TBlend GetBlend() const { return blend; }
    void SetScale(float x, float y);
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    void SetRotation(float degrees) { rotation = degrees; }
    float GetRotation() const { return rotation; }

    virtual void FillRect(float x, float y, float width, float height) = 0;
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
    virtual void FillOval(float x, float y, float width, float height) = 0;
    virtual void FillPoly(const std::vector<TPointF>& points) = 0;

    // Textures are uploaded once; 0 is returned when the device refuses the upload.
    virtual TTextureId CreateTexture(const TPixels& pixels) = 0;
    virtual void DestroyTexture(TTextureId texture) = 0;

    // Draws the source rectangle of a texture so that its handle point lands on (x, y), applying the
    // current scale (negative mirrors), rotation about the handle, colour, alpha and blend.
    virtual void DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                             float handleY) = 0;

    // The frame as drawn so far, in output pixels.
    virtual TPixels ReadPixels() = 0;

    // A kept canvas: a target that can hold the last frame so that the next one is only mended where it changed.
    // OpenCanvas() sends drawing to the canvas (false when the target keeps none); fresh is set when the canvas
    // holds nothing yet (new, or lost with its renderer) and must be drawn whole. ClipCanvas() limits drawing to
    // an area in virtual units (origin included); a clear then clears only that area. CloseCanvas() puts the
    // canvas on the output (bars black) and sends drawing back there.
    virtual bool OpenCanvas(bool& fresh)
    {
        fresh = false;
        return false;
    }
    virtual void ClipCanvas(const TRectI& area) { (void)area; }
    virtual void CloseCanvas() {}

protected:
    int virtualWidth = 0;
    int virtualHeight = 0;
    int colorRed = 255;
    int colorGreen = 255;
    int colorBlue = 255;
    float alpha = 1.0f;
    TBlend blend = TBlend::Solid;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
};
