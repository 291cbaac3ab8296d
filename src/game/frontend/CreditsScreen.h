#pragma once

#include "framework/core/Screen.h"

#include <string>
#include <vector>

// The credits: the makers of the game and the free fonts, tools and data it uses, scrolling up over the title
// picture until Escape, Space or a click leads back to the screen that opened them.
class TCreditsScreen : public TScreen
{
public:
    TCreditsScreen() { name = "credits"; }

    void Load() override;
    void Start() override;
    void Logic() override;
    void Draw() override;
    void DescribeState(TStateWriter& state) const override;
    // Reads data/text/credits_text.xml; a missing or wrong file is fatal.
    void LoadCreditText();

private:
    std::vector<std::string> credits;
    float scrollY = 0;
    int escapeWasIgnored = 0;
};
