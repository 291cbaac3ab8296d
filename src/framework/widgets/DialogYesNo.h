#pragma once

#include "framework/widgets/Dialog.h"

#include <functional>

// A question with Yes and No buttons: Manage answers 1 for Yes (the button, Y or Enter) and -1 for No (the button,
// N or Escape), once the dialog has closed.
class TDialogYesNo : public TDialog
{
public:
    int Gap = 50;       // between the caption and the buttons
    int ButtonGap = 50; // between the two buttons
    std::function<void()> YesFunc; // called before closing, when set
    std::function<void()> NoFunc;

    // With makeMenu, the Yes and No buttons are made here (pictures Yes, YesMO, No, NoMO from the menu folder).
    static std::shared_ptr<TDialogYesNo> Create(const std::string& caption, TGameImageRef background, int width,
                                                int height, int left, int makeMenu, int buttonGap);
    virtual void MenuCreate(int buttonGap);
    virtual int YesClick();
    virtual int NoClick();
    virtual void ClickSound();

    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;

private:
    void ShowClicked(const std::string& buttonName);
};
