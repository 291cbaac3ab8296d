#pragma once

#include "framework/widgets/Sprite.h"

#include <memory>
#include <string>

// A bar with a dot the player drags to set a value from 0 to 100: the volume controls of the options.
class TSlider : public TSprite
{
public:
    TGameImageRef DotImage;
    int DotX = 0;
    int DotY = 0;
    int MouseOver = 0;
    int Value = 50; // 0..100
    int Border = 0;  // bar ends that the dot does not enter
    int BorderY = 0; // extra height that still grabs the bar

    // Pictures from ImagePath + name + ".png", placed by their top-left corner.
    static std::shared_ptr<TSlider> CreateSpecial(const std::string& imageName, const std::string& dotImageName,
                                                  float left, float top, int border, const std::string& sliderName,
                                                  int borderY);
    void Load(const std::string& imageName, const std::string& dotImageName, const std::string& sliderName);
    void LoadImages(const std::string& imageName, const std::string& dotImageName);
    // Clamps to 0..100 and moves the dot.
    void SetValue(int value);
    // 1 while the player drags the dot; a bar with no room between its borders never moves.
    int Manage();

    void Init() override;
    int Draw() override;

private:
    int UsableWidth() const { return w - 2 * Border; }
};
