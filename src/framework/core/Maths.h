#pragma once

#include <cstdint>

// The small shared functions every subsystem uses: curves over t in 0..1, easing over time, rectangle overlap,
// distance and angle (degrees), and Round. The random generators live in TRandom.

float Lerp(float a, float b, float t);
float SmoothStep(float a, float b, float t);
float EaseIn(float a, float b, float t);
float EaseOut(float a, float b, float t);
// Applies the smooth step n times to t.
float SmoothStepN(float t, int n);
float EaseInOutQuad(float start, float end, float t, float duration);
float EaseInOutQuint(float start, float end, float t, float duration);

// Touching edges count as overlapping.
int RectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
float Distance(float x1, float y1, float x2, float y2);
float AngleTo(float x1, float y1, float x2, float y2);
// floor(value + 0.5)
double Round(double value);

// Float to int as the game's arithmetic expects: truncation toward zero, with NaN and out-of-range values
// pinned instead of undefined.
int TruncToInt(double value);
