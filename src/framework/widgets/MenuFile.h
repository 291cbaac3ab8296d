#pragma once

#include "framework/core/Color.h"
#include "framework/core/Result.h"

#include <optional>
#include <string>
#include <vector>

class TXmlDocument;

// What a menu file says, read and checked but not yet built: the menu's placement and shadow, and its buttons
// in document order. LoadMenuFile builds a TMenu from it; tests read files without a game.

// One button element.
struct TMenuFileButton
{
    std::string image;
    std::string action; // as written; the menu upper-cases it
    std::string checkImage;
    bool takeMenuShadow = true;
    bool shadowOff = false; // shadow="0": switched off after the menu shadow was applied
    std::string key;        // text table key of the caption; empty: the element's text is the caption
    std::string text;
    std::string font; // upper-cased; empty: no image font
    std::optional<TColor> colour;
    std::optional<TColor> mouseOverColour;
    int alignment = 1; // 0 left, 1 centre, 2 right
    std::optional<float> offsetX;
    std::optional<float> offsetY;
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> moveByX;
    std::optional<float> moveByY;
};

struct TMenuFile
{
    std::optional<int> x;
    std::optional<int> y;
    int gap = 10;
    int shadow = 0;
    int shadowX = 0;
    int shadowY = 0;
    float shadowAlpha = 0;
    std::vector<TMenuFileButton> buttons;
};

// Positions, offsets and gaps beyond this many pixels are taken for typing mistakes.
constexpr float MaxMenuDistance = 10000.0f;

// Reads a parsed menu file. Fails with "Not a menu file!" for another root, and with a message naming the button
// for a button without an image or a number no screen could use (a negative gap, a colour outside 0..255, a
// shadow opacity outside 0..1, a distance beyond MaxMenuDistance).
TResult<TMenuFile> ReadMenuFile(const TXmlDocument& document);
