#pragma once

#include "framework/widgets/Dialog.h"

#include <functional>
#include <memory>
#include <string>

class TDialogYesNo;
class TPlayer;
class TStateWriter;

// The title screen's "play" dialog for the current player: the choice of game mode (Casual, Normal, Hard, with
// hints) for a player who has none yet, else Continue or New Game (after a confirmation), and the tutorial switch.
// Manage answers 1 to play, 2 after a confirmed new game (the mode is asked again), -1 for Back or Escape.
class TPlayerDialog : public TDialog
{
public:
    int ButtonGap = 12;
    std::shared_ptr<TDialogYesNo> DialogYesNo; // the new-game confirmation while open
    std::function<std::shared_ptr<TDialogYesNo>(const std::string&)> DialogYesNoFunc;
    std::string hintText;
    std::string hintText2;
    std::string modeText;
    int showhintText = 0;
    float textHintAlpha = 0;
    float displayGameModeText = 0; // 1 when no mode has been chosen yet
    TGameImageRef gameTooltip;

    static std::shared_ptr<TPlayerDialog> Create(TPlayer& player);
    void MenuCreate();
    int Manage() override;
    int Draw() override;
    void MenuPosition() override;
    void Kill() override;
    // Shows the toggle button's checked look when state is set.
    void ReloadToggleButton(const std::string& button, int state);
    void ClickSound();
    void DescribeState(TStateWriter& state) const;

private:
    explicit TPlayerDialog(TPlayer& player) : player(player) {}
    int ManageConfirmation();
    void UpdateHint();
    int ChooseMode(int mode);

    TPlayer& player;
};

// The text keys of a game mode (1 Casual, 2 Normal, 3 Hard): name, description, and whether a King may be followed
// by an Ace. Empty keys for any other number.
struct TGameModeTexts
{
    const char* button;
    const char* nameKey;
    const char* descriptionKey;
    const char* kingAceKey;
};
TGameModeTexts GameModeTexts(int mode);
