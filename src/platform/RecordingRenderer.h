#pragma once

#include "platform/Renderer.h"

#include <map>
#include <vector>

// A renderer without a window for unit tests: every call is kept, with the drawing state in force, in calls,
// so a test can check what a widget drew. ReadPixels returns a black frame of the chosen output size.
class TRecordingRenderer : public TRenderer
{
public:
    enum class TCallKind
    {
        SetVirtualResolution,
        SetViewport,
        SetOrigin,
        Clear,
        Present,
        FillRect,
        Line,
        FillOval,
        FillPoly,
        CreateTexture,
        DestroyTexture,
        DrawTexture
    };

    // One call. x, y, width, height hold the call's numbers (a line's end point in width and height, a
    // Present's sync in x); the state fields are what was in force when it was made.
    struct TCall
    {
        TCallKind kind = TCallKind::Clear;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        std::vector<TPointF> points;
        TTextureId texture = NoTexture;
        TRectI source;
        float handleX = 0;
        float handleY = 0;
        int red = 255;
        int green = 255;
        int blue = 255;
        float alpha = 1;
        TBlend blend = TBlend::Solid;
        float scaleX = 1;
        float scaleY = 1;
        float rotation = 0;
        TPointF origin;
        TRectI viewport;
    };

    explicit TRecordingRenderer(int outputWidth = 1024, int outputHeight = 768);

    int OutputWidth() const override { return outputWidth; }
    int OutputHeight() const override { return outputHeight; }
    void SetOutputSize(int width, int height);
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
    void DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                     float handleY) override;
    TPixels ReadPixels() override;

    // Size of a live texture; false for an unknown or destroyed id.
    bool TextureSize(TTextureId texture, int& width, int& height) const;
    int LiveTextureCount() const { return static_cast<int>(textureSizes.size()); }
    // Calls of one kind, in order.
    std::vector<TCall> CallsOf(TCallKind kind) const;

    std::vector<TCall> calls;

private:
    TCall& Record(TCallKind kind, float x = 0, float y = 0, float width = 0, float height = 0);

    int outputWidth;
    int outputHeight;
    TRectI viewport;
    TPointF origin;
    std::map<TTextureId, std::pair<int, int>> textureSizes;
    TTextureId nextTexture = 1;
};
