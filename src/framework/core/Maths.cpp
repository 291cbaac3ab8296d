/*
 * Plain functions without shared state. The curves pass t through a polynomial and blend between
 * two ends; they do not clamp t, so the caller has to keep it in range.
 */
#include "framework/core/Maths.h"

#include <climits>
#include <cmath>

namespace
{
constexpr float DegreesPerRadian = 57.29577951308232f;

float Smooth(float t)
{
    // Flat at both ends: 0.25 gives 0.15625, 0.5 gives 0.5.
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float SmoothStep(float a, float b, float t)
{
    return a + (b - a) * Smooth(t);
}

float EaseIn(float a, float b, float t)
{
    const float s = Smooth(t);
    return a + (b - a) * s * s;
}

float EaseOut(float a, float b, float t)
{
    // EaseIn mirrored: at t = 0.5 this is 0.75 of the way, where EaseIn is at 0.25.
    const float inverse = 1.0f - Smooth(t);
    return a + (b - a) * (1.0f - inverse * inverse);
}

float SmoothStepN(float t, int n)
{
    for (int i = 0; i < n; ++i)
        t = Smooth(t);
    return t;
}

float EaseInOutQuad(float start, float end, float t, float duration)
{
    const float change = end - start;
    // u runs from 0 to 2 and the two halves meet at 1; duration must not be 0. From 0 to 10 with t
    // = 3 and duration 4, u is 1.5 and the result 8.75.
    const float u = t / (duration / 2.0f);
    if (u < 1.0f)
        return start + change / 2.0f * u * u;
    return start - change / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float EaseInOutQuint(float start, float end, float t, float duration)
{
    const float change = end - start;
    const float u = t / (duration / 2.0f);
    if (u < 1.0f)
        return start + change / 2.0f * u * u * u * u * u;
    const float v = u - 2.0f;
    return start + change / 2.0f * (v * v * v * v * v + 2.0f);
}

int RectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
{
    if (x1 > x2 + w2 || x1 + w1 < x2 || y1 > y2 + h2 || y1 + h1 < y2)
        return 0;
    return 1;
}

float Distance(float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

float AngleTo(float x1, float y1, float x2, float y2)
{
    return std::atan2(y2 - y1, x2 - x1) * DegreesPerRadian;
}

double Round(double value)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(value + 0.5);
}

int TruncToInt(double value)
{
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
