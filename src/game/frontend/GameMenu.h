#pragma once

#include <functional>
#include <memory>

class TDialogYesNo;
class TGameSound;
class TMenu;
class TOptionsDialog;
class TPlayer;
class TStateWriter;

// What the in-game menu asks of the play screen that owns it; unset hooks are skipped.
struct TGameMenuHooks
{
    std::function<void()> ShowMap;         // fade to the campaign map
    std::function<void()> ShowTitleScreen; // save the profile and fade to the title screen
    std::function<void()> ShowHelp;        // the tutorial pages seen so far
    std::function<void()> ShowAchievements;
    std::function<void()> ClearToolPointer;   // the pointer drops the kitchen tool picture while the menu is open
    std::function<void()> RestoreToolPointer; // and takes it back when the menu closes
    std::function<void()> Quit;               // runs once the menu has faded out after a confirmed Quit
};

// The overlay the play screen opens with Escape: Resume, Options, Help, Achievements, Map and Quit (the last two
// after a warning). The play screen calls Logic each tick and Draw each frame while Active is set.
class TGameMenu
{
public:
    TGameMenu(TPlayer& player, TGameMenuHooks hooks);
    ~TGameMenu();

    int Active = 0;
    int MouseState = 0; // whether the pointer was shown before the menu opened
    std::shared_ptr<TGameSound> ActivateSound;
    std::shared_ptr<TGameSound> DeactivateSound;
    float fade = 0;        // 0 hidden .. 1 fully shown; 200 ms each way
    int fadeDirection = 0; // 1 fading in or shown, -1 fading out
    int QuitFlag = 0;
    std::shared_ptr<TOptionsDialog> optionsDialog;
    std::shared_ptr<TDialogYesNo> DialogYesNo;

    // miniGameMode above 0 (a quick-play table) has no way back to the map.
    void Load(int miniGameMode);
    void Show(int flag);
    void Hide();
    void Logic();
    void Draw();
    void Kill();
    void DescribeState(TStateWriter& state) const;

private:
    bool ManageDialogs();
    void Ask(std::function<void()> yes);

    TPlayer& player;
    TGameMenuHooks hooks;
    std::shared_ptr<TMenu> menu;
};
