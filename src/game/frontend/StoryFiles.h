#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

class TXmlDocument;

// Readers for the texts of the intro, the outro and the credits. They only parse: the screens turn a failure into
// the fatal error path.

struct TCaption
{
    std::string text;
    int milliseconds = 0;
};

// Captions of a narrated show: the root (compared in lower case) must be rootName ("Not an <root> file!"
// otherwise), its "lines" children hold "line" elements whose text is the caption and whose "time" attribute is
// how long it stays fully shown, in milliseconds. A missing or negative time reads as 0.
TResult<std::vector<TCaption>> ReadCaptions(const TXmlDocument& document, const std::string& rootName);

// The credits' lines, in order: for each "credit" element "*" + title (a heading), "**" + maintitle (a main
// heading), each when not empty, then its text when not empty. Any number of lines.
TResult<std::vector<std::string>> ReadCredits(const TXmlDocument& document);
