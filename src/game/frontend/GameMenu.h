#pragma once

#include "game/play/PlayOverlay.h"

#include <functional>
#include <memory>
#include <vector>

class TAchievementDialog;
class TDialogOK;
class TDialogYesNo;
class TGameSound;
class TMenu;
class TOptionsDialog;
class TPlayer;
class TScreen;
class TStateWriter;

// What the in-game menu asks of the app and the play screen that owns it; unset hooks are skipped.
struct TGameMenuHooks
{
    std::function<void()> ShowMap;         // fade to the campaign map
    std::function<void()> ShowTitleScreen; // save the profile and fade to the title screen
    std::function<void()> ResetCardImages; // the table's cards take the card designs just chosen
    std::function<void(TScreen& back)> ShowCredits; // from the options; the credits come back to the given screen
    std::function<void()> ClearToolPointer;   // the pointer drops the kitchen tool picture while the menu is open
    std::function<void()> RestoreToolPointer; // and takes it back when the menu closes
    std::function<void()> Quit;               // runs once the menu has faded out after a confirmed Quit
};

// The overlay the play screen opens with Escape or its MENU button: Resume, Options, Help (the chef's tips seen so
// far), Achievements, Map and Quit (the last two after a warning). The play screen drives it while it is active.
class TGameMenu : public TPlayOverlay
{
public:
    TGameMenu(TPlayer& player, TGameMenuHooks hooks);
    ~TGameMenu() override;

    int Active = 0;
    int MouseState = 0; // whether the pointer was shown before the menu opened
    std::shared_ptr<TGameSound> ActivateSound;
    std::shared_ptr<TGameSound> DeactivateSound;
    float fade = 0;        // 0 hidden .. 1 fully shown; 200 ms each way
    int fadeDirection = 0; // 1 fading in or shown, -1 fading out
    int QuitFlag = 0;
    std::shared_ptr<TOptionsDialog> optionsDialog;
    // The screen the credits of the options come back to (the play screen).
    TScreen* creditScreenDestination = nullptr;
    std::shared_ptr<TAchievementDialog> achievementDialog;
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    // A throw-away player (a --play round): the options save no profile.
    bool throwAwayPlayer = false;

    // miniGameMode above 0 (a quick-play table) has no way back to the map.
    void Load(int miniGameMode) override;
    void Show(int flag) override;
    void Hide();
    bool IsActive() const override { return Active != 0; }
    bool Settled() const override;
    void Logic() override;
    void Draw() override;
    void Kill() override;
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    void DescribeState(TStateWriter& state) const override;

    void showOptionsDialog();
    void showAchievementDialog();
    void showHelpDialog();

private:
    bool ManageDialogs();
    bool ManageHelp();
    void ShowHelpPage();
    void Ask(std::function<void()> yes);
    const TMenu* MenuTakingInput() const;

    TPlayer& player;
    TGameMenuHooks hooks;
    std::shared_ptr<TMenu> menu;
    std::shared_ptr<TDialogOK> helpDialog;
    std::vector<int> helpPages; // the tips still to show, first next
};
