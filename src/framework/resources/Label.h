#pragma once

#include "framework/resources/Font.h"

#include <memory>
#include <string>
#include <vector>

// A positioned, aligned text with its own alpha and scale, optionally word-wrapped: the caption of buttons and
// dialogs. Owners set Text, call PreCalcWordWrap when it wraps, and draw it relative to their own origin.
class TLabel : public TFont
{
public:
    float Alpha = 1.0f; // multiplied with the colour's alpha
    int CentreVertically = 0; // 1: Y is the vertical centre of a single-line text
    int LineGap = 0;          // between wrapped lines; 0 takes the font height at wrap time
    float Scale = 1.0f;       // enters measured width, height and line step only
    float Xscale = 1.0f;      // drawing scale
    float Yscale = 1.0f;
    float X = 0;
    float Y = 0;
    int RoundCoords = 1;
    int RoundXCoord = 0;
    int RoundYCoord = 0;
    int Visible = 1;
    float W = 0; // unscaled text width, set by CalcWidth
    int Alignment = 0;
    std::string Text;
    std::vector<std::string> TextArray; // the wrapped lines
    int TotalLines = 0;
    int WordWrap = 0; // wrap width; 0 or less: one line
    std::string id;
    std::string textStore;
    int displayInList = 0;

    float CalcHeight() override;
    // Shrinks Scale so that the text fits maxWidth; never enlarges it.
    virtual void AutoScale(float maxWidth);
    virtual void CalcSize();
    virtual float CalcWidth();
    virtual void CalcWordWrappedHeight();
    // A label with a white, opaque colour.
    static std::shared_ptr<TLabel> CreateSpecial(const std::string& text, float x, float y, int alignment,
                                                 int wordWrap, int centreVertically);
    // Returns 0 when hidden (or with no display yet), else 1. applyColour: draw in Color (times Alpha) instead of
    // the colour in force.
    virtual int Draw(float offsetX, float offsetY, int applyColour);
    virtual void DrawTextLine(const std::string& text, float x, float y, int applyColour);
    virtual void PreCalcWordWrap();
    virtual void SetLineGap(int gap);
};
