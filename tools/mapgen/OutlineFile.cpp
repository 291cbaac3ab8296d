/*
 * Parses the outline text line by line, with the first word of a line deciding how the rest is
 * read. A `state` or `coast` line selects the list to which the following `ring` lines append, so
 * the order of lines carries meaning.
 */
#include "OutlineFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

TRing ReadRing(std::istringstream& words, const std::string& where)
{
    TRing ring;
    std::string pair;
    while (words >> pair) {
        const size_t comma = pair.find(',');
        if (comma == std::string::npos) {
            throw std::runtime_error(where + ": expected x,y but found " + pair);
        }
        // "10.5,20" is split at the comma into x = 10.5 and y = 20.
        ring.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    // The painters call front() on a ring without checking, so an empty one must not get through.
    if (ring.size() < 2) {
        throw std::runtime_error(where + ": a ring needs at least two points");
    }
    return ring;
}

} // namespace

// The result points into `states`, so it lasts only as long as that vector stays unchanged.
const TStateOutline* TOutlines::Find(const std::string& fileName) const
{
    for (const TStateOutline& state : states) {
        if (state.fileName == fileName) {
            return &state;
        }
    }
    return nullptr;
}

TOutlines OutlineFile::Read(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    TOutlines outlines;
    // Stays null until a state or coast line, so an earlier ring is rejected as unexpected.
    std::vector<TRing>* rings = nullptr;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string where = path + " line " + std::to_string(number);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#') {
            continue;
        }
        if (keyword == "state") {
            TStateOutline state;
            if (!(words >> state.fileName >> state.abbreviation >> state.tint >> state.inside.x >> state.inside.y)) {
                throw std::runtime_error(where + ": state needs a file name, abbreviation, tint and a point");
            }
            outlines.states.push_back(state);
            // Another push_back may move the states, but this line then renews the pointer at
            // once.
            rings = &outlines.states.back().rings;
        } else if (keyword == "coast") {
            rings = &outlines.coast;
        } else if (keyword == "ring" && rings != nullptr) {
            rings->push_back(ReadRing(words, where));
        } else {
            throw std::runtime_error(where + ": unexpected " + keyword);
        }
    }
    return outlines;
}
