/*
 * Runs a message dialog with a single OK button on top of TDialog. Create builds the menu right
 * after Init, and Manage lets ManageCore advance the dialog before it reads any input. Escape, a
 * click anywhere (when allowed) and the button itself all end in OKClick, which closes with result
 * 1.
 */
#include "framework/widgets/DialogOK.h"

#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/widgets/Menu.h"

std::shared_ptr<TDialogOK> TDialogOK::Create(const std::string& caption, TGameImageRef background, int width,
                                             int height, int left)
{
    auto dialog = std::make_shared<TDialogOK>();
    dialog->Init(caption, std::move(background), width, height, left, 0);
    dialog->MenuCreate();
    return dialog;
}

void TDialogOK::MenuCreate()
{
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.4f);
    Menu->AddQuick("OK", "")->OKButton = 1;
}

void TDialogOK::CalcSize()
{
    TDialog::CalcSize();
    // With Border 20, Gap 50, a caption 40 high and a menu 30 high, h is 40 + 50 + 70 = 160.
    if (!Background)
        h = 2 * Border + Gap + static_cast<int>(CaptionHeight() + MenuHeight());
}

void TDialogOK::MenuPosition()
{
    PlaceMenuAtBottom();
}

int TDialogOK::OKClick()
{
    FlushKeys();
    FlushMouse();
    return Close(1);
}

int TDialogOK::Manage()
{
    if (!ManageCore())
        return 0;
    // ManageCore still answers 1 in the tick in which closing completes, so the result goes out
    // here.
    if (!Active)
        return CloseResult;
    if (Transitioning || !Menu)
        return 0;
    const bool anywhere = ClickAnywhereCloses && Game->Mouse->h1 > 0;
    if (KeyHit(Key::Escape) || anywhere)
        if (auto okButton = Menu->FindButton("OK"))
        {
            okButton->SimulateClick();
            Menu->ClickedName = okButton->name;
        }
    if (Menu->Clicked("OK"))
        return OKClick();
    return 0;
}
