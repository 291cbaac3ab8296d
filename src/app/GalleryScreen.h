#pragma once

#include "framework/core/Screen.h"

#include <memory>
#include <string>

class TDialog;
class TListBox;
class TParticleList;
class TPlayer;
class TPlayerManager;
class TSlider;
class TToolTip;

// A screen that shows every widget kind with the game's own pictures and fonts: a menu with buttons in each
// state, one button per dialog kind, a tooltip, a particle burst and the player list. Reached with "--screen
// gallery"; headless runs read the last dialog's result from LastResult and LastText.
class TGalleryScreen : public TScreen
{
public:
    TGalleryScreen();

    void Load() override;
    void Start() override;
    void Kill() override;
    void Logic() override;
    void Draw() override;

    // "<dialog kind> <result>" of the last dialog closed, e.g. "yesno -1"; "" before any.
    std::string LastResult;
    // The text of the last text dialog closed with OK.
    std::string LastText;

    void DescribeState(TStateWriter& state) const override;

private:
    enum class TOpenDialog
    {
        None,
        OK,
        YesNo,
        TextEntry,
        ListBox,
        Slider
    };

    void BuildDialogMenu();
    void OpenDialog(TOpenDialog kind);
    void ManageDialog();
    void HandleMenus();
    void Burst(int atX, int atY);
    std::string Caption(const std::string& key) const;

    std::shared_ptr<TMenu> dialogMenu;
    std::shared_ptr<TDialog> dialog;
    TOpenDialog openDialog = TOpenDialog::None;
    std::shared_ptr<TListBox> listBox;
    std::shared_ptr<TSlider> slider;
    std::shared_ptr<TToolTip> toolTip;
    std::shared_ptr<TParticleList> particles;

    // The player list works on real profiles: the gallery keeps a player for their save data.
    void OpenPlayerManager();
    void ManagePlayerManager();
    std::shared_ptr<TPlayer> player;
    std::shared_ptr<TPlayerManager> playerManager;
};
