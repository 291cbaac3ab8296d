#pragma once

#include "framework/core/Color.h"

#include <memory>
#include <string>

class TImageFont;
class TShadow;

// A font bundle that widgets keep: the image font with a colour, an optional drop shadow and an inverse colour
// for the highlighted state. Apply makes it the text renderer's current font and colour.
class TFont
{
public:
    virtual ~TFont() = default;

    std::shared_ptr<TColor> Color;
    int FixedWidth = 0; // cell width for fixed-pitch drawing, kept for widgets
    std::shared_ptr<TImageFont> ImageFont;
    std::shared_ptr<TColor> InverseColor;
    std::string Name;
    std::shared_ptr<TShadow> Shadow;
    float H = 0; // text height, set by CalcHeight
    double OldScale = 0;

    virtual void Apply();
    virtual void ApplyCustomColor(const TColor& color);
    virtual void ApplyInverse();
    virtual void ApplyScale(float scale);
    // Makes the image font current and returns its text height (0 without one).
    virtual float CalcHeight();
    static std::shared_ptr<TFont> Create(std::shared_ptr<TImageFont> imageFont, std::shared_ptr<TColor> color,
                                         std::shared_ptr<TShadow> shadow, int fixedWidth,
                                         std::shared_ptr<TColor> inverseColor, const std::string& name);
    virtual void Kill();
    // Stores the fields in this order, then CalcHeight.
    virtual void Init(std::shared_ptr<TImageFont> imageFont, std::shared_ptr<TColor> color,
                      std::shared_ptr<TShadow> shadow, int fixedWidth, std::shared_ptr<TColor> inverseColor,
                      const std::string& name);
    virtual void RestoreScale();

    // Plain drawing with the image font, for overlays that need no colour handling: the text's top-left at (x, y)
    // in drawing-target units, without the wide-screen offset.
    void Draw(const std::string& text, float x, float y) const;
    float TextWidth(const std::string& text) const;
    float TextHeight() const;
};
