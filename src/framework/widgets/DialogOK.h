#pragma once

#include "framework/widgets/Dialog.h"

// A message with one OK button (Enter, Space or Escape also close it). Manage answers 1 once it has closed.
class TDialogOK : public TDialog
{
public:
    int Gap = 50; // between the caption and the button
    int ClickAnywhereCloses = 0;

    // The menu is made here: one "OK" button (pictures OK and OKMO from the menu folder).
    static std::shared_ptr<TDialogOK> Create(const std::string& caption, TGameImageRef background, int width,
                                             int height, int left);
    virtual void MenuCreate();
    virtual int OKClick();

    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
};
