/*
 * Shows the quick-play choices on a picture board and turns the pressed button into a number for
 * the caller. One table pairs names with results and serves both Manage and QuickPlayResult, so a
 * new choice needs only one entry here besides its button in the menu file. Manage returns 0 until
 * the dialog is no longer active, apart from whatever Close itself returns.
 */
#include "game/frontend/MiniGamesDialog.h"

#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/XmlDocument.h"
#include "framework/widgets/Menu.h"
#include "game/frontend/FrontendKit.h"

#include <array>

namespace
{
struct TQuickPlayButton
{
    const char* name;
    int result;
};
constexpr std::array<TQuickPlayButton, 4> Buttons{{{"back", 1}, {"tripeaks", 2}, {"freeplay", 3}, {"fivepeaks", 4}}};
constexpr TColor TitleTeal{40, 105, 106, 1.0f};
constexpr float TitleTop = 30;
constexpr float MenuTop = 110;
} // namespace

int QuickPlayResult(const std::string& buttonName)
{
    // The table's names are in lower case, so only the argument is converted: "FreePlay" gives 3.
    const std::string wanted = ToLowerAscii(buttonName);
    for (const TQuickPlayButton& button : Buttons)
        if (wanted == button.name)
            return button.result;
    return 0;
}

std::shared_ptr<TMiniGamesDialog> TMiniGamesDialog::Create()
{
    auto dialog = std::make_shared<TMiniGamesDialog>();
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/minidialog.png", -1, 0);
    dialog->Init("", picture, 0, 0, 0, 0);
    dialog->SetTransitions(300, 250, 0.75f, 1, 0, 0);
    dialog->DrawHighlight = 0; // the board picture has its own rim
    dialog->MenuCreate();
    return dialog;
}

void TMiniGamesDialog::MenuCreate()
{
    Menu = LoadMenuFile("minigames.xml");
    Menu->MakeColumn(ButtonGap);
}

void TMiniGamesDialog::MenuPosition()
{
    if (!Menu)
        return;
    // Centres the column on the board: x 200, w 400 and a menu 150 wide give 400 - 75 = 325.
    Menu->SetX(static_cast<float>(x + w / 2) - static_cast<float>(Menu->CalcWidth()) / 2.0f);
    Menu->SetY(static_cast<float>(y) + MenuTop);
    TDialog::MenuPosition();
}

int TMiniGamesDialog::Manage()
{
    if (!ManageCore())
        return 0;
    if (!Active)
        return CloseResult;
    // Clicks and Escape count only once the board has come to rest, so a closing dialog cannot be
    // given a second result.
    if (Transitioning || !Menu)
        return 0;
    if (KeyHit(Key::Escape))
        return Close(1);
    for (const TQuickPlayButton& button : Buttons)
        if (Menu->Clicked(button.name))
            return Close(button.result);
    return 0;
}

int TMiniGamesDialog::Draw()
{
    if (!TDialog::Draw())
        return 0;
    DrawCentredText("XLARGEBUTTONFONT", FrontText("MINI-GAMES"), static_cast<float>(x + w / 2) + OffsetX,
                    static_cast<float>(y) + OffsetY + TitleTop, TitleTeal, Alpha, true);
    return 1;
}
