/*
 * Runs a dialog that asks for a line of text and closes with 1 for OK or -1 for Cancel. Manage
 * gives each tick to the first taker: an open sub-dialog, then a running transition, then the text
 * input, then the menu. An OK from the keyboard or the button must pass OKClickTest and then
 * OKClickedFunc before the dialog closes, and a refusal puts the player back to typing. The dialog
 * holds Game->BlockKeys while it is open, so Start saves the old value for Kill.
 */
#include "framework/widgets/DialogTextInput.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Label.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/TextInput.h"

#include <cctype>

std::shared_ptr<TDialogTextInput> TDialogTextInput::Create(const std::string& caption, const std::string& text,
                                                           int maxLength, TGameImageRef background, int width,
                                                           int left, int top, int maxPixelWidth)
{
    auto dialog = std::make_shared<TDialogTextInput>();
    // The height goes in as 0, since CalcSize works it out from the contents when there is no
    // background.
    dialog->Init(caption, std::move(background), width, 0, left, top);
    dialog->Text = TLabel::CreateSpecial(text, 0, 0, 0, 0, 0);
    dialog->BoxColor = TColor{0, 0, 0, 1.0f};
    dialog->TextInput = std::make_shared<TTextInput>();
    dialog->TextInput->MaxLength = maxLength;
    dialog->TextInput->MaxPixelWidth = maxPixelWidth;
    return dialog;
}

void TDialogTextInput::MenuCreate(int withCancel, int gap)
{
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.4f);
    if (withCancel)
        Menu->AddPair("OK", "Cancel", gap, "");
    else
        Menu->AddQuick("OK", "");
    Menu->FindButton("OK")->OKButton = 1;
}

void TDialogTextInput::SetupText(std::shared_ptr<TImageFont> font, std::shared_ptr<TColor> colour,
                                 std::shared_ptr<TShadow> shadow)
{
    Text->Init(font, colour, shadow, 0, nullptr, "");
    Text->CalcSize();
    // Init resets the input, which holds the framework keys; Start records what they were before.
    const int blockKeys = Game->BlockKeys;
    TextInput->Init(font, Text->Text, static_cast<int>(Text->X), static_cast<int>(Text->Y));
    Game->BlockKeys = blockKeys;
    if (colour)
        TextInput->TextCol = *colour;
    TextInput->TextShadow = shadow;
    TextInput->DrawDots = Text->FixedWidth;
    TextInput->AllowNull = AllowNull;
    if (Menu)
    {
        // Without a Cancel button, Escape must not abort the typing. The test needs the finished
        // menu, which is why MenuCreate has to run before SetupText.
        if (!Menu->FindButton("CANCEL"))
            TextInput->AllowEscToAbort = 0;
        // Space is a character to type here, so it must not press OK.
        if (auto okButton = Menu->FindButton("OK"))
            okButton->OKButtonUseSpace = 0;
    }
    MenuPosition();
}

float TDialogTextInput::TextHeight() const
{
    return Text ? Text->CalcHeight() : 0.0f;
}

void TDialogTextInput::CalcSize()
{
    TDialog::CalcSize();
    // With Border 20, Gap 30, a caption 40, text 25 and a menu 35 high, h is 40 + 60 + 100 = 200.
    // The second Gap makes room for the text field.
    if (!Background)
        h = 2 * Border + 2 * Gap + static_cast<int>(CaptionHeight() + TextHeight() + MenuHeight());
}

void TDialogTextInput::SetLabelsXY()
{
    TDialog::SetLabelsXY();
    if (!Text)
        return;
    // Both 0 means automatic placement, so the point (0, 0) itself cannot be asked for. With x 100
    // and both borders 10 the text starts at 120; a caption at 80 that is 40 high, plus Gap 30,
    // puts it at 150.
    if (TextOX == 0 && TextOY == 0)
    {
        Text->X = static_cast<float>(x + BoxBorderH + TextBorder);
        Text->Y = (Caption ? Caption->Y + CaptionHeight() : static_cast<float>(y)) + static_cast<float>(Gap);
    }
    else
    {
        Text->X = static_cast<float>(TextOX);
        Text->Y = static_cast<float>(TextOY);
    }
    if (TextInput)
    {
        // TextYOffset moves only the typed text; Draw places the box from Text->Y, which stays as
        // it is.
        TextInput->X = static_cast<int>(Text->X);
        TextInput->Y = static_cast<int>(Text->Y) + TextYOffset;
    }
}

