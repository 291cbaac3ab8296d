#pragma once

#include "framework/widgets/Dialog.h"

#include <memory>

// The title screen's quick-play dialog: one of three free solitaire tables outside the campaign. Manage answers 1
// for Back or Escape, 2 for the three-peaks table, 3 for a random round of a bought state, 4 for five peaks.
class TMiniGamesDialog : public TDialog
{
public:
    int ButtonGap = 14;

    static std::shared_ptr<TMiniGamesDialog> Create();
    void MenuCreate();
    int Manage() override;
    int Draw() override;
    void MenuPosition() override;
};

// The close result of a quick-play button name (any case), 0 for a name that is not one of them.
int QuickPlayResult(const std::string& buttonName);
