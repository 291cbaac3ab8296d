/*
 * Runs the dialog one call at a time: Manage serves an open confirmation first, then the base
 * dialog, then the hint, the keys and the buttons, while Draw paints whatever state that left. The
 * game mode saved with the player picks the menu file when the dialog is created, so moving
 * between choosing a mode and continuing takes a new dialog. Choices go straight into
 * player.SaveData, and the opener writes them to the profile after the dialog has closed.
 */
#include "game/frontend/PlayerDialog.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/Menu.h"
#include "game/campaign/Player.h"
#include "game/campaign/ProfileHooks.h"
#include "game/frontend/FrontendKit.h"
#include "game/frontend/SmallDialogs.h"

#include <algorithm>
#include <array>

namespace
{
// Mode 1 is at index 0. The first text of an entry must equal the button's name in the menu file,
// since hovering and clicking are matched by it.
constexpr std::array<TGameModeTexts, 3> Modes{{{"CASUAL", "CASUAL_MODE", "CASUAL_MODE_DESC", "KIND_2_ACE_ALLOWED"},
                                               {"NORMAL", "NORMAL_MODE", "NORMAL_MODE_DESC", "KIND_2_ACE_ALLOWED"},
                                               {"HARD", "HARD_MODE", "HARD_MODE_DESC", "KIND_2_ACE_NOT_ALLOWED"}}};
constexpr TColor Teal{40, 105, 105, 1.0f};
constexpr TColor HintTeal{40, 105, 106, 1.0f};
constexpr float HintStep = 0.025f;
constexpr float TitleTop = 28;    // below the panel's top edge
constexpr float MenuTop = 150;    // below the panel's top edge
constexpr float HintBelowPointer = 40;
constexpr float HintLineGap = 40;
} // namespace

TGameModeTexts GameModeTexts(int mode)
{
    // Tested before the subtraction: mode 0, a player without a mode, would otherwise turn into a
    // huge unsigned index.
    if (mode < 1 || mode > static_cast<int>(Modes.size()))
        return {"", "", "", ""};
    return Modes[static_cast<size_t>(mode - 1)];
}

std::shared_ptr<TPlayerDialog> TPlayerDialog::Create(TPlayer& player)
{
    auto dialog = std::shared_ptr<TPlayerDialog>(new TPlayerDialog(player));
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/playernew.png", -1, 0);
    dialog->Init("", picture, 0, 0, 0, 0);
    dialog->SetTransitions(300, 250, 0.75f, 1, 0, 0);
    dialog->DrawHighlight = 0; // the board picture has its own rim
    dialog->gameTooltip = Game->ImageBank->Find("gameTooltip");
    dialog->displayGameModeText = player.SaveData.gameMode == 0 ? 1.0f : 0.0f;
    // Held as a function, so the opener can put another confirmation in its place before New Game
    // is clicked.
    dialog->DialogYesNoFunc = [](const std::string& text) { return MakeYesNoDialog(text); };
    dialog->MenuCreate();
    return dialog;
}

void TPlayerDialog::MenuCreate()
{
    // Mode 0 gets the menu for choosing a mode, any other value the one for going on.
    Menu = LoadMenuFile(player.SaveData.gameMode == 0 ? "playerDialogNew.xml" : "playerDialogContinue.xml");
    Menu->MakeColumn(ButtonGap);
    // The toggle's look comes from the player's saved setting, so it has to be set again after
    // each load of the menu.
    ReloadToggleButton("tutorial", player.SaveData.tutorial);
}

void TPlayerDialog::MenuPosition()
{
    if (!Menu)
        return;
    // Centres the menu on the panel: with x 200, w 600 and a menu 300 wide, its left edge is at
    // 500 - 150 = 350.
    Menu->SetX(static_cast<float>(x + w / 2) - static_cast<float>(Menu->CalcWidth()) / 2.0f);
    Menu->SetY(static_cast<float>(y) + MenuTop);
    TDialog::MenuPosition();
}

void TPlayerDialog::ReloadToggleButton(const std::string& button, int state)
{
    // With no menu, or no button of that name, nothing happens.
    if (const auto found = Menu ? Menu->FindButton(button) : nullptr)
        found->checked = state ? 1 : 0;
}

void TPlayerDialog::ClickSound()
{
    if (const auto click = Game->SoundBank->Find("buttonclick"))
        PlayDialogSound(click);
}

int TPlayerDialog::ChooseMode(int mode)
{
    // Set before closing, because the title screen starts the game on answer 1 only when the mode
    // is no longer 0.
    player.SaveData.gameMode = mode;
    return Close(1);
}

int TPlayerDialog::ManageConfirmation()
{
    const int answer = DialogYesNo->Manage();
    if (answer == 0)
        return 0;
    // Dropping the confirmation sends the next Manage down its normal path again, and Disabled
    // undoes the 1 set when New Game was clicked.
    DialogYesNo->Kill();
    DialogYesNo.reset();
    Disabled = 0;
    // Any answer but yes leaves this dialog open and the player's data as it was. A StartNewGame
    // that returns false ends the same way.
    if (answer != 1)
        return 0;
    if (!StartNewGame(player))
        return 0;
    // Brings player in line with the profile before closing. The title screen writes player back
    // to that profile once this dialog is gone, then opens a new one on answer 2.
    player.ReadProfile(Game->CurrentProfile.get(), 0);
    return Close(2);
}

