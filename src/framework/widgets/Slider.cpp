/*
 * Turns the mouse position over a bar into a value from 0 to 100 and places a dot to match.
 * SetValue is the one place that computes DotX, and Manage goes through it while the button is
 * held, so Value and dot stay in step. Moving the slider by changing x or y leaves the dot behind
 * until SetValue runs again, and DotY is set at creation only.
 */
#include "framework/widgets/Slider.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"

#include <algorithm>

std::shared_ptr<TSlider> TSlider::CreateSpecial(const std::string& imageName, const std::string& dotImageName,
                                                float left, float top, int border, const std::string& sliderName,
                                                int borderY)
{
    auto slider = std::make_shared<TSlider>();
    slider->x = left;
    slider->y = top;
    slider->Border = border;
    slider->BorderY = borderY;
    slider->Load(imageName, dotImageName, sliderName);
    slider->DotY = static_cast<int>(top);
    slider->active = 1;
    // Must follow Load: the dot's place depends on the bar width that Init reads from the picture
    // and on half the width of DotImage.
    slider->SetValue(50);
    return slider;
}

void TSlider::Load(const std::string& imageName, const std::string& dotImageName, const std::string& sliderName)
{
    LoadImages(imageName, dotImageName);
    SetName(sliderName);
    Init();
}

void TSlider::LoadImages(const std::string& imageName, const std::string& dotImageName)
{
    SetImage(TGameImage::Create(Game->ImagePath + imageName + ".png", -1, 0));
    image->MidHandle(0);
    DotImage = TGameImage::Create(Game->ImagePath + dotImageName + ".png", -1, 0);
    DotImage->MidHandle(0);
}

void TSlider::Init()
{
    GetSize();
}

void TSlider::SetValue(int value)
{
    Value = std::clamp(value, 0, 100);
    const float dotHalf = DotImage ? DotImage->w2 : 0.0f;
    // With x 100, Border 10, a bar 220 wide and a dot half-width of 8, value 50 gives 100 + 10 +
    // 200 * 50 / 100 - 8 = 202, which centres the dot on the point.
    DotX = TruncToInt(x + static_cast<float>(Border) + static_cast<float>(std::max(0, UsableWidth())) *
                                                           static_cast<float>(Value) / 100.0f - dotHalf);
}

int TSlider::Manage()
{
    if (!active)
        return 0;
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    // The area reaches 10 pixels past both ends, so the player can overshoot and still get exactly
    // 0 or 100 from the border cases below.
    MouseOver = mouseX >= x - 10 && mouseX < x + static_cast<float>(w) + 10 &&
                mouseY >= y - static_cast<float>(BorderY) && mouseY < y + static_cast<float>(h + BorderY);
    if (!MouseOver || !Game->Mouse->b1 || UsableWidth() <= 0)
        return 0;
    if (mouseX < x + static_cast<float>(Border))
        SetValue(0);
    else if (mouseX > x + static_cast<float>(w - Border))
        SetValue(100);
    else
        SetValue(TruncToInt(Round((mouseX - x - static_cast<float>(Border)) / static_cast<float>(UsableWidth()) * 100)));
    return 1;
}

int TSlider::Draw()
{
    SetBlend(TBlend::Alpha);
    if (image)
        image->Draw(x, y, 0);
    if (DotImage)
        DotImage->Draw(static_cast<float>(DotX), static_cast<float>(DotY), 0);
    return 1;
}
