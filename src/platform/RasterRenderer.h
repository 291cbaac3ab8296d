#pragma once

#include "platform/Letterbox.h"
#include "platform/PixelRaster.h"
#include "platform/Renderer.h"

#include <map>
#include <vector>

// The drawing target drawn by the processor into frame memory: its own (a picture in memory) or memory kept
// elsewhere (a window's), into which the picture is fitted with bars. The memory keeps its frame between
// presents, so it is the kept canvas and a frame is mended only where it changed.
class TRasterRenderer : public TRenderer
{
public:
    // Draws into memory of its own, the picture itself.
    void UseOwnFrame(int width, int height);
    // Draws into memory owned elsewhere, which holds nothing yet; the picture the game asked for is fitted into it.
    void UseFrame(const TRasterFrame& memory, int pictureWidth, int pictureHeight);
    bool HasFrame() const { return frame.pixels != nullptr; }
    // The frame's pixels drawn since the last call (or since it was taken), for showing only those.
    std::vector<TRectI> TakeChanged();
    const TLetterbox& Box() const { return box; }

    // Textures with ids given by the owner (CreateTexture gives its own).
    bool AddTexture(TTextureId id, const TPixels& pixels);
    void RemoveTexture(TTextureId id);
    // A texture's pixels as they were given (back from the kept form: a nearly clear pixel may come back a step
    // or two off in colour); empty when there is none.
    TPixels PixelsOf(TTextureId id) const;
    // Every texture, handed to another raster whole.
    std::map<TTextureId, TRasterImage> TakeTextures();
    void GiveTextures(std::map<TTextureId, TRasterImage> given);
    std::size_t TextureBytes() const;

    int OutputWidth() const override { return pictureWidth; }
    int OutputHeight() const override { return pictureHeight; }
    // Also resets the viewport to the whole virtual area; the origin is kept.
    void SetVirtualResolution(int width, int height) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetOrigin(float x, float y) override;
    void Clear() override;
    void Present(int sync) override;
    void FillRect(float x, float y, float width, float height) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void FillOval(float x, float y, float width, float height) override;
    void FillPoly(const std::vector<TPointF>& points) override;
    TTextureId CreateTexture(const TPixels& pixels) override;
    void DestroyTexture(TTextureId texture) override;
    // An empty source rectangle (width or height 0) draws the whole texture.
    void DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                     float handleY) override;
    // The whole frame, bars included.
    TPixels ReadPixels() override;
    bool OpenCanvas(bool& fresh) override;
    void ClipCanvas(const TRectI& area) override;
    void CloseCanvas() override;

private:
    void Fit();
    void ApplyClip();
    // A point in virtual units, turned and scaled about the anchor, in frame pixels.
    TPointF ToFrame(float x, float y, float anchorX, float anchorY) const;
    // A rectangle in virtual units (bars not included) as the frame pixels it covers.
    TRectI FramePixels(float left, float top, float right, float bottom) const;
    TRasterPaint Paint() const;
    // Drawing with no alpha at all over the frame changes nothing.
    bool Unseen() const;
    void Changed(const TRectI& area);
    // An opaque picture drawn Solid with the same tint frame after frame (a dimmed backdrop) is tinted once and
    // kept; the copy is then laid down as it is.
    const TRasterImage& Tinted(TTextureId id, const TRasterImage& image, const TRasterPaint& paint);

    std::vector<std::uint32_t> ownMemory;
    TRasterFrame frame;
    TPixelRaster raster;
    int pictureWidth = 0;
    int pictureHeight = 0;
    TLetterbox box;
    float pixelsX = 1; // frame pixels per virtual unit
    float pixelsY = 1;
    float barX = 0; // the bars' size in virtual units
    float barY = 0;
    TRectI viewport;
    float originX = 0;
    float originY = 0;
    bool frameKept = false;
    bool onCanvas = false;
    TRectI canvasArea;
    std::vector<TRectI> changed;
    bool allChanged = false;
    std::map<TTextureId, TRasterImage> textures;
    struct TTinted
    {
        TTextureId id = NoTexture;
        int red = 255;
        int green = 255;
        int blue = 255;
        TRasterImage image;
    };
    std::vector<TTinted> tinted; // the last few, newest last
    TTextureId nextTexture = 1;
};
