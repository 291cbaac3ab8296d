#pragma once

#include "platform/Renderer.h"

#include <map>
#include <vector>

// Stands between the game and the real drawing target: a frame's drawing calls are kept as a list and reach the
// target only when the frame is shown and differs from the last one shown, so a still screen costs no drawing.
// In the software-only mode (headless runs) nothing is drawn until somebody reads the pixels.
class TDrawListRenderer : public TRenderer
{
public:
    enum class TShowing
    {
        OnPresent,   // a changed frame is drawn and shown at Present
        OnReadPixels // frames are only kept; ReadPixels draws the latest one
    };

    // One kept drawing call with the drawing state in force when it was made.
    struct TDrawCall
    {
        enum class TKind
        {
            Clear,
            FillRect,
            Line,
            FillOval,
            FillPoly,
            DrawTexture
        };
        TKind kind = TKind::Clear;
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

        bool operator==(const TDrawCall& other) const;
    };

    // The target must outlive this renderer.
    explicit TDrawListRenderer(TRenderer& target, TShowing showing = TShowing::OnPresent);

    int OutputWidth() const override { return target.OutputWidth(); }
    int OutputHeight() const override { return target.OutputHeight(); }
    void SetVirtualResolution(int width, int height) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetOrigin(float x, float y) override;
    void Clear() override;
    // Ends the frame: draws and shows it when it differs from the last one shown (or the output was spoiled).
    void Present(int sync) override;
    void FillRect(float x, float y, float width, float height) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void FillOval(float x, float y, float width, float height) override;
    void FillPoly(const std::vector<TPointF>& points) override;
    TTextureId CreateTexture(const TPixels& pixels) override;
    void DestroyTexture(TTextureId texture) override;
    void DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                     float handleY) override;
    // The frame drawn so far (or, right after Present, the frame just ended), drawn onto the target first.
    TPixels ReadPixels() override;

    // The next frame is shown even when it equals the last: the window was uncovered, resized or replaced.
    // Also takes over the target's virtual resolution, which a new or resized output may have reset.
    void Invalidate();

    // Frames the game ended with Present, and of those the ones that reached the target.
    long long FramesDrawn() const { return framesDrawn; }
    long long FramesPresented() const { return framesPresented; }
    const std::vector<TDrawCall>& CurrentList() const { return current; }

    // The areas (virtual units, origin included) that differ between two frames' lists: for every place in the
    // lists where the calls differ, where the old call drew and where the new one draws, joined into a few
    // rectangles. Outside them both frames draw the very same calls, so the same pixels.
    std::vector<TRectF> ChangedAreas(const std::vector<TDrawCall>& before, const std::vector<TDrawCall>& after) const;
    // Where a call may touch pixels, with a margin for filtering and edge smoothing; a clear touches everything.
    TRectF Reach(const TDrawCall& call) const;
    // True when the call paints every pixel of the area (virtual units, origin included) whatever was there: an
    // unturned Solid picture or an unturned opaque rectangle over it, inside the viewport. Nothing drawn before it
    // shows there.
    bool Hides(const TDrawCall& call, const TRectF& area) const;

private:
    TDrawCall& Keep(TDrawCall::TKind kind, float x = 0, float y = 0, float width = 0, float height = 0);
    // Clears the target and draws the list onto it.
    void Replay(const std::vector<TDrawCall>& list);
    void ReplayCall(const TDrawCall& call);
    // Mends the target's kept canvas from the shown frame to the current one, or draws it whole.
    void MendCanvas(bool whole);
    TRectF Whole() const;

    TRenderer& target;
    TShowing showing;
    std::vector<TDrawCall> current;
    std::vector<TDrawCall> shown;
    // What the target's back buffer holds: nothing known, the frame being drawn, or the last one shown.
    enum class THeld
    {
        Unknown,
        Current,
        Shown
    };
    THeld held = THeld::Unknown;
    bool spoiled = true;
    bool canvasHoldsShown = false; // the target's canvas holds the frame last shown
    float originX = 0;
    float originY = 0;
    TRectI viewport; // as the target clips; empty until set, the whole virtual area then
    struct TSize
    {
        int width = 0;
        int height = 0;
    };
    std::map<TTextureId, TSize> textureSizes;
    long long framesDrawn = 0;
    long long framesPresented = 0;
};
