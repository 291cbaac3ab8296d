/*
 * Runs the in-game menu as an overlay: a column of buttons that fades in over a darkened screen,
 * with its dialogs opening on top. Load has to come before Show, which does nothing without a
 * menu. Logic then moves the fade, hands the frame to an open dialog and reads the menu's own
 * buttons only when there is none. Hide merely reverses the fade; Active drops to 0 in Logic once
 * the fade is back at zero, so Draw keeps painting until then. The map and title screen choices
 * pass through a yes/no dialog before their hook is called.
 */
#include "game/frontend/GameMenu.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/Profile.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/Menu.h"
#include "game/campaign/AchievementDialog.h"
#include "game/campaign/AchievementList.h"
#include "game/campaign/Player.h"
#include "game/frontend/FrontendKit.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/SmallDialogs.h"
#include "game/play/TutorialDialog.h"
#include "game/play/TutorialPages.h"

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
    // The button goes before MakeColumn runs, so the remaining ones are spaced and centred with no
    // gap in its place.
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
    Active = 0;
    fade = 0;
    fadeDirection = 0;
}

void TGameMenu::Show(int flag)
{
    if (!menu)
        return;
    if (hooks.ClearToolPointer)
        hooks.ClearToolPointer();
    Active = 1;
    menu->ManageNoSound(0, 0);
    QuitFlag = 0;
    // Read before the pointer is switched on. In the other order Hide would find it shown every
    // time and never switch it off again.
    MouseState = Game->Mouse->Active;
    Game->Mouse->On();
    if (flag && ActivateSound)
        PlayDialogSound(ActivateSound);
    // The fade value is not reset, so a menu reopened halfway through its fade-out brightens from
    // where it was.
    fadeDirection = 1;
    // Drops input left over from before opening; otherwise the Escape press that opened the menu
    // could reach Logic and close it at once.
    FlushKeys();
    FlushMouse();
}

// Only starts the closing: Active stays 1 and Logic must go on being called until the fade has run
// out.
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

// True when nothing is moving: no open dialog is in transition and the fade has reached the end it
// is heading for. Right after Load, with direction 0 and fade 0, the answer is also true.
bool TGameMenu::Settled() const
{
    for (const std::shared_ptr<TDialog>& dialog :
         {std::static_pointer_cast<TDialog>(optionsDialog), std::static_pointer_cast<TDialog>(helpDialog),
          std::static_pointer_cast<TDialog>(achievementDialog), std::static_pointer_cast<TDialog>(DialogYesNo)})
        if (dialog && dialog->Transitioning != 0)
            return false;
    return fadeDirection > 0 ? fade >= 1 : fade <= 0;
}

// The action is not run here but handed to the dialog as YesFunc. Logic looks at no menu button
// while DialogYesNo is set, so a second question cannot replace the first from there.
void TGameMenu::Ask(std::function<void()> yes)
{
    DialogYesNo = MakeYesNoDialog(FrontText("CONFIRM_QUIT") + " " + FrontText("WARN_QUIT"));
    DialogYesNo->YesFunc = std::move(yes);
    DialogYesNo->Start();
}

void TGameMenu::showOptionsDialog()
{
    optionsDialog = TOptionsDialog::Create(player);
    optionsDialog->creditScreenDestination = creditScreenDestination;
    optionsDialog->ShowCredits = hooks.ShowCredits;
    optionsDialog->ResetCardImages = hooks.ResetCardImages;
    optionsDialog->SaveProfileOnOK = throwAwayPlayer ? 0 : 1;
    optionsDialog->Start();
}

void TGameMenu::showAchievementDialog()
{
    const std::string path = Game->DataPrefix + "data/xml/game/achievements.xml";
    TResult<TAchievementList> list = TAchievementList::Load(path, [](const std::string&) {});
    // There is no fallback for an unreadable list: the error ends in RaiseFatal, and the list is
    // read afresh each time the dialog opens.
    if (!list)
        RaiseFatal(list.Error());
    achievementDialog = TAchievementDialog::Create(*list, player.SaveData.achievementsLocked, *Game->GeneralText);
    achievementDialog->Start();
}

// The chef's tips this profile has been shown, one page after another; a note when there are none yet.
void TGameMenu::showHelpDialog()
{
    helpPages.clear();
    // Pages sets the reading order. The size check skips pages beyond the end of HintsShown, so a
    // profile with a shorter list is never indexed out of range. Without a profile, or with a
    // throw-away player, the list stays empty and the note appears instead.
    if (const TProfile* profile = Game->CurrentProfile.get(); profile && !throwAwayPlayer)
        for (int page : TTutorialPages::Pages)
            if (page < static_cast<int>(profile->HintsShown.size()) &&
                profile->HintsShown[static_cast<size_t>(page)] != 0)
                helpPages.push_back(page);
    if (helpPages.empty())
    {
        helpDialog = TTutorialDialog::CreateNote(FrontText("HELP_NOTHING_YET"), "HELP");
        helpDialog->Start();
        return;
    }
    ShowHelpPage();
}

// Needs at least one entry in helpPages. The page is taken off before it is shown, so with pages 3
// and 7 the list holds just 7 while 3 is open, and is empty while 7 is open; ManageHelp relies on
// that to know when to stop.
void TGameMenu::ShowHelpPage()
{
    const int page = helpPages.front();
    helpPages.erase(helpPages.begin());
    // The combo page names the combo length: shorter with the microwave.
    const std::string value = page == TTutorialPages::FirstCombo ? (player.SaveData.microwave != 0 ? "5" : "6") : "";
    helpDialog = TTutorialDialog::CreateTutorial(page, value, TTutorialPages::TitleKeyOf(page));
    helpDialog->Start();
}

