#pragma once

#include "framework/core/Color.h"
#include "framework/resources/GameImage.h"

#include <memory>
#include <string>
#include <vector>

class TFont;
class TGameSound;

// A clickable list of strings in a box, with a highlighted selection, double clicks, arrow keys and a visible
// window of Limit lines: the player list. The owner fills Strings, calls Manage each tick and reads Index/Value.
class TListBox
{
public:
    std::shared_ptr<TFont> Font;
    int DrawBox = 1;
    TColor BoxColor{0, 0, 0, 1.0f};
    TGameImageRef Background;
    int BackgroundOffsetX = 0;
    int BackgroundOffsetY = 0;
    int TextBorder = 10;
    int Gap = 5;
    int LineYOffset = 0;
    int LineHeight = 0;
    int Centred = 0;
    std::vector<std::string> Strings;
    int Index = -1; // -1: nothing selected
    int TopIndex = 0;
    std::string Value;
    int Clicked = -1;
    TColor HighlightCol{0, 0, 150, 1.0f};
    int DoubleClicked = -1;
    float DoubleClickTime = 100; // ticks
    float DoubleClickCounter = 0;
    int Limit = 0; // visible lines; 0: all
    std::shared_ptr<TGameSound> ClickSound;
    int ArrowKeysMoveHighlight = 1;
    float Scale = 1;
    float X = 0;
    float Y = 0;
    int W = 0;
    int H = 0;

    static std::shared_ptr<TListBox> Create(float left, float top, int width, int height, int doubleClickMs);
    // Line height from the font plus Gap.
    void CalcLineHeight();
    void ClearIndex();
    void Draw();
    void DrawHighlight();
    // The index of a double-clicked line once, else -1.
    int GetDoubleClicked();
    float GetIndexY(int index) const;
    // One past the last visible line.
    int GetTempLimit() const;
    void Kill();
    // Clicks and arrow keys; an empty list or one without a line height does nothing.
    void Manage();
    void PlayClick();
    void SetClickSound(std::shared_ptr<TGameSound> sound) { ClickSound = std::move(sound); }
    void SetCoords(float left, float top);
    // Selects a line (out of range: none) and scrolls it into view.
    void SetIndex(int index);
    void SetTopIndex(int index);
    void SetupBox(TColor colour) { BoxColor = colour; }
    void SetupFont(std::shared_ptr<TFont> font);

private:
    void HandleClick();
};