void TPlayerDialog::UpdateHint()
{
    // Worked out afresh on each call. The texts are not cleared when the pointer leaves a mode
    // button, so the hint keeps its words while it fades out.
    showhintText = 0;
    for (int mode = 1; mode <= static_cast<int>(Modes.size()); ++mode)
    {
        const TGameModeTexts texts = GameModeTexts(mode);
        if (Menu->MouseOverName != texts.button)
            continue;
        showhintText = 1;
        modeText = FrontText(texts.nameKey);
        hintText = FrontText(texts.descriptionKey);
        hintText2 = FrontText(texts.kingAceKey);
    }
    // At a Delta of 1 a full fade takes 1 / 0.025 = 40 calls. The clamp holds the value between 0
    // and 1.
    const float step = HintStep * Delta();
    textHintAlpha = std::clamp(textHintAlpha + (showhintText ? step : -step), 0.0f, 1.0f);
}

int TPlayerDialog::Manage()
{
    // While the confirmation is open it alone is managed, so a key or click meant for it cannot
    // also reach this dialog's menu.
    if (DialogYesNo)
        return ManageConfirmation();
    if (!ManageCore())
        return 0;
    if (!Active)
        return CloseResult;
    // Keys and buttons count only once the opening or closing movement is over.
    if (Transitioning || !Menu)
        return 0;
    UpdateHint();
    if (KeyHit(Key::Escape))
    {
        ClickSound();
        return Close(-1);
    }
    if (Menu->Clicked("Back"))
        return Close(-1);
    if (Menu->Clicked("Continue"))
        return Close(1);
    if (Menu->Clicked("tutorial"))
    {
        // Changed at once in the save data, so leaving by Back or Escape keeps the new setting
        // too.
        player.SaveData.tutorial = player.SaveData.tutorial ? 0 : 1;
        ReloadToggleButton("tutorial", player.SaveData.tutorial);
    }
    if (Menu->Clicked("New Game"))
    {
        DialogYesNo = DialogYesNoFunc(FrontText("CREATE_NEW_GAME?"));
        DialogYesNo->Start();
        // Stays set while the question is open; ManageConfirmation clears it after the answer.
        Disabled = 1;
        return 0;
    }
    for (int mode = 1; mode <= static_cast<int>(Modes.size()); ++mode)
        if (Menu->Clicked(GameModeTexts(mode).button))
            return ChooseMode(mode);
    return 0;
}

int TPlayerDialog::Draw()
{
    if (!TDialog::Draw())
        return 0;
    // The texts are placed in screen coordinates, so the dialog's current offsets have to be added
    // here.
    const float centre = static_cast<float>(x + w / 2) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY + TitleTop;
    DrawCentredText("XLARGEBUTTONFONT", FrontText("STARTUP_OPTIONS"), centre, top, Teal, Alpha, true);
    const int mode = player.SaveData.gameMode;
    const std::string under = mode == 0 ? FrontText("CHOOSE_GAME_MODE") : FrontText(GameModeTexts(mode).nameKey);
    DrawCentredText("MAINBUTTONFONT", under, centre, top + 50, Teal, Alpha, false);
    // UpdateHint does not run during the confirmation, so the alpha would stay where it was; the
    // second test keeps the hint from showing then.
    if (textHintAlpha > 0 && !DialogYesNo)
    {
        // The hint follows the pointer up and down but stays centred across the screen. With the
        // pointer at y 300 the lines are at 340 and 380 and the picture at 374.
        const float hintY = static_cast<float>(Game->Mouse->GetY()) + HintBelowPointer;
        const float middle = static_cast<float>(Game->NormalWidth) / 2.0f;
        if (gameTooltip)
        {
            SetBlend(TBlend::Alpha);
            SetAlpha(textHintAlpha);
            gameTooltip->Draw(middle, hintY + HintLineGap / 2.0f + 14);
            // Put back to opaque, so the hint's fade does not carry over into later drawing.
            SetAlpha(1);
        }
        DrawCentredText("SMALLBUTTONFONT", hintText, middle, hintY, HintTeal, textHintAlpha, false);
        DrawCentredText("SMALLBUTTONFONT", hintText2, middle, hintY + HintLineGap, HintTeal, textHintAlpha, false);
    }
    // Drawn last, so the question lies on top of the panel.
    if (DialogYesNo)
        DialogYesNo->Draw();
    return 1;
}

void TPlayerDialog::Kill()
{
    // The confirmation goes first, since it may still be open when the dialog is taken away from
    // outside.
    if (DialogYesNo)
        DialogYesNo->Kill();
    DialogYesNo.reset();
    TDialog::Kill();
}

void TPlayerDialog::DescribeState(TStateWriter& state) const
{
    state.Add("dialogMode", player.SaveData.gameMode);
    // The text is reported for as long as some of it can be seen, which includes the fade after
    // the pointer has left.
    state.Add("hint", textHintAlpha > 0 ? hintText : std::string());
    // Reports the menu that takes the clicks at the moment: the confirmation's while it is open,
    // else this dialog's.
    if (DialogYesNo && DialogYesNo->Menu)
        DescribeMenu(state, *DialogYesNo->Menu);
    else if (Menu)
        DescribeMenu(state, *Menu);
}
