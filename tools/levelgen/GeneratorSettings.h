#pragma once

#include "LevelCheck.h"

#include <cstdint>
#include <string>
#include <vector>

// What the level generator reads from content/levels/levelgen.txt: table geometry, the difficulty curve over the
// campaign, when food blockers arrive, and the layout shapes. Used by TLevelGenerator and its tests.

struct TShapeCell {
    int column = 0;
    int row = 0;
    int z = 0;
};

struct TShape {
    std::string name;
    std::vector<std::string> states; // state file names a silhouette belongs to; empty for every state
    std::vector<TShapeCell> cells;
    int columns = 0;
    int rows = 0;
};

// One key of the difficulty curve; values between keys are interpolated.
struct TCurveKey {
    double state = 1;
    double cards = 20;
    double depth = 4;
    double hats = 1;
    double peeks = 0;
    double blockers = 0;
    double shareLow = 0;
    double shareHigh = 1;
};

struct TFoodStart {
    std::string kind; // blocker attribute name
    int state = 0;
};

struct TQuickPlay {
    std::string file;
    std::string shape;
};

struct TGeneratorSettings {
    TTableArea area;
    int deckX = 466;
    int deckY = 690;
    int cellWidth = 49;
    int cellHeight = 36;
    std::uint64_t seed = 1;
    int samples = 40;
    long budget = 0; // solver positions per sampled deal before it counts as not reached
    int steps = 6;   // easier or harder steps tried per round while looking for the band
    int variants = 1; // tables tried per step (hats, blockers and card places drawn anew)
    int shapeTries = 0; // other shapes tried for a round whose own shape cannot reach the band
    double tiltShare = 0;
    int tiltAngle = 0;
    std::vector<TCurveKey> curve;
    double floor = 0;
    std::vector<TFoodStart> foods;
    int mixState = 0;
    std::vector<TQuickPlay> quickPlays;
    std::vector<TShape> shapes;

    // The curve at a campaign position (1 = state 1 round 1; fractions between states).
    TCurveKey CurveAt(double position) const;
    const TShape* FindShape(const std::string& name) const;
};

struct TSettingsResult {
    bool ok = false;
    std::string error; // "<file> line <n>: <what>"
    TGeneratorSettings settings;
};

class TSettingsReader {
public:
    static TSettingsResult Read(const std::string& path);
    static TSettingsResult Parse(const std::string& text, const std::string& name);
};
