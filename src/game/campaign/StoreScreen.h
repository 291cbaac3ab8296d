#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "game/campaign/StoreRules.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMenu;
class TPlayer;
class TToolTip;

// The kitchen store: the items of store.xml in a grid of four columns, locked until enough states are unlocked,
// sold out once bought; a buy panel takes the cash and writes the item into the player's save data. It returns to
// whichever screen opened it.
class TStoreScreen : public TScreen
{
public:
    TStoreScreen();

    TPlayer* player = nullptr;     // whose cash and save data the store uses; set before the screen loads
    TScreen* backScreen = nullptr; // set by the screen that opens the store; none: BACK ends the program
    std::function<void(const std::string&)> LogProblem;

    void Load() override;
    void Start() override;
    void Kill() override;
    void Logic() override;
    void Draw() override;
    int SetEscDestination() override;
    void DescribeState(TStateWriter& state) const override;

private:
    struct TShelfItem
    {
        TStoreItem item;
        TGameImageRef picture;
        float x = 0; // middle of the picture
        float y = 0;
        float scale = 1;
    };

    TStoreItemStatus StatusOf(int index) const;
    int ItemUnderPointer() const;
    void ManageItems();
    void OpenBuyPanel(int index);
    void ManageBuyPanel();
    void ClosePanel();
    std::string TooltipText(const TShelfItem& shelfItem) const;
    void SaveProgress();

    void DrawItem(int index) const;
    void DrawSoldOut(float x, float y) const;
    void DrawBuyPanel() const;

    std::vector<TShelfItem> items;
    TGameImageRef slot;
    TGameImageRef lockPicture;
    TGameImageRef titleBar;
    TGameImageRef panelPicture;
    std::shared_ptr<TMenu> shopMenu;
    std::shared_ptr<TMenu> buyMenu;
    std::shared_ptr<TToolTip> toolTip;
    int buyIndex = -1; // the item of the open buy panel; -1 when closed
};
