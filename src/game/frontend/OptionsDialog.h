#pragma once

#include "framework/widgets/Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <array>

class TChannel;
class TPlayer;
class TScreen;
class TSlider;
class TStateWriter;

// The options: sound and music volume with a live preview, full screen, wide screen, aspect ratio, the system
// pointer, automatic finishing of won rounds, the card fronts and backs, and the way to the credits. Opened from
// the title screen and from the in-game menu; Manage answers 1 once it has closed (OK or Escape).
class TOptionsDialog : public TDialog
{
public:
    int ButtonGap = 10;
    std::shared_ptr<TSlider> SoundSlider;
    std::shared_ptr<TSlider> MusicSlider;
    std::shared_ptr<TChannel> ChannelClick;
    int showAspectRatio = 0;
    float timer = 0;
    // The screen the credits come back to; set by the opener.
    TScreen* creditScreenDestination = nullptr;
    // Shows the credits, coming back to the given screen; unset: the credits button does nothing.
    std::function<void(TScreen& back)> ShowCredits;
    // Gives the cards on the table their pictures again after a design change (the play screen sets it).
    std::function<void()> ResetCardImages;
    // Cleared for a throw-away player: OK then keeps the choices for the run but writes no profile.
    int SaveProfileOnOK = 1;

    static std::shared_ptr<TOptionsDialog> Create(TPlayer& player);
    void MenuCreate();
    int Manage() override;
    int Draw() override;
    void MenuPosition() override;
    void Kill() override;
    void ClickSound();
    void ReloadToggleButton(const std::string& button, int state);
    // Loads card set 1 or 2 under "cards1", or back 1 to 4 under "backcard", and records the choice.
    void SetFront(int set);
    void SetBack(int back);
    // Put a card design into the image bank, where the next deal and ResetCardImages find it.
    static void LoadCardFront(int set);
    static void LoadCardBack(int back);
    void DescribeState(TStateWriter& state) const;

private:
    explicit TOptionsDialog(TPlayer& player) : player(player) {}
    void ReloadToggles();
    void ManageSliders();
    bool ManageToggles();
    bool ManageCards();
    int OK();
    void DrawCardChoices() const;

    TPlayer& player;
    TGameImageRef fronts; // both sets' aces, for the choice buttons
    TGameImageRef fronts2;
    std::array<TGameImageRef, 4> backs;
    std::vector<std::pair<float, float>> homes; // the buttons' places on the panel, from the menu file
};
