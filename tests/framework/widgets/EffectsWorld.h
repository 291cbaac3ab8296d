#pragma once

#include "framework/core/Game.h"
#include "framework/resources/GameImage.h"
#include "support/TestGame.h"

#include <memory>
#include <string>
#include <vector>

// A game with a recording renderer, one whole tick per Delta, and pictures made straight on the renderer, for
// the sprite, particle and slide tests.
class TEffectsWorld
{
public:
    using TCall = TRecordingRenderer::TCall;
    using TKind = TRecordingRenderer::TCallKind;

    TEffectsWorld() { test.game.FixedRateLogic->Delta = 1; }

    // A picture of frames side by side, each frameWidth x frameHeight, handle at the centre when mid is set.
    TGameImageRef Picture(int frameWidth, int frameHeight, int frames = 1, int mid = 1)
    {
        TPixels pixels;
        pixels.width = frameWidth * frames;
        pixels.height = frameHeight;
        pixels.rgba.assign(static_cast<std::size_t>(pixels.width) * pixels.height * 4, 255);
        const TTextureId texture = Renderer().CreateTexture(pixels);
        auto image = std::make_shared<TImage>(texture, pixels.width, pixels.height, frameWidth, frameHeight, frames);
        return TGameImage::CreateFromImage(image, "picture", mid);
    }

    // One rectangle of a shared sheet, as the image store makes atlas entries.
    static TGameImageRef AtlasEntry(const TGameImageRef& sheet, int x, int y, int w, int h, int mid)
    {
        auto entry = std::make_shared<TGameImage>();
        entry->image = sheet->image;
        entry->x = x;
        entry->y = y;
        entry->w = w;
        entry->h = h;
        entry->w2 = static_cast<float>(w / 2);
        entry->h2 = static_cast<float>(h / 2);
        entry->midhandled = mid;
        entry->atlas = 1;
        return entry;
    }

    std::vector<TCall> Draws() const { return test.display.renderer.CallsOf(TKind::DrawTexture); }
    std::vector<TCall> Rects() const { return test.display.renderer.CallsOf(TKind::FillRect); }
    void ClearCalls() { Renderer().calls.clear(); }
    TRecordingRenderer& Renderer() { return test.Renderer(); }

    TTestGame test;
};
