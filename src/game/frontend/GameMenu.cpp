#include "game/frontend/GameMenu.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/Menu.h"
#include "game/frontend/FrontendKit.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/SmallDialogs.h"

#include <algorithm>

namespace
{
constexpr int FadeMs = 200;
constexpr int ColumnGap = 10;
} // namespace

TGameMenu::TGameMenu(TPlayer& player, TGameMenuHooks hooks) : player(player), hooks(std::move(hooks)) {}

TGameMenu::~TGameMenu() = default;

void TGameMenu::Load(int miniGameMode)
{
    menu = LoadMenuFile("gameMenu.xml");
    if (miniGameMode > 0)
    {
        if (const auto map = menu->FindButton("MAP"))
            menu->Buttons.erase(std::find(menu->Buttons.begin(), menu->Buttons.end(), map));
    }
    menu->MakeColumn(ColumnGap);
    menu->CentreHoriz();
    menu->CentreVert();
    ActivateSound = Game->SoundBank->Find("buttonclick");
    DeactivateSound = ActivateSound;
}

void TGameMenu::Show(int flag)
{
    if (hooks.ClearToolPointer)
        hooks.ClearToolPointer();
    Active = 1;
    menu->ManageNoSound(0, 0);
    QuitFlag = 0;
    MouseState = Game->Mouse->Active;
    Game->Mouse->On();
    if (flag && ActivateSound)
        PlayDialogSound(ActivateSound);
    fadeDirection = 1;
    FlushKeys();
    FlushMouse();
}

void TGameMenu::Hide()
{
    if (hooks.RestoreToolPointer)
        hooks.RestoreToolPointer();
    if (!MouseState)
        Game->Mouse->Off();
    if (DeactivateSound)
        PlayDialogSound(DeactivateSound);
    // The fade-out starts from wherever the fade-in had got to.
    fadeDirection = -1;
    FlushKeys();
    FlushMouse();
}

void TGameMenu::Ask(std::function<void()> yes)
{
    DialogYesNo = MakeYesNoDialog(FrontText("CONFIRM_QUIT") + " " + FrontText("WARN_QUIT"));
    DialogYesNo->YesFunc = std::move(yes);
    DialogYesNo->Start();
}

bool TGameMenu::ManageDialogs()
{
    if (DialogYesNo)
    {
        if (DialogYesNo->Manage() != 0)
        {
            DialogYesNo->Kill();
            DialogYesNo.reset();
        }
        return true;
    }
    if (optionsDialog)
    {
        if (optionsDialog->Manage() != 0)
        {
            optionsDialog->Kill();
            optionsDialog.reset();
            // The menu handles Escape itself while it is open.
            Game->IgnoreEscapeKey = 1;
        }
        return true;
    }
    return false;
}

void TGameMenu::Logic()
{
    if (!Active)
        return;
    const float step = Delta() / std::max(1.0f, Game->CalcAnimLength(FadeMs));
    fade = std::clamp(fade + step * static_cast<float>(fadeDirection), 0.0f, 1.0f);
    if (fadeDirection < 0)
    {
        if (fade <= 0)
        {
            Active = 0;
            if (QuitFlag && hooks.Quit)
                hooks.Quit();
        }
        return;
    }
    if (ManageDialogs())
        return;
    menu->Manage(0, 0);
    if (menu->Clicked("Resume") || KeyHit(Key::Escape))
        Hide();
    else if (menu->Clicked("options"))
    {
        optionsDialog = TOptionsDialog::Create(player);
        optionsDialog->Start();
    }
    else if (menu->Clicked("help") && hooks.ShowHelp)
        hooks.ShowHelp();
    else if (menu->Clicked("achievements") && hooks.ShowAchievements)
        hooks.ShowAchievements();
    else if (menu->Clicked("MAP"))
        Ask([this] {
            if (hooks.ShowMap)
                hooks.ShowMap();
        });
    else if (menu->Clicked("Quit"))
        Ask([this] {
            if (hooks.ShowTitleScreen)
                hooks.ShowTitleScreen();
        });
}

void TGameMenu::Draw()
{
    if (!Active)
        return;
    SetBlend(TBlend::Alpha);
    SetColor(0, 0, 0);
    SetAlpha(0.5f * fade);
    const float margin = Game->WideScreenOffSetX;
    DrawRectAt(-margin, 0, static_cast<float>(Game->ScreenWidth) + 2 * margin, static_cast<float>(Game->ScreenHeight));
    ResetDrawState();
    menu->SetAlpha(fade);
    menu->Draw(0, 0);
    if (optionsDialog)
        optionsDialog->Draw();
    if (DialogYesNo)
        DialogYesNo->Draw();
}

void TGameMenu::Kill()
{
    if (optionsDialog)
        optionsDialog->Kill();
    if (DialogYesNo)
        DialogYesNo->Kill();
    optionsDialog.reset();
    DialogYesNo.reset();
    if (menu)
        menu->Kill();
    menu.reset();
    Active = 0;
}

void TGameMenu::DescribeState(TStateWriter& state) const
{
    state.AddBool("gameMenu.active", Active != 0);
    if (!Active)
        return;
    if (DialogYesNo && DialogYesNo->Menu)
        DescribeMenu(state, *DialogYesNo->Menu);
    else if (optionsDialog)
        optionsDialog->DescribeState(state);
    else if (menu)
        DescribeMenu(state, *menu);
}
