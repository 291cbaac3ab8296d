#pragma once

#include "framework/core/Result.h"
#include "framework/widgets/Dialog.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDialogOK;
class TDialogTextInput;
class TDialogYesNo;
class TListBox;

// The player list: a dialog that lists the profiles in the profiles folder by name, lets the player choose,
// create and delete them, and makes the chosen one current. The title screen configures and opens it; Manage
// answers 0 while open, 1 once a player was accepted and -1 when the list was cancelled.
class TPlayerManager : public TDialog
{
public:
    int Limit = 10; // most profiles the list allows; 0 or less: no limit
    int ButtonGap = 10;
    int BoxBorderH = 20;
    int BoxBorderV = 20;
    int BoxXTweak = 0;
    int BoxY = 0; // 0: centred between caption and menu
    int DimWhenActive = 0;
    float dim = 0;
    float dimAmount = 0.5f;
    int DimWhenShowingDialogs = 0;
    int DimWhenShowingEnterNamePrompt = 0;
    int UpperFirstChar = 1;
    std::string ExtraBannedChars; // refused in names besides the file-name-unsafe ones
    TGameImageRef FrontFrame;     // drawn over the list
    int FrontFrameX = 0;
    int FrontFrameY = 0;
    TGameImageRef HeaderPicture;
    int HeaderX = 0;
    int HeaderY = 0;
    std::shared_ptr<TListBox> ListBox;
    int LineHeightAddition = 0;
    // Makes the dialog that shows a message; without it a plain OK dialog is used.
    std::function<std::shared_ptr<TDialogOK>(const std::string&)> ErrorDialogFunc;
    std::shared_ptr<TDialogOK> DialogOK;
    // Makes the delete confirmation (message, caption); without it nothing is ever deleted.
    std::function<std::shared_ptr<TDialogYesNo>(const std::string&, const std::string&)> DialogYesNoFunc;
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    // Makes the name prompt, with a Cancel button when its argument is 1.
    std::function<std::shared_ptr<TDialogTextInput>(int)> EnterNamePromptFunc;
    std::shared_ptr<TDialogTextInput> EnterName;
    // Creates a profile of that name and makes it current; a failure's message is shown to the player.
    std::function<TStatus(const std::string&)> CreateProfileFunc;
    int DrawDisabled = 0; // 1: draw only the sub-dialogs
    int AutoAcceptAfterCreate = 1;
    // Called before a profile file is deleted.
    std::function<void(const std::string&)> DeleteProfileUserFunction;
    std::string MessageCannotCreate = "You cannot create any more players!";
    std::string MessageCannotDelete = "The list must contain at least one player!";
    std::string MessageConfirmDelete = "Are you sure you want to delete this player?";
    std::string MessageAlreadyExists = "There is already a player with that name.";

    // The buttons come from the menu file "playerManager.xml": "OK", "Cancel", "Create" and "Delete".
    static std::shared_ptr<TPlayerManager> Create(const std::string& caption, TGameImageRef background, int width,
                                                  int left, int top, int limit);
    // 1 when the name prompt was opened, 0 when the list is full.
    virtual int CreateProfile();
    virtual void BoxSize();
    virtual void MenuCreate();
    // The profiles folder's "<name>.dat" files with valid names, sorted by name without regard to case.
    virtual void FillList();
    virtual void HighlightCurrentPlayer();
    virtual void DeleteProfile();
    virtual void DeleteProfileCheck();
    // Makes the selected player current and closes with 1; 0 when nothing is selected or it cannot be loaded.
    virtual int OKClick();
    virtual void CancelClick();
    virtual void ClickSound();
    // True when the list or the folder has that name in any letter case.
    bool NameTaken(const std::string& name) const;

    void Start() override;
    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
    int Draw() override;
    void Kill() override;

private:
    // Runs the open sub-dialog; answers its result, or 0 while it stays open (and when there is none).
    int ManageSubDialog(std::shared_ptr<TDialog> dialog);
    int ManageSubDialogs(bool& handled);
    int AcceptNewName(const std::string& typed);
    void ShowMessage(const std::string& message);
    int SelectedIndex() const;
    // Loads the named profile into the current profile object; the previous player stays current on failure.
    TStatus SwitchTo(const std::string& name, bool& damaged);
    void DrawDim(float amount);
    std::array<TDialog*, 3> SubDialogs() const;
    // After the message closes, the list closes with this result (0: stays open).
    int resultAfterMessage = 0;
};
