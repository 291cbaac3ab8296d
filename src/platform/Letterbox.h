#pragma once

// How a picture of a fixed size (the window size the game asked for) sits in a window of any size: scaled to fit
// whole, centred, with black bars on the sides or at the top and bottom. The SDL renderer draws through it and
// the pointer is mapped through it both ways, so the game never learns that the player resized the window.
struct TLetterbox
{
    int pictureWidth = 0;
    int pictureHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    // Picture units across the whole output, and where the picture starts in them.
    int virtualWidth = 0;
    int virtualHeight = 0;
    int originX = 0;
    int originY = 0;

    static TLetterbox Fit(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

    // True when the picture is the output, pixel for pixel.
    bool Identity() const { return virtualWidth == outputWidth && virtualHeight == outputHeight; }
    // The picture point under the centre of a window pixel (outside 0..picture size over the bars).
    void ToPicture(int windowX, int windowY, int& pictureX, int& pictureY) const;
    // The window pixel under the centre of a picture point.
    void ToWindow(int pictureX, int pictureY, int& windowX, int& windowY) const;
};