void TDialogTextInput::MenuPosition()
{
    PlaceMenuAtBottom();
}

void TDialogTextInput::Start()
{
    // Must be read before BlockKeys is set to 1 below, or Kill would give back the blocked state.
    OldBlockKeys = Game->BlockKeys;
    TDialog::Start();
    Game->BlockKeys = 1;
}

void TDialogTextInput::ClickSound()
{
    if (auto okButton = Menu ? Menu->FindButton("OK") : nullptr)
        okButton->PlayClick();
}

void TDialogTextInput::ShowClicked(const std::string& buttonName)
{
    if (auto button = Menu ? Menu->FindButton(buttonName) : nullptr)
        button->SimulateClick();
}

int TDialogTextInput::OKClickTest()
{
    // Answers 1 when the typed text may be accepted. On a refusal it answers 0 and either opens
    // the error dialog or resets the input at once.
    TextInput->ForceDraw = 1;
    std::string& typed = TextInput->Text;
    // typed refers to the input's own text, so "anna" is stored as "Anna" before the check sees
    // it. The cast to unsigned char is needed because toupper is undefined for negative values
    // other than EOF.
    if (UppercaseFirstChar && !typed.empty())
        typed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
    std::string message;
    if (ErrorCheckFunc && ErrorCheckFunc(typed, message) == -1)
    {
        if (ErrorDialogFunc)
        {
            DialogOK = ErrorDialogFunc(message);
            if (DialogOK)
            {
                // This dialog stays open under the message and still needs Escape held off, so
                // closing the message must not give the key back.
                DialogOK->ReenableEscapeKey = 0;
                if (!DialogOK->Active)
                    DialogOK->Start();
            }
        }
        Game->BlockKeys = 1;
        // While an error dialog is up the reset waits; ManageSubDialogs does it once the message
        // has closed.
        if (!DialogOK)
            TextInput->Reset();
        return 0;
    }
    // Text of nothing but blanks counts as empty. Trim serves only this test: blanks around an
    // accepted text stay in it.
    if (!AllowNull && Trim(typed).empty())
    {
        Game->BlockKeys = 1;
        TextInput->Reset();
        return 0;
    }
    return 1;
}

int TDialogTextInput::ProcessOKClickedFunc()
{
    if (!OKClickedFunc)
        return 1;
    // The callback may also set OKClickedDialog, which ConfirmOK looks at straight afterwards.
    if (OKClickedFunc(*this) >= 1)
        return 1;
    // Refused: typing goes on.
    TextInput->Reset();
    return 0;
}

int TDialogTextInput::OKClick()
{
    FlushKeys();
    FlushMouse();
    return Close(1);
}

int TDialogTextInput::CancelClick()
{
    TextInput->ForceDraw = 1;
    FlushKeys();
    FlushMouse();
    return Close(-1);
}

int TDialogTextInput::ConfirmOK()
{
    if (!ProcessOKClickedFunc())
        return 0;
    if (OKClickedDialog)
        return 0; // OK completes when the follow-up dialog closes
    return OKClick();
}

// Runs a follow-up or error dialog when one is open; answers 1 when one was, so nothing else runs this tick.
int TDialogTextInput::ManageSubDialogs()
{
    if (OKClickedDialog)
    {
        // Any non-zero result of the follow-up completes OK, even a -1 from a Yes/No dialog.
        if (OKClickedDialog->Manage() != 0)
        {
            OKClickedDialog->Kill();
            OKClickedDialog.reset();
            Menu->ClearStates();
            OKClick();
        }
        return 1;
    }
    if (DialogOK)
    {
        // Closing the error message, unlike the follow-up above, leads back to typing and not to
        // OKClick.
        if (DialogOK->Manage() != 0)
        {
            DialogOK->Kill();
            DialogOK.reset();
            Menu->ClearStates();
            Menu->ManageNoSound(0, 0);
            TextInput->Reset();
        }
        return 1;
    }
    return 0;
}

