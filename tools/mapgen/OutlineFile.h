#pragma once

#include <string>
#include <vector>

// The state outlines of content/art/map/outlines.txt, already projected into map pixels: what mapgen draws the map
// and the flags from. Written once by convert_outlines.py from public-domain census shapes.

struct TMapPoint
{
    double x = 0;
    double y = 0;
};

using TRing = std::vector<TMapPoint>;

struct TStateOutline
{
    std::string fileName;     // as in levels.xml: "newyork"
    std::string abbreviation; // "NY"
    int tint = 0;             // no two neighbours share a tint
    TMapPoint inside;         // the point farthest inside the state
    std::vector<TRing> rings;
};

struct TOutlines
{
    std::vector<TStateOutline> states;
    std::vector<TRing> coast; // pieces of the coast and the borders with other countries

    // nullptr when the file holds no state of that name.
    const TStateOutline* Find(const std::string& fileName) const;
};

namespace OutlineFile {
// Throws std::runtime_error with the file name and line on a malformed line.
TOutlines Read(const std::string& path);
} // namespace OutlineFile
