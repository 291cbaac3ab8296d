#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

class TXmlElement;

// One validated entry of the image list file "data/xml/resources/images.xml".
struct TImageListEntry
{
    std::string filename;
    std::string nameOverride;
    int flags = -1;
    int midHandle = 1;
    int w = 0;
    int h = 0;
    int start = 0;
    int total = 0;
    int atlas = 0;
    int mouse = 0;
    int offx = 0;
    int offy = 0;
    int paused = 0;
    int moveBar = 0;
};

// Reads one "image" element; a bad attribute value fails with the message the player would see.
TResult<TImageListEntry> ReadImageListEntry(const TXmlElement& element);

// Fills the image store from the image list (start-up); with moveBar set, "movebar" entries advance the loading
// bar. Every error is fatal.
void LoadImageList(int moveBar);
// The loading bar's step count: the "movebar" entries of the image list and of the sound list.
int CountLoadingSteps();
