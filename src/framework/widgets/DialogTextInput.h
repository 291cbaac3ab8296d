#pragma once

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogOK.h"

#include <functional>
#include <memory>
#include <string>

class TTextInput;

// A question with a text field and OK (and optionally Cancel): the player-name prompt. Manage answers 1 for OK
// (the text is in TextInput->Text) and -1 for Cancel once the dialog has closed. Order of set-up: Create,
// MenuCreate, SetupText, Start.
class TDialogTextInput : public TDialog
{
public:
    std::shared_ptr<TLabel> Text; // the initial text and its font
    int CharWidth = 0;
    int Gap = 30;
    TColor BoxColor{0, 0, 0, 1.0f};
    int DrawBox = 1;
    int BoxBorderH = 10;
    int BoxBorderV = 5;
    int TextBorder = 10;
    std::shared_ptr<TTextInput> TextInput;
    int TextYOffset = 0;
    int AllowNull = 0;
    // Answers -1 and writes a message into its second argument when the text is refused.
    std::function<int(const std::string&, std::string&)> ErrorCheckFunc;
    // Makes the dialog that shows a refusal message.
    std::function<std::shared_ptr<TDialogOK>(const std::string&)> ErrorDialogFunc;
    std::shared_ptr<TDialogOK> DialogOK; // the error dialog while shown
    int TextOX = 0;
    int TextOY = 0;
    // Called on OK with this dialog; an answer below 1 keeps the dialog open.
    std::function<int(TDialogTextInput&)> OKClickedFunc;
    std::shared_ptr<TDialog> OKClickedDialog; // a follow-up dialog; OK completes when it closes
    int DrawDisabled = 0;
    int UppercaseFirstChar = 1;
    int DimWhenShowingDialogs = 0;
    int OldBlockKeys = 0;

    static std::shared_ptr<TDialogTextInput> Create(const std::string& caption, const std::string& text,
                                                    int maxLength, TGameImageRef background, int width, int left,
                                                    int top, int maxPixelWidth);
    virtual void SetupText(std::shared_ptr<TImageFont> font, std::shared_ptr<TColor> colour,
                           std::shared_ptr<TShadow> shadow);
    // "OK" alone, or "OK" and "Cancel" side by side gap pixels apart.
    virtual void MenuCreate(int withCancel, int gap);
    virtual int ProcessOKClickedFunc();
    virtual int OKClickTest();
    virtual int OKClick();
    virtual int CancelClick();
    virtual void ClickSound();

    void Start() override;
    void CalcSize() override;
    void SetLabelsXY() override;
    void MenuPosition() override;
    int Manage() override;
    int Draw() override;
    void Kill() override;

private:
    int ManageSubDialogs();
    int ConfirmOK();
    void ShowClicked(const std::string& buttonName);
    float TextHeight() const;
};
