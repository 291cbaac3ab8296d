#pragma once

// The star bar of a round in whole shares, so a star mark is judged exactly and never in summed floats. The
// round's rules fill it; the game screen draws its fill and the stars it lights.

// A cleared table card is two halves, a stock card paid at a win one half.
struct TStarBar
{
    int width = 400;          // pixels of the full bar
    int tableCards = 1;       // at load
    int halves = 0;           // earned halves, 0..2 * tableCards
    int marks[3] = {0, 0, 0}; // star marks in pixels from the bar's start

    // The target fill in pixels.
    float Fill() const;
    bool Reached(int star) const; // star 0..2: halves * width >= 2 * mark * tableCards
    int StarsLit() const;
    // Marks by mode: q = width / 4, star k at k * q + (0, width / 8, width / 5) for Casual, Normal, Hard.
    static TStarBar For(int width, int tableCards, int gameMode);

    // Adds (or with a negative count takes away) halves, kept within the bar.
    void Add(int count);
    bool Full() const { return halves >= 2 * tableCards; }
};
