/*
 * Builds, measures and draws named pictures. The ways of creating one share an order: name, image,
 * GetSize, then MidHandle, since the last two read the image. Draw takes one of two paths: an
 * ordinary picture is drawn by frame with the handle kept in the image, while an atlas entry cuts
 * its own rectangle out of the texture and works out its handle itself.
 */
#include "framework/resources/GameImage.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageLoading.h"

namespace
{
int NextPowerOfTwo(int value)
{
    int result = 1;
    // 100 gives 128, 64 stays 64 and 0 gives 1. The cap stops the shift before it would overflow
    // int.
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

int FrameCount(const TGameImage& entry)
{
    // An atlas entry is one rectangle, whatever frames its texture has.
    return entry.atlas || !entry.image ? 1 : entry.image->FrameCount();
}
} // namespace

int TGameImage::CalcRAM() const
{
    return w * 4 * h * FrameCount(*this);
}

int TGameImage::CalcVRAM() const
{
    // 100 x 50 with 3 frames: 128 * 4 * 64 * 3 = 98304 bytes, against 60000 from CalcRAM.
    return NextPowerOfTwo(w) * 4 * NextPowerOfTwo(h) * FrameCount(*this);
}

TGameImageRef TGameImage::Create(const std::string& path, int flags, int midHandle)
{
    auto entry = std::make_shared<TGameImage>();
    entry->Load(path, flags, midHandle);
    return entry;
}

TGameImageRef TGameImage::CreateAuto(const std::string& path, int frameWidth, int frameHeight, int first,
                                     int count, int flags, int midHandle)
{
    auto entry = std::make_shared<TGameImage>();
    // For a count below 2 the frame size and first are ignored.
    if (count < 2)
        entry->Load(path, flags, midHandle);
    else
        entry->LoadAnim(path, frameWidth, frameHeight, first, count, flags, midHandle);
    return entry;
}

TGameImageRef TGameImage::CreateFromImage(TImageRef image, const std::string& name, int midHandle)
{
    auto entry = std::make_shared<TGameImage>();
    // The whole name is upper-cased; a folder or extension in it stays, unlike in Load.
    entry->name = ToUpperAscii(name);
    entry->image = std::move(image);
    entry->GetSize();
    entry->MidHandle(midHandle);
    return entry;
}

void TGameImage::Draw(float drawX, float drawY, int frame) const
{
    if (!image)
        return;
    if (!atlas)
    {
        DrawImageAt(*image, drawX, drawY, frame, 1);
        return;
    }
    // Half is taken in whole pixels, so a width of 15 gives 7, the same as w2 from GetSize.
    const float handleX = midhandled ? static_cast<float>(w / 2) : 0.0f;
    const float handleY = midhandled ? static_cast<float>(h / 2) : 0.0f;
    DrawSubImageRectAt(*image, drawX, drawY, static_cast<float>(w), static_cast<float>(h), static_cast<float>(x),
                       static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), handleX, handleY, 0);
}

void TGameImage::GetSize()
{
    w = image ? image->FrameWidth() : 0;
    h = image ? image->FrameHeight() : 0;
    w2 = static_cast<float>(w / 2);
    h2 = static_cast<float>(h / 2);
}

void TGameImage::Load(const std::string& path, int flags, int midHandle)
{
    name = UpperStemOf(path);
    image = LoadImageOrFail(path, flags);
    GetSize();
    MidHandle(midHandle);
    if (Game->PrecacheOnLoad)
        Precache();
}

void TGameImage::LoadAnim(const std::string& path, int frameWidth, int frameHeight, int first, int count,
                          int flags, int midHandle)
{
    name = UpperStemOf(path);
    image = LoadAnimImageOrFail(path, frameWidth, frameHeight, first, count, flags);
    GetSize();
    MidHandle(midHandle);
    if (Game->PrecacheOnLoad)
        Precache();
}

void TGameImage::MidHandle(int on)
{
    // The flag is kept even without an image; Draw reads it for atlas entries only.
    midhandled = on ? 1 : 0;
    if (!image)
        return;
    if (on)
        image->MidHandle();
    else
        image->SetHandle(0, 0);
}
