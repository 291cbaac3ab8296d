/*
 * Shows the store's items in a grid, opens a buy panel for the one clicked and carries out the
 * purchase. Load builds the shelf items and both menus; from then on buyIndex decides the mode: at
 * -1 the grid and the shop menu respond, otherwise only the panel does. An item's status is not
 * stored but worked out from the player's save data at each use, so a purchase shows at once in
 * hit testing, drawing and the reported state. The player must be set before Load, while
 * LogProblem may stay empty.
 */
#include "game/campaign/StoreScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/MousePointer.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/NumberText.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/ToolTip.h"
#include "game/campaign/Player.h"

#include <cmath>
#include <sstream>

namespace
{
// The grid: four columns from (180, 280), 220 pixels apart, rows 160 pixels apart.
constexpr float GridLeft = 180;
constexpr float GridTop = 280;
constexpr float ColumnGap = 220;
constexpr float RowGap = 160;
constexpr int Columns = 4;
constexpr float SlotBelow = 26;
constexpr float HoverScale = 1.05f;
constexpr float SoldOutBelow = 30;
constexpr int GreyOfBought = 75;
constexpr float DescriptionWidth = 430;
constexpr float DescriptionLineGap = 25;
// Indexed by the numeric value of TStoreItemStatus, so the order must follow that enum: Locked,
// Available, SoldOut.
constexpr const char* StatusNames[] = {"locked", "available", "soldout"};

std::string Text(const std::string& key)
{
    return Game->GeneralText->Find(key);
}

void DrawCentred(const TFont& font, const std::string& text, float centreX, float y)
{
    font.Draw(text, centreX - font.TextWidth(text) / 2, y);
}

// Words of text in lines no wider than width.
std::vector<std::string> WrapWords(const TFont& font, const std::string& text, float width)
{
    std::vector<std::string> lines;
    // Reading word by word treats line breaks and runs of blanks in the text as single spaces, and
    // empty text gives no lines.
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word)
    {
        const std::string longer = line.empty() ? word : line + " " + word;
        // The width is tested only when the line already holds a word. A single word wider than
        // the limit therefore gets a line of its own instead of pushing out an empty one.
        if (!line.empty() && font.TextWidth(longer) > width)
        {
            lines.push_back(line);
            line = word;
        }
        else
            line = longer;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
} // namespace

TStoreScreen::TStoreScreen()
{
    name = "store";
}

void TStoreScreen::Load()
{
    if (player == nullptr)
        RaiseFatal("The store has no player");
    TResult<TStoreFileRead> read = LoadStoreFile(Game->DataPrefix + "data/graphics/store/store.xml");
    if (!read)
        RaiseFatal(read.Error());
    // Skipped items do not stop the store from opening; they are only reported, and only when a
    // logger is set.
    for (const std::string& problem : read->skipped)
        if (LogProblem)
            LogProblem(problem);
    ImageLoad("backgrounds/butcher_block.jpg", -1, 1);
    slot = TGameImage::Create(Game->ImagePath + "store/shopSlot.png", -1, 1);
    lockPicture = Game->ImageBank->Find("lockItem");
    titleBar = TGameImage::Create(Game->ImagePath + "hud/hud_title.png", -1, 1);
    panelPicture = TGameImage::Create(Game->ImagePath + "map/mapPanel.png", -1, 1);
    // Emptied first so that loading the screen again does not add a second set of items.
    items.clear();
    for (size_t index = 0; index < read->items.size(); ++index)
    {
        TShelfItem shelfItem;
        shelfItem.item = read->items[index];
        shelfItem.picture = Game->ImageBank->Find(shelfItem.item.imageBankName);
        // Index 5, for example, falls in column 1 of row 1: x is 180 + 220 = 400 and y is 280 +
        // 160 = 440.
        shelfItem.x = GridLeft + static_cast<float>(index % Columns) * ColumnGap;
        shelfItem.y = GridTop + static_cast<float>(index / Columns) * RowGap;
        items.push_back(shelfItem);
    }
    shopMenu = LoadMenuFile("shopMenu.xml");
    buyMenu = LoadMenuFile("buyDialog.xml");
    // Disabled buttons report no click; the handler checks the purchase rules again as well.
    for (const auto& button : buyMenu->Buttons)
        button->ClickDisabled = 0;
    Menu = shopMenu;
    toolTip = std::make_shared<TToolTip>();
    toolTip->image = TGameImage::Create(Game->ImagePath + "map/mapTooltip.png", -1, 0);
    if (const auto font = FindNamedFont("SMALLBUTTONFONT"))
        toolTip->Font = TFont::Create(font->ImageFont, std::make_shared<TColor>(Game->MenuTextColour), nullptr, 0,
                                      nullptr, "tooltip");
    toolTip->SetCollideCounterMax(300);
    toolTip->TextXOffset = 8;
    toolTip->TextYOffset = 6;
    toolTip->TextDrawWidth = 270;
    toolTip->LineGap = 26;
    buyIndex = -1;
}

void TStoreScreen::Start()
{
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

TStoreItemStatus TStoreScreen::StatusOf(int index) const
{
    // The shelf index doubles as the unlock position, which holds because Load copies the items in
    // file order. The index must be within items; there is no check here.
    return StoreRules::Status(player->SaveData, items[static_cast<size_t>(index)].item, index);
}

int TStoreScreen::ItemUnderPointer() const
{
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    for (size_t index = 0; index < items.size(); ++index)
    {
        // The hit area follows the picture that is drawn, so a locked item is tested against the
        // lock's size. Since x and y are the picture's middle, one 100 pixels wide at x 180 covers
        // 130 to 230. Without a picture an item cannot be hit, and where two overlap the lower
        // index wins.
        const TShelfItem& shelfItem = items[index];
        const TGameImageRef& picture = StatusOf(static_cast<int>(index)) == TStoreItemStatus::Locked
                                           ? lockPicture
                                           : shelfItem.picture;
        if (picture && std::abs(mouseX - shelfItem.x) <= picture->w / 2.0f &&
            std::abs(mouseY - shelfItem.y) <= picture->h / 2.0f)
            return static_cast<int>(index);
    }
    return -1;
}

void TStoreScreen::Logic()
{
    TScreen::Logic();
    // While the panel is open the tooltip is told there is no contact, and the early return keeps
    // items and the BACK button behind the panel from reacting.
    if (buyIndex >= 0)
    {
        toolTip->Collide(0);
        ManageBuyPanel();
        return;
    }
    if (shopMenu->Clicked("BACK"))
    {
        SetEscDestination();
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, nullptr, 0, 0, nullptr);
        // Leaving here keeps the same click from also opening an item that lies under the pointer.
        return;
    }
    ManageItems();
}

void TStoreScreen::ManageItems()
{
    const int hovered = ItemUnderPointer();
    // Comparing the index with hovered first also guards the status lookup: hovered may be -1,
    // which no index equals, so StatusOf is not called with it. Items that are not hovered return
    // to scale 1 on each pass.
    for (size_t index = 0; index < items.size(); ++index)
        items[index].scale = static_cast<int>(index) == hovered && StatusOf(hovered) == TStoreItemStatus::Available
                                 ? HoverScale
                                 : 1.0f;
    // A sold-out item still shows its tip and can be opened, which lets the player read its
    // description.
    const bool showTip = hovered >= 0 && StatusOf(hovered) != TStoreItemStatus::Locked;
    if (showTip)
        toolTip->SetText(TooltipText(items[static_cast<size_t>(hovered)]));
    toolTip->Collide(showTip);
    // A locked item only refuses the click.
    if (hovered >= 0 && Game->Mouse->GetMh(1) != 0 && StatusOf(hovered) != TStoreItemStatus::Locked)
        OpenBuyPanel(hovered);
}

std::string TStoreScreen::TooltipText(const TShelfItem& shelfItem) const
{
    return Text(shelfItem.item.nameKey) + "\n" + Text("COST") + " " + NumberText(shelfItem.item.cost, 0, true) +
           "\n" + Text(shelfItem.item.toolTipDescKey);
}

void TStoreScreen::OpenBuyPanel(int index)
{
    // buyIndex is set before anything else because the panel's drawing and its purchase both read
    // the item from it. Whether Buy is enabled is decided once, on opening, for an item that is
    // sold out or costs more than the player's cash.
    buyIndex = index;
    Menu = buyMenu;
    if (const auto buy = buyMenu->FindButton("Buy"))
        buy->Disabled = StoreRules::CanBuy(player->Score, player->SaveData, items[static_cast<size_t>(index)].item,
                                           index)
                            ? 0
                            : 1;
    buyMenu->ClearStates();
}

void TStoreScreen::ClosePanel()
{
    // buyIndex and Menu have to change together: Logic and Draw here follow buyIndex, while Menu
    // names the current menu for the base screen.
    buyIndex = -1;
    Menu = shopMenu;
    shopMenu->ClearStates();
}

void TStoreScreen::ManageBuyPanel()
{
    // Back is asked first, so if both buttons reported a click in one pass, nothing would be
    // bought.
    if (buyMenu->Clicked("Back"))
    {
        ClosePanel();
        return;
    }
    if (!buyMenu->Clicked("Buy"))
        return;
    const TStoreItem& item = items[static_cast<size_t>(buyIndex)].item;
    // A refused purchase changes nothing and leaves the panel open.
    if (!StoreRules::Buy(player->Score, player->SaveData, item, buyIndex))
        return;
    // Saved right after the purchase, before the panel closes. Closing also means that a second
    // refill needs the panel opened again.
    SaveProgress();
    ClosePanel();
}

void TStoreScreen::SaveProgress()
{
    // Without a profile the purchase lives only in the player object.
    if (!Game->CurrentProfile)
        return;
    const TStatus saved = player->WriteProfile(Game->CurrentProfile.get());
    // A failed write is reported but not undone: the player keeps the item and the cash stays
    // spent.
    if (!saved && LogProblem)
        LogProblem(saved.Error());
}

int TStoreScreen::SetEscDestination()
{
    Game->DestinationTScreen = backScreen != nullptr ? backScreen : Game->ExitScreen.get();
    return 0;
}

void TStoreScreen::Kill()
{
    // The tooltip is created anew by Load. Resetting buyIndex and Menu makes sure that the screen
    // is not left with its panel open.
    toolTip.reset();
    buyIndex = -1;
    Menu = shopMenu;
    TScreen::Kill();
}

// Red words across the item; the font draws glyphs upright, so they are not slanted. A cream edge keeps them
// readable on the greyed picture.
void TStoreScreen::DrawSoldOut(float x, float y) const
{
    const auto font = FindNamedFont("MAINBUTTONFONT");
    if (!font)
        return;
    const std::string text = Text("SOLD_OUT");
    const float left = x - font->TextWidth(text) / 2;
    const float top = y - font->TextHeight() / 2;
    // The cream copy goes first, 2 pixels right and down, so that the red words cover all but its
    // edge. White is set again at the end for whatever is drawn next.
    SetColor(255, 249, 238);
    font->Draw(text, left + 2, top + 2);
    SetColor(200, 40, 30);
    font->Draw(text, left, top);
    SetColor(255, 255, 255);
}

void TStoreScreen::DrawItem(int index) const
{
    const TShelfItem& shelfItem = items[static_cast<size_t>(index)];
    const TStoreItemStatus status = StatusOf(index);
    if (status == TStoreItemStatus::Locked)
    {
        if (lockPicture)
            lockPicture->Draw(shelfItem.x, shelfItem.y, 0);
        return;
    }
    // Drawn before the picture so that it lies behind it, 46 pixels below the picture's middle (26
    // + 20). Only items for sale have one.
    if (status == TStoreItemStatus::Available && slot)
        slot->Draw(shelfItem.x, shelfItem.y + SlotBelow + 20, 0);
    if (status == TStoreItemStatus::SoldOut)
        SetColor(GreyOfBought, GreyOfBought, GreyOfBought);
    SetScale(shelfItem.scale, shelfItem.scale);
    if (shelfItem.picture)
        shelfItem.picture->Draw(shelfItem.x, shelfItem.y, 0);
    // Scale and colour are shared drawing state. They are put back before the sold-out words,
    // which would otherwise take on the picture's scale, and before the next item.
    SetScale(1, 1);
    SetColor(255, 255, 255);
    if (status == TStoreItemStatus::SoldOut)
        DrawSoldOut(shelfItem.x, shelfItem.y + SoldOutBelow);
}

void TStoreScreen::DrawBuyPanel() const
{
    SetColor(0, 0, 0);
    SetAlpha(0.45f);
    // Starts left of the normal area and is wider by two offsets, so the veil reaches both side
    // margins. With an offset of 100 and a width of 1024 it runs from -100 to 1124.
    DrawRectAt(-Game->WideScreenOffSetX, 0, Game->NormalWidth + 2 * Game->WideScreenOffSetX, Game->NormalHeight);
    SetAlpha(1);
    SetColor(255, 255, 255);
    const float centreX = Game->NormalWidth / 2.0f;
    const float centreY = Game->NormalHeight / 2.0f;
    if (panelPicture)
        panelPicture->Draw(centreX, centreY, 0);
    // The panel's contents are placed from this top edge. For a picture 500 high on a screen 768
    // high it is 384 - 250 = 134; without a picture the panel counts as 400 high.
    const float top = centreY - (panelPicture ? panelPicture->h / 2.0f : 200.0f);
    const TShelfItem& shelfItem = items[static_cast<size_t>(buyIndex)];
    const bool soldOut = StatusOf(buyIndex) == TStoreItemStatus::SoldOut;
    const auto big = FindNamedFont("MAINBUTTONFONT");
    const auto small = FindNamedFont("SMALLBUTTONFONT");
    if (big)
    {
        SetColor(40, 105, 105);
        DrawCentred(*big, Text(shelfItem.item.nameKey) + " - " + Text("COST") + " " +
                              NumberText(shelfItem.item.cost, 0, true),
                    centreX, top + 45);
    }
    if (shelfItem.picture)
    {
        // A black copy at 30 percent, 5 pixels right and down, makes the shadow. Alpha must return
        // to 1 before the picture itself is drawn over it.
        SetColor(0, 0, 0);
        SetAlpha(0.3f);
        shelfItem.picture->Draw(centreX + 5, top + 150 + 5, 0);
        SetAlpha(1);
        const int grey = soldOut ? 100 : 255;
        SetColor(grey, grey, grey);
        shelfItem.picture->Draw(centreX, top + 150, 0);
        SetColor(255, 255, 255);
    }
    if (soldOut)
        DrawSoldOut(centreX, top + 150 + SoldOutBelow);
    if (small)
    {
        SetColor(40, 105, 105);
        float y = top + 225;
        for (const std::string& line : WrapWords(*small, Text(shelfItem.item.descKey), DescriptionWidth))
        {
            DrawCentred(*small, line, centreX, y);
            y += DescriptionLineGap;
        }
        SetColor(255, 255, 255);
    }
    // Drawn last so that the buttons lie on top of the veil and the panel.
    buyMenu->Draw(0, 0);
}

void TStoreScreen::Draw()
{
    if (Image)
    {
        // Alpha blending must be back on before the other pictures are drawn over the background.
        SetBlend(TBlend::Solid);
        DrawImageAt(*Image, -Game->WideScreenOffSetX, 0, 0, 1);
        SetBlend(TBlend::Alpha);
    }
    const float centreX = Game->NormalWidth / 2.0f;
    if (titleBar)
        titleBar->Draw(centreX, 40, 0);
    if (const auto font = FindNamedFont("XLARGEBUTTONFONT"))
    {
        SetColor(40, 105, 105);
        DrawCentred(*font, Text("KITCHEN_STORE"), centreX, 40 - font->TextHeight() / 2);
        SetColor(255, 249, 238);
        DrawCentred(*font, Text("AVAILABLE_CASH") + ": " + NumberText(player->Score, 0, true), centreX, 72);
        SetColor(255, 255, 255);
    }
    for (size_t index = 0; index < items.size(); ++index)
        DrawItem(static_cast<int>(index));
    // The grid stays visible under the veil, but the shop menu and the tooltip are not drawn while
    // the panel is open.
    if (buyIndex >= 0)
    {
        DrawBuyPanel();
        ResetDrawState();
        return;
    }
    shopMenu->Draw(0, 0);
    toolTip->Draw();
    ResetDrawState();
}

void TStoreScreen::DescribeState(TStateWriter& state) const
{
    state.Add("store.cash", player->Score);
    // One entry per item: "<code name>|<cost>|<status>".
    std::string entries;
    // A semicolon goes before each entry but the first, so two items might read
    // "MIXER|500|soldout;LADLE|300|locked".
    for (size_t index = 0; index < items.size(); ++index)
        entries += (entries.empty() ? "" : ";") + items[index].item.codeName + "|" +
                   std::to_string(items[index].item.cost) + "|" +
                   StatusNames[static_cast<size_t>(StatusOf(static_cast<int>(index)))];
    state.Add("store.items", entries);
    state.Add("store.panel", buyIndex >= 0 ? items[static_cast<size_t>(buyIndex)].item.codeName : std::string("none"));
}
