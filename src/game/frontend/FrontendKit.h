#pragma once

#include "framework/core/Color.h"

#include <memory>
#include <string>

class TImageFont;
class TMenu;
class TStateWriter;

// Small helpers the front-end screens and dialogs share: looking up texts and fonts, drawing a centred title with
// its shadow, and listing a menu's buttons in the state output so that scripts can press them by name.

std::string FrontText(const std::string& key);
std::shared_ptr<TImageFont> FrontFont(const std::string& name);
// Centred on centreX (design pixels of the normal area), top at y; a black shadow 2 pixels down when shadow is set.
void DrawCentredText(const std::string& fontName, const std::string& text, float centreX, float y, TColor colour,
                     float alpha, bool shadow);
// Right edge at rightX, top at y, drawn at the given scale.
void DrawRightAlignedText(const std::string& fontName, const std::string& text, float rightX, float y, TColor colour,
                          float scale);
// Adds "buttons" (the names, comma-separated) and "button.<name>" = "x y" (the centre in design pixels,
// names in lower case) for every visible, active button of the menu. Describe only the menu that takes input.
void DescribeMenu(TStateWriter& state, const TMenu& menu);
