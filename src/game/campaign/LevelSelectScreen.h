#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "game/campaign/MapGuide.h"
#include "game/campaign/MapProgress.h"
#include "game/campaign/MapScroll.h"
#include "game/campaign/USStateMap.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMenu;
class TPlayer;
class TStoreScreen;
class TToolTip;

// The campaign map: the 48 states with a marker each, scrolled by dragging or with the arrow buttons; an offered
// state is unlocked with stars in the unlock panel and a round of an unlocked state chosen in the round panel.
// The progress it shows and changes is the player's save data.
class TLevelSelectScreen : public TScreen
{
public:
    TLevelSelectScreen();

    TPlayer* player = nullptr;      // whose progress the map shows; set before the screen loads
    TScreen* backScreen = nullptr;  // where "back" and Escape lead (the program ends when none)
    TStoreScreen* storeScreen = nullptr; // where SHOP leads; SHOP does nothing without one
    std::function<void(const std::string&)> LogProblem;
    // Starts the chosen round. The map has already stored the choice in the player and written the profile; until
    // a play screen takes the hook, the choice stays on the map (see lastChosen).
    std::function<void(int level, int round)> PlayRoundHook;

    void Load() override;
    void Start() override;
    // The return from the store: nothing is reloaded.
    void CoreStart() override;
    void Kill() override;
    void Logic() override;
    void Draw() override;
    int SetEscDestination() override;
    void DescribeState(TStateWriter& state) const override;
    // While the guide is on, only its bubble's button.
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    // The guide's bubble is open and still, or he has gone and the map does not glide.
    bool Settled() const override;

    // The player picks a round of an unlocked state.
    void LevelSelected(int level, int round);

private:
    enum class TPanel
    {
        None,
        Unlock,
        Round,
    };
    struct TMarker
    {
        const TUSState* state = nullptr;
        TMarkerLook look = TMarkerLook::Grey;
        bool offered = false;
        float scale = 0;  // grows in when the map opens
        float timer = 0;
        bool hovered = false;
    };

    void LoadPictures();
    void BuildMarkers();
    void PlaceMapAtStart();
    void UpdateMarkers();
    void MoveMap();
    void HandleMarkerClicks();
    void HandleButtons();
    void OpenPanel(TPanel kind, int level);
    void ClosePanel();
    void ManagePanel();
    void ManageUnlockPanel();
    void ManageRoundPanel();
    void RefreshShopButton();
    std::string TooltipText(const TUSState& state) const;
    const TMarker* MarkerOf(int level) const;
    void SaveProgress();

    void DrawTiles() const;
    void DrawMarker(const TMarker& marker) const;
    void DrawTitle() const;
    void DrawPanel() const;
    void DrawUnlockPanel(float centreX, float top) const;
    void DrawRoundPanel(float centreX, float top) const;
    void DrawArrows() const;

    TUSStateMap states;
    std::unique_ptr<TMapProgress> progress;
    TMapScroll scroll;
    std::vector<TMarker> markers; // sorted by y, the drawing order
    TGameImageRef tiles;
    std::array<TGameImageRef, 5> markerPictures;
    TGameImageRef flagBorder;
    TGameImageRef arrowPointer;
    TGameImageRef titleBar;
    TGameImageRef panelPicture;
    TGameImageRef roundStar;
    std::shared_ptr<TMenu> mapMenu;
    std::shared_ptr<TMenu> unlockMenu;
    std::shared_ptr<TMenu> roundMenu;
    std::shared_ptr<TToolTip> toolTip;
    TPanel panel = TPanel::None;
    int panelLevel = 0;
    TGameImageRef panelFlag;
    int lastMouseX = 0;
    int lastMouseY = 0;
    float mouseDownTimer = 0;
    std::string lastChosen; // "<state>-<round>" of the last round picked, for automated runs
    TMapGuide guide;
};
