#include "platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

namespace
{
SDL_BlendMode ToSdlBlend(TBlend blend)
{
    switch (blend)
    {
    case TBlend::Alpha:
        return SDL_BLENDMODE_BLEND;
    case TBlend::Light:
        return SDL_BLENDMODE_ADD;
    case TBlend::Solid:
        break;
    }
    return SDL_BLENDMODE_NONE;
}

Uint8 AlphaMod(float alpha) { return static_cast<Uint8>(AlphaByte(alpha)); }

} // namespace

TSdlRenderer::~TSdlRenderer() { Detach(); }

SDL_Texture* TSdlRenderer::Upload(SDL_Renderer* target, const TPixels& pixels) const
{
    SDL_Texture* texture =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (texture == nullptr)
        return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4) != 0)
    {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool TSdlRenderer::Attach(SDL_Window* window, TKind kind, int pictureWidth, int pictureHeight, std::string& error)
{
    const Uint32 vsyncFlag = vsync != 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* created = nullptr;
    // Without a graphics device the driver could only rasterize on the processor: it is not even loaded then.
    const bool driverNamed = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (kind == TKind::Accelerated && (driverNamed || GraphicsDeviceFound()))
        created = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    // A graphics driver that rasterizes on the processor costs more than SDL's own drawing into the window's
    // memory, which also keeps the frame between presents, so a frame is only mended where it changed.
    // (A driver the player names in SDL_RENDER_DRIVER is kept.)
    if (created != nullptr && !driverNamed && RasterizesOnProcessor(created))
    {
        SDL_DestroyRenderer(created);
        created = nullptr;
    }
    if (created == nullptr)
    {
        // The window's memory is shown as it is, not through a texture of the graphics driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (AdoptRaster(window, pictureWidth, pictureHeight))
            return true;
        created = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
    if (created == nullptr)
    {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }

    if (!Adopt(created, nullptr, pictureWidth, pictureHeight, error))
        return false;
    SDL_RendererInfo info{};
    keepsFrame = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return true;
}

// True when the machine has a direct rendering device (a graphics card's node under /dev/dri).
bool TSdlRenderer::GraphicsDeviceFound()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return false;
}

// True for Mesa's software rasterizers behind an OpenGL renderer (as under a virtual display or without a GPU).
bool TSdlRenderer::RasterizesOnProcessor(SDL_Renderer* candidate)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(candidate, &info) != 0 || info.name == nullptr ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using TGetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int RendererName = 0x1F01; // GL_RENDERER
    const auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(RendererName) : nullptr;
    if (name == nullptr)
        return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(software) != std::string::npos)
            return true;
    return false;
}