// Answers true even on the frame in which the dialog closes, so the same click or key does not
// fall through to the menu. Closing a page opens the next one straight away, and Escape is claimed
// for the menu again only after the last.
bool TGameMenu::ManageHelp()
{
    if (!helpDialog)
        return false;
    if (helpDialog->Manage() != 0)
    {
        helpDialog->Kill();
        helpDialog.reset();
        if (!helpPages.empty())
            ShowHelpPage();
        else
            Game->IgnoreEscapeKey = 1;
    }
    return true;
}

// Gives the frame to the first open dialog in the same order as MenuTakingInput. True means the
// frame is used up, closing included; otherwise the Escape that closed a dialog would also close
// the menu in Logic.
bool TGameMenu::ManageDialogs()
{
    if (DialogYesNo)
    {
        if (DialogYesNo->Manage() != 0)
        {
            DialogYesNo->Kill();
            DialogYesNo.reset();
            Game->IgnoreEscapeKey = 1;
        }
        return true;
    }
    if (achievementDialog)
    {
        if (achievementDialog->Manage() != 0)
        {
            achievementDialog->Kill();
            achievementDialog.reset();
            Game->IgnoreEscapeKey = 1;
        }
        return true;
    }
    if (ManageHelp())
        return true;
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
    // Turns the duration into a share per frame: if it comes to 12 ticks and Delta is 1, each
    // frame adds 1/12 and the fade takes 12 frames. The lower bound of 1 keeps a zero length from
    // dividing by zero, and the clamp absorbs a long frame's overshoot.
    const float step = Delta() / std::max(1.0f, Game->CalcAnimLength(FadeMs));
    fade = std::clamp(fade + step * static_cast<float>(fadeDirection), 0.0f, 1.0f);
    if (fadeDirection < 0)
    {
        if (fade <= 0)
        {
            // Cleared before the hook runs, so whatever Quit calls already finds the menu closed.
            Active = 0;
            if (QuitFlag && hooks.Quit)
                hooks.Quit();
        }
        return;
    }
    if (ManageDialogs())
        return;
    // Reached during the fade-in as well, so buttons and Escape respond before the menu is fully
    // visible.
    menu->Manage(0, 0);
    if (menu->Clicked("Resume") || KeyHit(Key::Escape))
        Hide();
    else if (menu->Clicked("options"))
        showOptionsDialog();
    else if (menu->Clicked("help"))
        showHelpDialog();
    else if (menu->Clicked("achievements"))
        showAchievementDialog();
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
    // Widened by the margin on both sides to cover the wide-screen borders: a margin of 100 on a
    // width of 1000 gives a bar from -100 to 1100.
    DrawRectAt(-margin, 0, static_cast<float>(Game->ScreenWidth) + 2 * margin, static_cast<float>(Game->ScreenHeight));
    // Without this the black colour and half alpha would carry over into the drawing that follows.
    ResetDrawState();
    menu->SetAlpha(fade);
    menu->Draw(0, 0);
    // Later entries are painted over earlier ones, so this order is the reverse of the one in
    // MenuTakingInput; change both together.
    for (const std::shared_ptr<TDialog>& dialog :
         {std::static_pointer_cast<TDialog>(optionsDialog), std::static_pointer_cast<TDialog>(helpDialog),
          std::static_pointer_cast<TDialog>(achievementDialog), std::static_pointer_cast<TDialog>(DialogYesNo)})
        if (dialog)
            dialog->Draw();
}

// Closes at once, unlike Hide: no fade, no sound and no hooks. Each pointer is tested, so it may
// run before Load or twice in a row.
void TGameMenu::Kill()
{
    for (const std::shared_ptr<TDialog>& dialog :
         {std::static_pointer_cast<TDialog>(optionsDialog), std::static_pointer_cast<TDialog>(helpDialog),
          std::static_pointer_cast<TDialog>(achievementDialog), std::static_pointer_cast<TDialog>(DialogYesNo)})
        if (dialog)
            dialog->Kill();
    optionsDialog.reset();
    helpDialog.reset();
    achievementDialog.reset();
    DialogYesNo.reset();
    helpPages.clear();
    if (menu)
        menu->Kill();
    menu.reset();
    Active = 0;
    fade = 0;
    fadeDirection = 0;
}

// The menu that takes the clicks: the topmost open dialog's, else the menu's own.
const TMenu* TGameMenu::MenuTakingInput() const
{
    // A dialog without a Menu yields null, not the menu beneath it, which is why both callers test
    // the result.
    for (const std::shared_ptr<TDialog>& dialog :
         {std::static_pointer_cast<TDialog>(DialogYesNo), std::static_pointer_cast<TDialog>(achievementDialog),
          std::static_pointer_cast<TDialog>(helpDialog), std::static_pointer_cast<TDialog>(optionsDialog)})
        if (dialog)
            return dialog->Menu.get();
    return menu.get();
}

void TGameMenu::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (const TMenu* input = MenuTakingInput())
        input->ListButtons(buttons);
}

void TGameMenu::DescribeState(TStateWriter& state) const
{
    state.AddBool("gameMenu.active", Active != 0);
    if (!Active)
        return;
    const char* dialog = DialogYesNo         ? "confirm"
                         : achievementDialog ? "achievements"
                         : helpDialog        ? "help"
                         : optionsDialog     ? "options"
                                             : "";
    state.Add("gameMenu.dialog", dialog);
    // The options dialog writes its own settings and sliders besides its buttons; a question on
    // top of it takes precedence because it has the input.
    if (optionsDialog && !DialogYesNo)
        optionsDialog->DescribeState(state);
    else if (const TMenu* input = MenuTakingInput())
        DescribeMenu(state, *input);
}
