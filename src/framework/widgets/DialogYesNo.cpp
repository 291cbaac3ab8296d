/*
 * Runs a question dialog that closes with 1 for Yes and -1 for No. Manage turns the keys into
 * clicks on the matching button, so keyboard and mouse share the path through YesClick or NoClick.
 * These call the owner's function first and then Close, whose result comes back at once or, with a
 * closing timeline, from a later Manage.
 */
#include "framework/widgets/DialogYesNo.h"

#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/widgets/Menu.h"

std::shared_ptr<TDialogYesNo> TDialogYesNo::Create(const std::string& caption, TGameImageRef background, int width,
                                                   int height, int left, int makeMenu, int buttonGap)
{
    auto dialog = std::make_shared<TDialogYesNo>();
    dialog->Init(caption, std::move(background), width, height, left, 0);
    dialog->ButtonGap = buttonGap;
    // Without makeMenu the menu stays unset, and Manage takes no answer until MenuCreate has been
    // called.
    if (makeMenu)
        dialog->MenuCreate(buttonGap);
    return dialog;
}

void TDialogYesNo::MenuCreate(int buttonGap)
{
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.4f);
    Menu->AddPair("Yes", "No", buttonGap, "");
    Menu->FindButton("YES")->OKButton = 1;
}

void TDialogYesNo::CalcSize()
{
    TDialog::CalcSize();
    // With Border 20, Gap 50, a caption 40 and a menu 30 high, h is 40 + 50 + 70 = 160.
    if (!Background)
        h = 2 * Border + Gap + static_cast<int>(CaptionHeight() + MenuHeight());
}

void TDialogYesNo::MenuPosition()
{
    PlaceMenuAtBottom();
}

void TDialogYesNo::ClickSound()
{
    if (auto yes = Menu ? Menu->FindButton("YES") : nullptr)
        yes->PlayClick();
}

void TDialogYesNo::ShowClicked(const std::string& buttonName)
{
    if (auto button = Menu->FindButton(buttonName))
    {
        button->SimulateClick();
        // Set by hand so that the Clicked tests in Manage pick up a key press in the same tick.
        Menu->ClickedName = button->name;
    }
}

int TDialogYesNo::YesClick()
{
    if (YesFunc)
        YesFunc();
    FlushKeys();
    FlushMouse();
    return Close(1);
}

int TDialogYesNo::NoClick()
{
    if (NoFunc)
        NoFunc();
    FlushKeys();
    FlushMouse();
    return Close(-1);
}

int TDialogYesNo::Manage()
{
    if (!ManageCore())
        return 0;
    if (!Active)
        return CloseResult;
    if (Transitioning || !Menu)
        return 0;
    // Letter keys are counted from Key::A, so N is A + 13 and Y is A + 24. No is tested first and
    // wins when both are hit in one tick.
    if (KeyHit(Key::Escape) || KeyHit(Key::A + ('N' - 'A')))
        ShowClicked("NO");
    else if (KeyHit(Key::A + ('Y' - 'A')))
        ShowClicked("YES");
    if (Menu->Clicked("YES"))
        return YesClick();
    if (Menu->Clicked("NO"))
        return NoClick();
    return 0;
}
