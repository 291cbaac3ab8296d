#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Plain value types shared by the platform interfaces and everything above them, so no SDL type leaks upwards.

struct TRectI
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct TPointF
{
    float x = 0;
    float y = 0;
};

// A rectangle by its edges.
struct TRectF
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    float Area() const { return Empty() ? 0.0f : (right - left) * (bottom - top); }
    bool Meets(const TRectF& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// How a drawn pixel combines with the frame: replace it, blend by alpha, or add light.
enum class TBlend
{
    Solid,
    Alpha,
    Light
};

// An RGBA image in memory, 8 bits a channel, rows top to bottom, no padding.
struct TPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* Row(int y) { return rgba.data() + static_cast<size_t>(y) * width * 4; }
    const std::uint8_t* Row(int y) const { return rgba.data() + static_cast<size_t>(y) * width * 4; }
};

using TTextureId = int;
constexpr TTextureId NoTexture = 0;
