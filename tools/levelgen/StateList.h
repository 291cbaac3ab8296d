#pragma once

#include <string>
#include <vector>

// The campaign's states as data/text/levels.xml lists them (number, display name, file name), sorted by number.
// The level generator names its files after them; the tests check the list itself.

struct TStateEntry {
    int id = 0;
    std::string name;
    std::string filename;
    int x = 0;
    int y = 0;
    int stars = 0;
    int unlockAmount = 0;
};

struct TStateListResult {
    bool ok = false;
    std::string error;
    std::vector<TStateEntry> states;
};

class TStateList {
public:
    // Fails on a missing file, a wrong root, a non-numeric or repeated id, or an empty or non-lower-case file name.
    static TStateListResult Read(const std::string& path);
};
