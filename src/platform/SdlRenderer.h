#pragma once

#include "platform/Letterbox.h"
#include "platform/RasterRenderer.h"
#include "platform/Renderer.h"

#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// The drawing target on an SDL renderer, used by the SDL display device. It outlives the window it draws into:
// when the window is replaced, Attach() moves every texture to the new renderer, so texture ids stay valid.
class TSdlRenderer : public TRenderer
{
public:
    enum class TKind
    {
        Accelerated, // falls back to the software renderer when the driver has none
        Software
    };

    // Who draws a picture in memory: our own raster (as in a window without a graphics card), or SDL's software
    // renderer keeping the frame in the image or in a target texture (as on a graphics card).
    enum class TMemoryDrawing
    {
        Raster,
        SdlImage,
        SdlTexture
    };

    TSdlRenderer() = default;
    TSdlRenderer(const TSdlRenderer&) = delete;
    TSdlRenderer& operator=(const TSdlRenderer&) = delete;
    ~TSdlRenderer() override;

    // Creates a renderer for the window and re-uploads every texture into it; the previous renderer is
    // destroyed only when this succeeds. False with the reason in error otherwise. The virtual resolution,
    // viewport and origin start over at the new output's size; colour, alpha, blend, scale and rotation stay.
    // The picture size is the window size the game asked for: what OutputWidth() and OutputHeight() report
    // however the player resizes the window (it is fitted in with bars).
    bool Attach(SDL_Window* window, TKind kind, int pictureWidth, int pictureHeight, std::string& error);
    // Without a graphics card, the window's own memory is drawn into by our raster (SDL's software renderer where
    // the window's memory has a format the raster does not draw).
    // AttachMemory() does the same for an image in memory of the given size: no window, no display server and no
    // graphics driver. The image keeps its frame, as a window's memory does, and serves as the kept canvas.
    bool AttachMemory(int width, int height, std::string& error, TMemoryDrawing drawing = TMemoryDrawing::Raster);
    // Destroys the SDL renderer and its textures but keeps their pixels for the next Attach().
    void Detach();
    bool Attached() const { return renderer != nullptr || raster != nullptr; }
    // The window changed size: the picture is fitted into the new output.
    void OutputResized();
    // A pointer position between window pixels and the picture's pixels (the same while the window keeps the
    // size the game asked for).
    void ToPicture(int windowX, int windowY, int& pictureX, int& pictureY) const;
    void ToWindow(int pictureX, int pictureY, int& windowX, int& windowY) const;

    int OutputWidth() const override { return outputWidth; }
    int OutputHeight() const override { return outputHeight; }
    // Also resets the viewport to the whole virtual area; the origin is kept.
    void SetVirtualResolution(int width, int height) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetOrigin(float x, float y) override;
    void Clear() override;
    void Present(int sync) override;

    // Primitives use the current scale and rotation too: rectangles and ovals about their (x, y) corner, a
    // line about its first point, a polygon about the origin.
    void FillRect(float x, float y, float width, float height) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void FillOval(float x, float y, float width, float height) override;
    void FillPoly(const std::vector<TPointF>& points) override;

    TTextureId CreateTexture(const TPixels& pixels) override;
    void DestroyTexture(TTextureId texture) override;
    // An empty source rectangle (width or height 0) draws the whole texture.
    void DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                     float handleY) override;
    TPixels ReadPixels() override;
    bool OpenCanvas(bool& fresh) override;
    void ClipCanvas(const TRectI& area) override;
    void CloseCanvas() override;
    // Memory held by the textures' pixels kept on our side.
    std::size_t TextureBytes() const;

private:
    // Pixels are kept beside the SDL texture so the texture can be rebuilt for a new renderer (while the raster
    // draws, it keeps the only copy, in its own form, and these are empty).
    struct TTexture
    {
        SDL_Texture* handle = nullptr;
        TPixels pixels;
    };

    SDL_Texture* Upload(SDL_Renderer* target, const TPixels& pixels) const;
    static bool GraphicsDeviceFound();
    static bool RasterizesOnProcessor(SDL_Renderer* candidate);
    // Moves every texture into the created renderer and makes it the current one; the memory image, when given,
    // is owned from then on. On failure the created renderer is destroyed and the old one stays.
    bool Adopt(SDL_Renderer* created, SDL_Surface* memory, int pictureWidth, int pictureHeight, std::string& error);
    // Draws with our raster into the window's memory (none given: memory of its own); false when the window's
    // memory cannot be had in a format the raster draws.
    bool AdoptRaster(SDL_Window* target, int pictureWidth, int pictureHeight);
    // The raster with this renderer's colour, alpha, blend, scale and rotation.
    TRasterRenderer& Raster();
    void ApplyScaleAndClip();
    void ApplyDrawState();
    TPointF Transform(float x, float y, float anchorX, float anchorY) const;
    void FillTriangles(const std::vector<TPointF>& points, const std::vector<int>& indices);
    void FillFan(const std::vector<TPointF>& points);

    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TRasterRenderer> raster; // instead of an SDL renderer
    SDL_Window* window = nullptr;            // the raster's window, when it draws into one
    SDL_Surface* memory = nullptr; // the image a memory renderer draws into
    SDL_Texture* canvas = nullptr; // the kept picture of the last frame, picture-sized; made on first use
    bool onCanvas = false;
    // A software renderer draws into the window's memory, which keeps the frame between presents: that is the
    // canvas then (frameKept once it holds a whole frame).
    bool keepsFrame = false;
    bool frameKept = false;
    TRectI canvasArea; // in virtual units, while drawing on the canvas
    int outputWidth = 0; // the picture's size
    int outputHeight = 0;
    int realWidth = 0; // the window's
    int realHeight = 0;
    TLetterbox box;
    float barX = 0; // the bars' width in virtual units
    float barY = 0;
    TRectI viewport;
    float originX = 0;
    float originY = 0;
    int vsync = 1;
    std::map<TTextureId, TTexture> textures;
    TTextureId nextTexture = 1;
};
