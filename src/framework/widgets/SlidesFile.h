#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

class TXmlDocument;

// What a slides file under "data/xml/slides/" says, checked but not yet loaded: the intro and outro shows read it
// through TSlideShow::Load.
struct TSlideEffectSpec
{
    int effectType = 0;
    int lengthMs = 0;
    float zoomSpeed = 0;
    float scrollSpeedX = 0;
    float scrollSpeedY = 0;
};

struct TSlideSpec
{
    std::string image; // relative to the image folder
    std::string name;
    int flags = -1;
    int centred = 0;
    std::vector<TSlideEffectSpec> effects; // one to three: in, hold, out
};

// Fails with "Not a slides file!" for a wrong root, and with a message naming sourceName and the slide for a
// show without slides, a slide without a picture or without effects (or with more than three), and numbers that
// are not numbers or lie outside what a show can play.
TResult<std::vector<TSlideSpec>> ReadSlidesFile(const TXmlDocument& document, const std::string& sourceName);
