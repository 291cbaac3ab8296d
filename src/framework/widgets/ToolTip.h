#pragma once

#include "framework/resources/GameImage.h"

#include <memory>
#include <string>
#include <vector>

class TFont;
class TGameSound;

// A delayed, fading tooltip that follows the mouse: the owner tells it every tick whether the pointer is over its
// target (Collide), and it shows its word-wrapped text on a background picture after a hover delay.
class TToolTip
{
public:
    int Visible = 0;
    float x = 0;
    float y = 0;
    TGameImageRef image; // the background
    std::shared_ptr<TFont> Font;
    float FontScale = 1;
    int RoundedCoords = 1;
    float TextYOffset = 0;
    float TextXOffset = 0;
    std::string Text;
    std::vector<std::string> TextWrapped;
    int TextDrawWidth = 200;
    int DrawUnderMouseCursor = 1;
    int GapFromMouse = 5;
    int XOffset = 0;
    int SetCoordsOnceOnly = 1;
    float CollideCounter = 0;
    float CollideCounterMax = 50; // ticks of hovering before it shows
    int Fade = 1;
    float FadeInSpeed = 0.02f;
    float FadeOutSpeed = 0.04f;
    float FadeLevel = 0;
    float FadeTextLevel = 0;
    float MaxFade = 1;
    float MaxTextFade = 1;
    int AlwaysShowAboveMouse = 0;
    float LineGap = 0;
    std::shared_ptr<TGameSound> ToolTipSound;

    // Call every tick with whether the pointer is over the target.
    void Collide(int overTarget);
    void Kill();
    void Draw();
    void SetCollideCounterMax(int ms);
    // Ignored while the tooltip is faded in at all.
    void SetText(const std::string& text);

private:
    void Place();
};
