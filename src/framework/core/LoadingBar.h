#pragma once

#include "framework/core/Image.h"

// The progress bar of the loading screen: the bar picture revealed from the left, one step per loaded group.
class TLoadingBar
{
public:
    void Init(TImageRef image, TImageRef emptyImage, TImageRef finalImage);
    void Centre(int y);
    void SetSteps(int steps);
    void SetBackgroundColour(int r, int g, int b);
    void SetBorderColour(int r, int g, int b);
    void Progress();
    int Draw();

    int Mode = 0;
    TImageRef Image;
    TImageRef EmptyImage;
    TImageRef FinalImage;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    float Position = 0;
    float Steps = 0;
    float StepSize = 0;
    int CurrentStep = 0;
    int Finished = 0;
    int BgR = 50;
    int BgG = 50;
    int BgB = 50;
    int BorderR = 0;
    int BorderG = 0;
    int BorderB = 0;
    int DrawEmptyUnderFinal = 0;
};
