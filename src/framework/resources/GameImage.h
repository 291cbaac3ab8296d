#pragma once

#include "framework/core/Image.h"

#include <memory>
#include <string>

class TGameImage;
using TGameImageRef = std::shared_ptr<TGameImage>;

// A named picture of the image store: a whole file, a strip of equal frames, or one rectangle of a texture atlas.
// Game code finds it by name and draws it in game coordinates.
class TGameImage
{
public:
    std::string name; // store key, upper case
    TImageRef image;  // atlas entries: the whole atlas texture
    int w = 0;        // frame size; atlas entries: the rectangle's size
    int h = 0;
    float w2 = 0; // half of w and h, each halved as an integer first
    float h2 = 0;
    int midhandled = 0;
    int tag = 0; // free value for game code
    int x = 0;   // atlas entries: the rectangle's top-left corner in the atlas texture
    int y = 0;
    int atlas = 0;

    // Bytes of the pixel data: w x 4 x h x frames.
    int CalcRAM() const;
    // As CalcRAM with w and h each rounded up to a power of two.
    int CalcVRAM() const;
    // A new image loaded from path; a file that cannot be loaded is fatal.
    static TGameImageRef Create(const std::string& path, int flags, int midHandle);
    // Load when count < 2, else LoadAnim.
    static TGameImageRef CreateAuto(const std::string& path, int frameWidth, int frameHeight, int first, int count,
                                    int flags, int midHandle);
    static TGameImageRef CreateFromImage(TImageRef image, const std::string& name, int midHandle);
    // Draws a frame with its handle at (drawX, drawY) in game coordinates; atlas entries ignore the frame.
    void Draw(float drawX, float drawY, int frame = 0) const;
    void GetSize();
    void Load(const std::string& path, int flags, int midHandle);
    void LoadAnim(const std::string& path, int frameWidth, int frameHeight, int first, int count, int flags,
                  int midHandle);
    void MidHandle(int on);
    // Textures are uploaded when they are loaded, so there is nothing left to prepare.
    void Precache() {}
};
