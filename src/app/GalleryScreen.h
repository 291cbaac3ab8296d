#pragma once

#include "app/GalleryShow.h"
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

// A screen that shows every widget kind with the game's own pictures and fonts on three boards: a menu with
// buttons in each state, one button per dialog kind (with the tooltip and the player list), and the effects (a
// slide show and a particle burst). Reached with "--screen gallery"; headless runs read the last result from
// LastResult and LastText.
class TGalleryScreen : public TScreen
{
public:
    TGalleryScreen();

    void Load() override;
    void Start() override;
    void Kill() override;
    void Logic() override;
    void Draw() override;

    // "<dialog kind> <result>" of the last dialog closed, e.g. "yesno -1", or of the last menu button ("menu
    // options", "menu hints 1") or slide show ("slides 1" when it ran to its end, "slides 0" when cut short);
    // "" before any.
    std::string LastResult;
    // The text of the last text dialog closed with OK, the list box choice, the slider value, or the number of
    // slides the show reached.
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

    void BuildColumns();
    void DrawBoards() const;
    void DrawLastResult() const;
    void OpenDialog(TOpenDialog kind);
    void ManageDialog();
    void HandleMenus();
    void ManageSlideShow();
    void Burst(int atX, int atY);
    std::string Caption(const std::string& key) const;

    std::shared_ptr<TMenu> dialogMenu;
    std::shared_ptr<TMenu> effectsMenu;
    TGameImageRef board;
    TGalleryShow slideShow;
    int escapeWasIgnored = 0; // the game's Escape setting before the show took the key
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
