#pragma once

#include <functional>
#include <string>
#include <vector>

// Cutting text into lines: at line feeds, and by word wrapping to a width. Labels and dialogs wrap once when their
// text changes, never per frame.

// The lines between line feeds; a carriage return before a line feed is dropped. An empty text gives no lines and
// a final line feed gives no empty last line.
std::vector<std::string> SplitLines(const std::string& text);

// Measures a line of text in design pixels at scale 1.
using TTextMeasure = std::function<float(const std::string&)>;

// Wraps each line at spaces so that its measured width x scale stays within wrapWidth. Runs of spaces count as one
// break; an empty line stays empty; a word wider than the width keeps a line of its own, unbroken.
std::vector<std::string> WordWrapLines(const std::vector<std::string>& lines, int wrapWidth,
                                       const TTextMeasure& measure, float scale);
