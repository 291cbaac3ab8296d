#pragma once

#include "platform/Types.h"

#include <memory>
#include <string>

// A picture on the drawing target: one uploaded texture cut into equal frames, with a handle (the drawing
// origin). Images are shared: every user holds a reference, and the texture is freed with the last one.
class TImage
{
public:
    TImage(TTextureId texture, int textureWidth, int textureHeight, int frameWidth, int frameHeight,
           int frameCount);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    TTextureId Texture() const { return texture; }
    int TextureWidth() const { return textureWidth; }
    int TextureHeight() const { return textureHeight; }
    int FrameWidth() const { return frameWidth; }
    int FrameHeight() const { return frameHeight; }
    int FrameCount() const { return frameCount; }
    // The source rectangle of a frame; frames run left to right, then top to bottom. Out-of-range frames wrap.
    TRectI FrameRect(int frame) const;

    void SetHandle(float x, float y);
    void MidHandle() { SetHandle(frameWidth / 2, frameHeight / 2); }
    float HandleX() const { return handleX; }
    float HandleY() const { return handleY; }

private:
    TTextureId texture;
    int textureWidth;
    int textureHeight;
    int frameWidth;
    int frameHeight;
    int frameCount;
    float handleX = 0;
    float handleY = 0;
};

using TImageRef = std::shared_ptr<TImage>;