bool TSdlRenderer::AttachMemory(int width, int height, std::string& error, TMemoryDrawing drawing)
{
    if (width <= 0 || height <= 0)
    {
        error = "cannot make a frame in memory of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (drawing == TMemoryDrawing::Raster)
        return AdoptRaster(nullptr, width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        error = std::string("cannot make a frame in memory: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* created = SDL_CreateSoftwareRenderer(surface);
    if (created == nullptr)
    {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    if (!Adopt(created, surface, width, height, error))
        return false;
    keepsFrame = drawing == TMemoryDrawing::SdlImage;
    return true;
}

bool TSdlRenderer::AdoptRaster(SDL_Window* target, int pictureWidth, int pictureHeight)
{
    if (target != nullptr)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(target);
        if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
            (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
            return false;
    }
    auto made = std::make_unique<TRasterRenderer>();
    if (raster != nullptr)
        made->GiveTextures(raster->TakeTextures());
    else
        for (const auto& [id, texture] : textures)
            if (!made->AddTexture(id, texture.pixels))
                return false;
    Detach();
    // The raster keeps the only copy of each texture's pixels.
    for (auto& entry : textures)
        entry.second.pixels = {};
    raster = std::move(made);
    window = target;
    // A new window starts unscaled, as the first one did; the caller sets its virtual resolution again.
    outputWidth = pictureWidth;
    outputHeight = pictureHeight;
    if (window == nullptr)
        raster->UseOwnFrame(pictureWidth, pictureHeight);
    originX = 0;
    originY = 0;
    raster->SetOrigin(0, 0);
    OutputResized();
    virtualWidth = raster->VirtualWidth();
    virtualHeight = raster->VirtualHeight();
    return true;
}

TRasterRenderer& TSdlRenderer::Raster()
{
    raster->SetColor(colorRed, colorGreen, colorBlue);
    raster->SetAlpha(alpha);
    raster->SetBlend(blend);
    raster->SetScale(scaleX, scaleY);
    raster->SetRotation(rotation);
    return *raster;
}

bool TSdlRenderer::Adopt(SDL_Renderer* created, SDL_Surface* surface, int pictureWidth, int pictureHeight,
                         std::string& error)
{
    std::map<TTextureId, SDL_Texture*> uploaded;
    std::map<TTextureId, TPixels> fromRaster;
    for (const auto& [id, texture] : textures)
    {
        if (raster != nullptr && texture.pixels.rgba.empty())
            fromRaster[id] = raster->PixelsOf(id);
        SDL_Texture* copy = Upload(created, texture.pixels.rgba.empty() ? fromRaster[id] : texture.pixels);
        if (copy == nullptr)
        {
            error = std::string("cannot move textures to the new renderer: ") + SDL_GetError();
            SDL_DestroyRenderer(created); // takes the textures made so far with it
            if (surface != nullptr)
                SDL_FreeSurface(surface);
            return false;
        }
        uploaded[id] = copy;
    }

    Detach();
    renderer = created;
    memory = surface;
    for (auto& [id, texture] : textures)
    {
        texture.handle = uploaded[id];
        if (texture.pixels.rgba.empty())
            texture.pixels = std::move(fromRaster[id]);
    }
    // A new window starts unscaled, as the first one did; the caller sets its virtual resolution again.
    virtualWidth = 0;
    virtualHeight = 0;
    originX = 0;
    originY = 0;
    outputWidth = pictureWidth;
    outputHeight = pictureHeight;
    OutputResized();
    return true;
}

void TSdlRenderer::Detach()
{
    if (raster != nullptr)
    {
        // The pixels are kept for the next Attach().
        for (auto& [id, texture] : textures)
            if (texture.pixels.rgba.empty())
                texture.pixels = raster->PixelsOf(id);
        raster.reset();
    }
    window = nullptr; // the window's memory goes with the window
    if (renderer == nullptr)
        return;
    if (canvas != nullptr)
        SDL_DestroyTexture(canvas);
    canvas = nullptr;
    onCanvas = false;
    keepsFrame = false;
    frameKept = false;
    for (auto& entry : textures)
    {
        SDL_DestroyTexture(entry.second.handle);
        entry.second.handle = nullptr;
    }
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (memory != nullptr)
    {
        SDL_FreeSurface(memory);
        memory = nullptr;
    }
}

void TSdlRenderer::OutputResized()
{
    if (raster != nullptr)
    {
        if (window != nullptr)
        {
            // The window's memory is made anew at its new size (and the old one freed). Without memory nothing is
            // drawn until the next resize brings some.
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            raster->UseFrame(surface != nullptr ? TRasterFrame{static_cast<std::uint32_t*>(surface->pixels),
                                                               surface->pitch / 4, surface->w, surface->h}
                                                : TRasterFrame{},
                             outputWidth, outputHeight);
        }
        box = raster->Box();
        realWidth = box.outputWidth;
        realHeight = box.outputHeight;
        return;
    }
    if (renderer == nullptr)
        return;
    frameKept = false; // a resized window has new memory
    SDL_GetRendererOutputSize(renderer, &realWidth, &realHeight);
    if (outputWidth <= 0 || outputHeight <= 0)
    {
        outputWidth = realWidth;
        outputHeight = realHeight;
    }
    box = TLetterbox::Fit(outputWidth, outputHeight, realWidth, realHeight);
    if (virtualWidth <= 0 || virtualHeight <= 0)
    {
        virtualWidth = outputWidth;
        virtualHeight = outputHeight;
        viewport = {0, 0, virtualWidth, virtualHeight};
    }
    ApplyScaleAndClip();
}

void TSdlRenderer::ToPicture(int windowX, int windowY, int& pictureX, int& pictureY) const
{
    if (!Attached() || box.Identity())
    {
        pictureX = windowX;
        pictureY = windowY;
        return;
    }
    box.ToPicture(windowX, windowY, pictureX, pictureY);
}

void TSdlRenderer::ToWindow(int pictureX, int pictureY, int& windowX, int& windowY) const
{
    if (!Attached() || box.Identity())
    {
        windowX = pictureX;
        windowY = pictureY;
        return;
    }
    box.ToWindow(pictureX, pictureY, windowX, windowY);
}

void TSdlRenderer::SetVirtualResolution(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    virtualWidth = width;
    virtualHeight = height;
    viewport = {0, 0, width, height};
    if (raster != nullptr)
        raster->SetVirtualResolution(width, height);
    ApplyScaleAndClip();
}

void TSdlRenderer::SetViewport(int x, int y, int width, int height)
{
    viewport = {x, y, std::max(width, 0), std::max(height, 0)};
    if (raster != nullptr)
        raster->SetViewport(x, y, width, height);
    ApplyScaleAndClip();
}

void TSdlRenderer::SetOrigin(float x, float y)
{
    originX = x;
    originY = y;
    if (raster != nullptr)
        raster->SetOrigin(x, y);
}

// The virtual area is stretched over the picture the game asked for, and the picture is fitted into the window as it
// really is (bars where the player gave it another shape), by the render scale rather than SDL's logical size,
// which would add bars of its own. Our viewport only clips; the origin alone moves what is drawn.
void TSdlRenderer::ApplyScaleAndClip()
{
    if (renderer == nullptr || virtualWidth <= 0 || virtualHeight <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return;
    SDL_RenderSetViewport(renderer, nullptr);
    const float pictureX = static_cast<float>(outputWidth) / virtualWidth;
    const float pictureY = static_cast<float>(outputHeight) / virtualHeight;
    if (onCanvas && !keepsFrame)
    {
        // The canvas texture is the picture itself: no bars.
        SDL_RenderSetScale(renderer, pictureX, pictureY);
        barX = 0;
        barY = 0;
    }
    else
    {
        SDL_RenderSetScale(renderer, static_cast<float>(realWidth) / box.virtualWidth * pictureX,
                           static_cast<float>(realHeight) / box.virtualHeight * pictureY);
        barX = box.originX / pictureX;
        barY = box.originY / pictureY;
    }
    // Drawing is clipped to the viewport and, on the canvas, to the area being mended.
    SDL_Rect clip{viewport.x, viewport.y, viewport.w, viewport.h};
    if (onCanvas)
    {
        const SDL_Rect port = clip;
        const SDL_Rect area{canvasArea.x, canvasArea.y, canvasArea.w, canvasArea.h};
        if (SDL_IntersectRect(&port, &area, &clip) == SDL_FALSE)
            clip = SDL_Rect{0, 0, 0, 0};
    }
    // SDL multiplies the clip rectangle by the scale in force when it is set, so this must follow the scale.
    clip.x += static_cast<int>(std::lround(barX));
    clip.y += static_cast<int>(std::lround(barY));
    SDL_RenderSetClipRect(renderer, &clip);
}

void TSdlRenderer::Clear()
{
    if (raster != nullptr)
        return raster->Clear();
    if (renderer == nullptr)
        return;
    if (onCanvas)
    {
        // Clearing the whole canvas would wipe what is kept outside the area being mended (bars are 0 on a
        // canvas texture).
        const SDL_Rect area{canvasArea.x + static_cast<int>(std::lround(barX)),
                            canvasArea.y + static_cast<int>(std::lround(barY)), canvasArea.w, canvasArea.h};
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &area);
        ApplyScaleAndClip();
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void TSdlRenderer::Present(int sync)
{
    if (raster != nullptr)
    {
        const std::vector<TRectI> areas = raster->TakeChanged();
        if (window == nullptr || areas.empty())
            return;
        std::vector<SDL_Rect> rects;
        rects.reserve(areas.size());
        for (const TRectI& area : areas)
            rects.push_back({area.x, area.y, area.w, area.h});
        // Fails when the window's memory was replaced (a resize not yet told): take the new memory, drawn whole next.
        if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
            OutputResized();
        return;
    }
    if (renderer == nullptr)
        return;
    const int wanted = sync != 0 ? 1 : 0; // -1 leaves the timing to the driver, which means waiting for it
    if (wanted != vsync)
    {
        SDL_RenderSetVSync(renderer, wanted); // unsupported by some drivers; presenting still works then
        vsync = wanted;
    }
    SDL_RenderPresent(renderer);
}

void TSdlRenderer::ApplyDrawState()
{
    SDL_SetRenderDrawBlendMode(renderer, ToSdlBlend(blend));
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colorRed), static_cast<Uint8>(colorGreen),
                           static_cast<Uint8>(colorBlue), AlphaMod(alpha));
}

TPointF TSdlRenderer::Transform(float x, float y, float anchorX, float anchorY) const
{
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float dx = (x - anchorX) * scaleX;
    const float dy = (y - anchorY) * scaleY;
    // y grows downwards, so a positive angle turns clockwise on screen.
    return {anchorX + dx * cosine - dy * sine + originX + barX,
            anchorY + dx * sine + dy * cosine + originY + barY};
}

void TSdlRenderer::FillTriangles(const std::vector<TPointF>& points, const std::vector<int>& indices)
{
    const SDL_Color color{static_cast<Uint8>(colorRed), static_cast<Uint8>(colorGreen),
                          static_cast<Uint8>(colorBlue), AlphaMod(alpha)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const auto& point : points)
        vertices.push_back(SDL_Vertex{SDL_FPoint{point.x, point.y}, color, SDL_FPoint{0, 0}});
    SDL_SetRenderDrawBlendMode(renderer, ToSdlBlend(blend));
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Fills a convex outline as a fan of triangles around its first point.
void TSdlRenderer::FillFan(const std::vector<TPointF>& points)
{
    if (points.size() < 3)
        return;
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int index = 1; index + 1 < static_cast<int>(points.size()); ++index)
        indices.insert(indices.end(), {0, index, index + 1});
    FillTriangles(points, indices);
}

void TSdlRenderer::FillRect(float x, float y, float width, float height)
{
    if (raster != nullptr)
        return Raster().FillRect(x, y, width, height);
    if (renderer == nullptr)
        return;
    if (rotation == 0.0f)
    {
        // Negative sizes or scales only flip the rectangle, so normalise them for SDL.
        float left = x + originX + barX;
        float top = y + originY + barY;
        float w = width * scaleX;
        float h = height * scaleY;
        if (w < 0)
        {
            left += w;
            w = -w;
        }
        if (h < 0)
        {
            top += h;
            h = -h;
        }
        ApplyDrawState();
        const SDL_FRect rect{left, top, w, h};
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    FillFan({Transform(x, y, x, y), Transform(x + width, y, x, y), Transform(x + width, y + height, x, y),
             Transform(x, y + height, x, y)});
}

void TSdlRenderer::Line(float x1, float y1, float x2, float y2)
{
    if (raster != nullptr)
        return Raster().Line(x1, y1, x2, y2);
    if (renderer == nullptr)
        return;
    const TPointF start = Transform(x1, y1, x1, y1);
    const TPointF end = Transform(x2, y2, x1, y1);
    ApplyDrawState();
    SDL_RenderDrawLineF(renderer, start.x, start.y, end.x, end.y);
}

void TSdlRenderer::FillOval(float x, float y, float width, float height)
{
    if (raster != nullptr)
        return Raster().FillOval(x, y, width, height);
    if (renderer == nullptr)
        return;
    const int segments = OvalSegments(width * scaleX * realWidth / std::max(virtualWidth, 1),
                                      height * scaleY * realHeight / std::max(virtualHeight, 1));
    const float centreX = x + width / 2;
    const float centreY = y + height / 2;
    std::vector<TPointF> points;
    points.reserve(segments + 1);
    points.push_back(Transform(centreX, centreY, x, y));
    for (int index = 0; index <= segments; ++index)
    {
        const float angle = 2.0f * std::numbers::pi_v<float> * index / segments;
        points.push_back(
            Transform(centreX + std::cos(angle) * width / 2, centreY + std::sin(angle) * height / 2, x, y));
    }
    FillFan(points);
}

void TSdlRenderer::FillPoly(const std::vector<TPointF>& points)
{
    if (raster != nullptr)
        return Raster().FillPoly(points);
    if (renderer == nullptr)
        return;
    std::vector<TPointF> transformed;
    transformed.reserve(points.size());
    for (const auto& point : points)
        transformed.push_back(Transform(point.x, point.y, 0, 0));
    FillFan(transformed);
}

TTextureId TSdlRenderer::CreateTexture(const TPixels& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        return NoTexture;
    TTexture texture;
    if (renderer != nullptr)
    {
        texture.handle = Upload(renderer, pixels);
        if (texture.handle == nullptr)
            return NoTexture;
    }
    if (raster != nullptr && !raster->AddTexture(nextTexture, pixels))
        return NoTexture;
    if (raster == nullptr)
        texture.pixels = pixels; // the raster keeps its own form, the only copy then
    const TTextureId id = nextTexture++;
    textures.emplace(id, std::move(texture));
    return id;
}

void TSdlRenderer::DestroyTexture(TTextureId texture)
{
    const auto found = textures.find(texture);
    if (found == textures.end())
        return;
    if (raster != nullptr)
        raster->RemoveTexture(texture);
    if (found->second.handle != nullptr)
        SDL_DestroyTexture(found->second.handle);
    textures.erase(found);
}

void TSdlRenderer::DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                               float handleY)
{
    if (raster != nullptr)
        return Raster().DrawTexture(texture, source, x, y, handleX, handleY);
    const auto found = textures.find(texture);
    if (renderer == nullptr || found == textures.end() || found->second.handle == nullptr)
        return;
    if (scaleX == 0.0f || scaleY == 0.0f)
        return;
    const TPixels& pixels = found->second.pixels;
    const SDL_Rect from = (source.w > 0 && source.h > 0) ? SDL_Rect{source.x, source.y, source.w, source.h}
                                                         : SDL_Rect{0, 0, pixels.width, pixels.height};
    const float width = from.w * std::abs(scaleX);
    const float height = from.h * std::abs(scaleY);
    // A mirrored picture is flipped inside its rectangle, so the handle sits at the mirrored place in it.
    const float handleInX = (scaleX < 0 ? from.w - handleX : handleX) * std::abs(scaleX);
    const float handleInY = (scaleY < 0 ? from.h - handleY : handleY) * std::abs(scaleY);
    const SDL_FRect to{x + originX + barX - handleInX, y + originY + barY - handleInY, width, height};
    const SDL_FPoint centre{handleInX, handleInY};
    const int flip = (scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0 ? SDL_FLIP_VERTICAL : 0);

    SDL_Texture* handle = found->second.handle;
    SDL_SetTextureBlendMode(handle, ToSdlBlend(blend));
    SDL_SetTextureColorMod(handle, static_cast<Uint8>(colorRed), static_cast<Uint8>(colorGreen),
                           static_cast<Uint8>(colorBlue));
    SDL_SetTextureAlphaMod(handle, AlphaMod(alpha));
    SDL_RenderCopyExF(renderer, handle, &from, &to, rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

bool TSdlRenderer::OpenCanvas(bool& fresh)
{
    if (raster != nullptr)
        return raster->OpenCanvas(fresh);
    fresh = false;
    if (renderer == nullptr || outputWidth <= 0 || outputHeight <= 0 || virtualWidth <= 0 || virtualHeight <= 0)
        return false;
    if (keepsFrame)
    {
        // The window keeps its frame: a new one starts black, bars included.
        fresh = !frameKept;
        if (fresh)
        {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        frameKept = true;
        onCanvas = true;
        canvasArea = {0, 0, virtualWidth, virtualHeight};
        ApplyScaleAndClip();
        return true;
    }
    if (canvas == nullptr)
    {
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth,
                                   outputHeight);
        if (canvas == nullptr)
            return false;
        fresh = true;
    }
    if (SDL_SetRenderTarget(renderer, canvas) != 0)
        return false;
    onCanvas = true;
    canvasArea = {0, 0, virtualWidth, virtualHeight};
    ApplyScaleAndClip();
    return true;
}

void TSdlRenderer::ClipCanvas(const TRectI& area)
{
    if (raster != nullptr)
        return raster->ClipCanvas(area);
    if (!onCanvas)
        return;
    canvasArea = area;
    ApplyScaleAndClip();
}

void TSdlRenderer::CloseCanvas()
{
    if (raster != nullptr)
        return raster->CloseCanvas();
    if (!onCanvas)
        return;
    if (keepsFrame)
    {
        onCanvas = false;
        ApplyScaleAndClip();
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    onCanvas = false;
    // The picture goes into its box in the window, the bars around it black.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const float scale = static_cast<float>(realWidth) / std::max(box.virtualWidth, 1);
    const SDL_FRect into{box.originX * scale, box.originY * scale, outputWidth * scale, outputHeight * scale};
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(canvas, 255, 255, 255);
    SDL_SetTextureAlphaMod(canvas, 255);
    SDL_SetTextureScaleMode(canvas, box.Identity() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer, canvas, nullptr, &into);
    ApplyScaleAndClip();
}

// The whole window as it is, bars included.
TPixels TSdlRenderer::ReadPixels()
{
    if (raster != nullptr)
        return raster->ReadPixels();
    TPixels frame;
    if (renderer == nullptr || realWidth <= 0 || realHeight <= 0)
        return frame;
    frame.width = realWidth;
    frame.height = realHeight;
    frame.rgba.assign(static_cast<size_t>(realWidth) * realHeight * 4, 0);
    const SDL_Rect whole{0, 0, realWidth, realHeight};
    // Read in window pixels: the render scale would shrink the rectangle.
    float keptX = 1;
    float keptY = 1;
    SDL_RenderGetScale(renderer, &keptX, &keptY);
    SDL_Rect keptClip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &keptClip);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetClipRect(renderer, nullptr);
    const bool read =
        SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), realWidth * 4) == 0;
    SDL_RenderSetScale(renderer, keptX, keptY);
    SDL_RenderSetClipRect(renderer, clipped ? &keptClip : nullptr);
    return read ? frame : TPixels{};
}

std::size_t TSdlRenderer::TextureBytes() const
{
    std::size_t total = 0;
    for (const auto& entry : textures)
        total += entry.second.pixels.rgba.size();
    if (raster != nullptr)
        total += raster->TextureBytes();
    return total;
}
