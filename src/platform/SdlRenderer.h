#pragma once

#include "platform/Renderer.h"

#include <map>
#include <string>

struct SDL_Renderer;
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

    TSdlRenderer() = default;
    TSdlRenderer(const TSdlRenderer&) = delete;
    TSdlRenderer& operator=(const TSdlRenderer&) = delete;
    ~TSdlRenderer() override;

    // Creates a renderer for the window and re-uploads every texture into it; the previous renderer is
    // destroyed only when this succeeds. False with the reason in error otherwise. The virtual resolution,
    // viewport and origin start over at the new output's size; colour, alpha, blend, scale and rotation stay.
    bool Attach(SDL_Window* window, TKind kind, std::string& error);
    // Destroys the SDL renderer and its textures but keeps their pixels for the next Attach().
    void Detach();
    bool Attached() const { return renderer != nullptr; }
    // The window changed size: the virtual resolution is scaled onto the new output.
    void OutputResized();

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

private:
    // Pixels are kept beside the SDL texture so the texture can be rebuilt for a new renderer.
    struct TTexture
    {
        SDL_Texture* handle = nullptr;
        TPixels pixels;
    };

    SDL_Texture* Upload(SDL_Renderer* target, const TPixels& pixels) const;
    void ApplyScaleAndClip();
    void ApplyDrawState();
    TPointF Transform(float x, float y, float anchorX, float anchorY) const;
    void FillTriangles(const std::vector<TPointF>& points, const std::vector<int>& indices);
    void FillFan(const std::vector<TPointF>& points);

    SDL_Renderer* renderer = nullptr;
    int outputWidth = 0;
    int outputHeight = 0;
    TRectI viewport;
    float originX = 0;
    float originY = 0;
    int vsync = 1;
    std::map<TTextureId, TTexture> textures;
    TTextureId nextTexture = 1;
};
