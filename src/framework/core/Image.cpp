/*
 * Clamps the frame size and count to at least 1 on construction, which lets the frame lookup
 * divide by them, and gives the texture back to the renderer on destruction.
 */
#include "framework/core/Image.h"

#include "framework/core/Game.h"

#include <algorithm>

TImage::TImage(TTextureId texture, int textureWidth, int textureHeight, int frameWidth, int frameHeight,
               int frameCount)
    : texture(texture), textureWidth(textureWidth), textureHeight(textureHeight),
      frameWidth(std::max(frameWidth, 1)), frameHeight(std::max(frameHeight, 1)),
      frameCount(std::max(frameCount, 1))
{
}

TImage::~TImage()
{
    if (Game && Game->Renderer() && texture != NoTexture)
        Game->Renderer()->DestroyTexture(texture);
}

TRectI TImage::FrameRect(int frame) const
{
    const int columns = std::max(textureWidth / frameWidth, 1);
    // C++ keeps the sign in %, so the count is added before a second %: with 4 frames, -1 gives -1
    // + 4 = 3.
    if (frame < 0 || frame >= frameCount)
        frame = ((frame % frameCount) + frameCount) % frameCount;
    // With a 128-pixel wide texture and 32 by 32 frames, frame 5 lands in column 1, row 1, at (32,
    // 32).
    return {frame % columns * frameWidth, frame / columns * frameHeight, frameWidth, frameHeight};
}

void TImage::SetHandle(float x, float y)
{
    handleX = x;
    handleY = y;
}