int TDialogTextInput::Manage()
{
    if (!Active)
        return 0;
    // OKClick may have closed the dialog inside this call. Without a closing timeline it is
    // already inactive, and the result has to be returned now because the next tick would stop at
    // the Active test.
    if (ManageSubDialogs())
        return Active ? 0 : CloseResult;
    if (ManageTransitions())
        return CloseResult;
    if (Transitioning || !Menu || !TextInput)
        return 0;
    const int typed = TextInput->Manage();
    if (typed == 1)
    {
        ShowClicked("OK");
        if (!OKClickTest())
            return 0;
        return ConfirmOK();
    }
    if (typed == -1)
    {
        ShowClicked("CANCEL");
        return CancelClick();
    }
    if (!Disabled)
        Menu->Manage(0, 0);
    // The text is tested only after a click on OK, so the error dialog cannot open by itself.
    if (Menu->Clicked("OK") && OKClickTest())
    {
        // Finish comes before ConfirmOK because a refusing OKClickedFunc makes it call Reset to
        // resume typing; the other way round, typing would end again.
        TextInput->Finish();
        return ConfirmOK();
    }
    const auto cancel = Menu->FindButton("CANCEL");
    const bool cancelClicked = Menu->Clicked("CANCEL") != 0;
    // Escape cancels only when there is a Cancel button and it is active.
    if (cancelClicked || (cancel && cancel->Active && KeyHit(Key::Escape)))
    {
        TextInput->Finish();
        if (!cancelClicked)
            ClickSound();
        return CancelClick();
    }
    return 0;
}

int TDialogTextInput::Draw()
{
    if (!TDialog::Draw())
        return 0;
    if (!DrawDisabled && Text && TextInput)
    {
        if (DrawBox)
        {
            SetColor(BoxColor.r, BoxColor.g, BoxColor.b);
            SetAlpha(BoxColor.a * Alpha);
            // With x 100, w 400 and BoxBorderH 10 the box starts at 110 and is 380 wide. The
            // offsets make it follow the slide.
            DrawRectAt(static_cast<float>(x + BoxBorderH) + OffsetX, Text->Y - static_cast<float>(BoxBorderV) + OffsetY,
                       static_cast<float>(w - 2 * BoxBorderH), static_cast<float>(2 * BoxBorderV) + TextHeight());
            // Back to opaque white, so that the box colour does not tint what is drawn next.
            SetColor(255, 255, 255);
            SetAlpha(1);
        }
        // Passed on every frame, since the input draws itself and has to move with the sliding
        // panel.
        TextInput->OffsetX = OffsetX;
        TextInput->OffsetY = OffsetY;
        TextInput->Draw();
    }
    if (DialogOK)
    {
        if (DimWhenShowingDialogs)
        {
            SetColor(0, 0, 0);
            SetAlpha(0.5f);
            // Covers the side strips of a wide screen too: with ScreenWidth 800 and an offset of
            // 100 it runs from -100 to 900.
            DrawRectAt(-Game->WideScreenOffSetX, 0, static_cast<float>(Game->ScreenWidth) + 2 * Game->WideScreenOffSetX,
                       static_cast<float>(Game->ScreenHeight));
            SetColor(255, 255, 255);
            SetAlpha(1);
        }
        DialogOK->Draw();
    }
    if (OKClickedDialog)
        OKClickedDialog->Draw();
    return 1;
}

void TDialogTextInput::Kill()
{
    // Killed while open or typing: give back the framework keys as they were before Start.
    if (Active || (TextInput && TextInput->Active))
        Game->BlockKeys = OldBlockKeys;
    // Cleared only after the test above has read it.
    if (TextInput)
        TextInput->Active = 0;
    if (DialogOK)
        DialogOK->Kill();
    DialogOK.reset();
    if (OKClickedDialog)
        OKClickedDialog->Kill();
    OKClickedDialog.reset();
    Text.reset();
    TDialog::Kill();
}
