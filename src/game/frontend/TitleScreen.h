#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "game/frontend/TitleHooks.h"

#include <memory>
#include <string>

class TDialog;
class TDialogTextInput;
class TMiniGamesDialog;
class TOptionsDialog;
class TPlayer;
class TPlayerDialog;
class TPlayerManager;
class TSprite;

// The title screen: the logo flies in, the main menu fades in under a welcome line for the current player, and
// from here the player is chosen or created, a game mode picked, quick play or the options opened, or the game
// left. Play itself starts through the hooks the application sets.
class TTitleScreen : public TScreen
{
public:
    TTitleScreen(TPlayer& player, TTitleHooks hooks);
    ~TTitleScreen() override;

    void Load() override;
    void Start() override;
    void CoreStart() override;
    void Logic() override;
    void Draw() override;
    void Kill() override;
    void DescribeState(TStateWriter& state) const override;

    // Finds the last player, or opens the player list or the name prompt when there is none to take.
    void PromptForName();
    void SetupPrompt();
    void ShowPlayerManager();
    void ShowPlayerDialog();
    void ShowMiniGamesDialog();
    void ShowOptionsDialog();
    void StartGame(int resume);
    void SetupWelcome();

private:
    struct TLogoPiece;
    void LoadLogo();
    void UpdateLogo();
    void DrawLogo() const;
    void DrawWelcome() const;
    void ManageMenu();
    bool ManageNameEntry();
    bool ManagePlayerManager();
    bool ManagePlayerDialog();
    bool ManageMiniGamesDialog();
    bool ManageOptionsDialog();
    void DeveloperKeys();
    void TakeCurrentProfile();
    std::string OpenDialogName() const;

    TPlayer& player;
    TTitleHooks hooks;
    std::shared_ptr<TDialogTextInput> enterName;
    int enterNameWaiting = 0;
    std::shared_ptr<TPlayerManager> playerManager;
    std::string welcome;
    std::shared_ptr<TOptionsDialog> optionsDialog;
    std::shared_ptr<TPlayerDialog> playerDialog;
    std::shared_ptr<TMiniGamesDialog> minigamesDialog;
    std::shared_ptr<TSprite> logo_main;
    std::shared_ptr<TSprite> logo_fork;
    std::shared_ptr<TSprite> logo_hat;
    std::shared_ptr<TSprite> logo_knife;
    std::shared_ptr<TSprite> logo_sparkle_knife;
    std::shared_ptr<TSprite> logo_sparkle_fork;
    float timer = 0;
    float timerSpeed = 0.01f;
    int stage = 0;
    float logoScale = 1;
    int fadeMenu = 1;
    float menuAlpha = 0;
    TGameImageRef welcomeBackground;
    int prompted = 0;       // the start-up search for the last player has run
    int openListAtStart = 0; // the settings named no usable player: the list opens with the screen
};
