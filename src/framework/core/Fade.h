#pragma once

#include "framework/core/Image.h"

#include <memory>

class TChannel;

// A blocking, clock-timed fade of one picture over an optional drifting background, for the splash screens.
// Any key or click cuts it short.
class TFade
{
public:
    void Init(float lengthMs, TImageRef image, std::shared_ptr<TChannel> channel);
    void Reset();
    void CentreImage();
    // Fades in (out = 0) or out (out = 1); 1 when it ran to its end, -1 when cut short.
    int FadeDo(int out);
    void MoveBackground(float now, float elapsed);
    // Shows the picture fully for ms; 1 at the end, -1 when cut short.
    int WaitForTime(float ms);
    void Draw();
    void Full();
    void Zero();

    std::shared_ptr<TChannel> Channel;
    TImageRef Image;
    int X = 0;
    int Y = 0;
    float Length = 0;
    float StartTime = 0;
    float Elapsed = 0;
    float Ratio = 0;
    float LastTime = 0;
    TImageRef Background;
    float BackgroundX = 0;
    float BackgroundY = 0;
    float BackgroundZoom = 1.0f;
    float BackgroundXSpeed = 0;
    float BackgroundYSpeed = 0;
    float BackgroundZoomSpeed = 0;
    float BackgroundFadeTime = 0;
    float BackgroundAlpha = 0;
    int Out = 0;

private:
    bool CutShort();
};
