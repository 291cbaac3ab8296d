#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "game/campaign/CampaignRound.h"
#include "framework/widgets/Layout.h"
#include "game/play/Level.h"

#include <string>

// A designer's screen reached with "--level NAME": the level dealt onto a table background with its stock and
// discard pile, dressed with the play screen's layout (star bar, stock counter, coin pot, hat tray and labels
// showing start-of-round values), and no play rules. Escape leaves the game.
class TLevelViewScreen : public TScreen
{
public:
    TLevelViewScreen() { name = "levelview"; }

    // The level file to deal, without ".xml".
    std::string levelName;
    TLevel level;
    TLayout layout;

    void Load() override;
    void Start() override;
    void Logic() override;
    void Draw() override;
    void DescribeState(TStateWriter& state) const override;

private:
    void TurnFirstCard();
    void LoadLayout();
    void FillLabels();
    void DrawBar() const;
    void DrawTick(const std::string& labelId) const;
    int StarsNeeded() const;

    TCampaignRound campaignRound;
    int chefHats = 0;
    TGameImageRef barFull;
    TGameImageRef barStar;
    TGameImageRef tick;
};
