#pragma once

#include <array>
#include <string>

// The colours and proportions of one set of card faces. Set 1 is the classic two-colour set on cream paper;
// set 2 is the four-colour "enamel" set. Every number a designer may want to tune lives here, not in the painter.
struct TRgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

struct TCardStyle {
    TRgb paper;              // card face
    TRgb edge;               // outline of the card
    TRgb innerFrame;         // thin frame inside the edge (set 2 only when drawInnerFrame)
    bool drawInnerFrame = false;
    std::array<TRgb, 4> ink; // pip and index colour per suit: clubs, diamonds, hearts, spades
    std::array<TRgb, 4> courtBack;   // panel behind the court figures, per suit
    std::array<TRgb, 4> jacket;      // court jackets, per suit
    TRgb skin;
    TRgb hair;
    TRgb gold;
    double indexSize = 20;   // pixel size of the corner rank glyph
    double cornerRadius = 7;
    bool acePlate = false;      // set 2 draws the ace pip on a plate in the jacket colour
    bool ginghamCourts = false; // set 2 lays a checked tablecloth behind the court figures
    std::string fontFile;    // the rank glyph typeface

    // Throws std::runtime_error for a set other than 1 or 2.
    static TCardStyle ForSet(int set, const std::string& boldFont, const std::string& semiBoldFont);
};

inline constexpr int CardWidth = 102;
inline constexpr int CardHeight = 146;
