#pragma once

#include <memory>

// A drop shadow: offset in design pixels and opacity. Sprites draw their shadow with it; fonts and labels hand it
// to the text renderer before drawing shadowed text.
class TShadow
{
public:
    float X = 1;
    float Y = 1;
    float Alpha = 0.5f;
    float AlphaO = 0; // kept for callers
    float alphaE = 0;
    float timer = 0;

    static std::shared_ptr<TShadow> Create(float x, float y, float alpha);
    void Init(float x, float y, float alpha);
    // Makes X, Y and Alpha the text renderer's current shadow offset and opacity; they stay until changed.
    void ApplyToText() const;
    void Copy(const TShadow& other) { *this = other; }
    // Drawing colour black at the shadow's alpha.
    void Apply() const;
    // Drawing colour white, alpha 1.
    void Restore() const;
};
