/*
 * Builds and runs the player list on top of TDialog: names come from the profiles folder into the
 * list box, and the menu's buttons act on the entry selected there. Manage gives each tick to an
 * open sub-dialog first, and while one is open the list and its buttons get no input. No method
 * waits for an answer: it opens a dialog and returns, and ManageSubDialogs acts on the result in a
 * later tick. Switching players reloads the one profile object in Game->CurrentProfile, and
 * Game->ProfileName follows only after that load succeeded.
 */
#include "framework/widgets/PlayerManager.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/resources/Label.h"
#include "framework/resources/Profile.h"
#include "framework/resources/ProfileName.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogTextInput.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/ListBox.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/TextInput.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string LowerAscii(std::string text)
{
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Name order as a player reads it; names equal but for case keep a fixed order.
bool LessNoCase(const std::string& a, const std::string& b)
{
    // Comparing lowered copies puts "anna" before "Zoe", which plain byte order would not. "Anna"
    // and "anna" are equal once lowered, so the raw strings decide and "Anna" comes first.
    const std::string lowerA = LowerAscii(a);
    const std::string lowerB = LowerAscii(b);
    return lowerA != lowerB ? lowerA < lowerB : a < b;
}

// Lines shown when a list without its own height has no limit.
constexpr int DefaultVisibleLines = 6;
} // namespace

// Init runs before the list box exists, which CalcSize allows for by leaving the height to
// TDialog. MenuCreate and FillList both come after the list box is made, as the layout measures it
// and the names go into it.
std::shared_ptr<TPlayerManager> TPlayerManager::Create(const std::string& caption, TGameImageRef background,
                                                       int width, int left, int top, int limit)
{
    auto manager = std::make_shared<TPlayerManager>();
    manager->Init(caption, std::move(background), width, 0, left, top);
    manager->ListBox = TListBox::Create(0, 0, 0, 0, 500);
    manager->MenuCreate();
    manager->Limit = limit;
    // The manager keeps the limit as given, but the list box never gets a negative one: -1 arrives
    // there as 0.
    manager->ListBox->Limit = std::max(limit, 0);
    manager->FillList();
    manager->HighlightCurrentPlayer();
    // Written last, so the caller's position holds over whatever the layout steps above left in x
    // and y.
    manager->x = left;
    manager->y = top;
    return manager;
}

void TPlayerManager::MenuCreate()
{
    Menu = LoadMenuFile("playerManager.xml");
    // Two buttons a row: four of the game's buttons side by side are wider than the list's panel.
    Menu->MakeRows(ButtonGap, 2);
    if (auto ok = Menu->FindButton("OK"))
        ok->OKButton = 1;
    MenuPosition();
}

// Without a background picture the height is built up from the lines to show. With a Border of 10,
// a BoxBorderV of 20, caption and menu together 80 high and 10 lines of 20, h is 20 + 40 + 80 +
// 200 = 340. BoxSize takes the same parts off again, so a change here needs the matching change
// there.
void TPlayerManager::CalcSize()
{
    TDialog::CalcSize();
    if (Background || !ListBox)
        return;
    const int lines = Limit > 0 ? Limit : DefaultVisibleLines;
    const int lineHeight = ListBox->LineHeight + LineHeightAddition;
    h = 2 * Border + 2 * BoxBorderV + static_cast<int>(CaptionHeight() + MenuHeight()) + lines * lineHeight;
}

void TPlayerManager::MenuPosition()
{
    CalcAll();
    PlaceMenuAtBottom();
}

// Gives the list box what the dialog's height leaves after borders, caption and menu; the clamps
// to 0 keep a small dialog from producing a negative size. It reads the caption's and menu's
// positions, so it has to run after they are placed.
void TPlayerManager::BoxSize()
{
    const float captionHeight = CaptionHeight();
    ListBox->X = static_cast<float>(x + BoxBorderH + BoxXTweak);
    ListBox->W = std::max(0, w - 2 * BoxBorderH);
    ListBox->H = std::max(0, h - 2 * Border - static_cast<int>(captionHeight + MenuHeight()) - 2 * BoxBorderV);
    ListBox->CalcLineHeight();
    ListBox->LineHeight += LineHeightAddition;
    // A fixed BoxY is used as it stands, without the dialog's y added, whereas X above is counted
    // from the dialog's x.
    if (BoxY != 0)
    {
        ListBox->Y = static_cast<float>(BoxY);
        return;
    }
    // Centred in the space between the caption and the menu.
    const float captionBottom = (Caption ? Caption->Y : static_cast<float>(y + Border)) + captionHeight;
    // With the caption ending at 100, the menu starting at 400 and a list 200 high, the space is
    // 300 and the list starts at 100 + 50 = 150. Without a menu the space ends at the lower
    // border.
    const float menuTop = Menu ? Menu->y : static_cast<float>(y + h - Border);
    const int space = static_cast<int>(menuTop - captionBottom);
    ListBox->Y = captionBottom + static_cast<float>((space - ListBox->H) / 2);
}

// BoxSize follows TDialog::Start so that it measures the dialog as started. Resetting dim makes
// the darkening fade in anew at each start.
void TPlayerManager::Start()
{
    TDialog::Start();
    BoxSize();
    dim = 0;
}

// Rebuilds the names from the folder; a folder that cannot be read leaves the list empty. The
// selection is dropped because an old index may point at another name after sorting, so callers
// that need one select again afterwards.
void TPlayerManager::FillList()
{
    std::vector<std::string>& names = ListBox->Strings;
    names.clear();
    std::vector<std::string> entries;
    if (FileSystem::ListDirectory(Game->ProfilePath, entries))
        for (const std::string& entry : entries)
        {
            // An empty name marks an entry that is no profile file. Folders are skipped even when
            // their name would fit.
            const std::string name = TProfile::NameFromFileName(entry);
            if (!name.empty() && !FileSystem::IsDirectory(Game->ProfilePath + entry))
                names.push_back(name);
        }
    std::sort(names.begin(), names.end(), LessNoCase);
    ListBox->Index = -1;
    ListBox->Value.clear();
    ListBox->SetTopIndex(ListBox->TopIndex);
}

// The comparison is exact, letter case included. When the current player is not listed nothing
// stays selected, and OKClick then does nothing until the player picks an entry.
void TPlayerManager::HighlightCurrentPlayer()
{
    ListBox->ClearIndex();
    if (!Game->CurrentProfile)
        return;
    const auto& names = ListBox->Strings;
    const auto found = std::find(names.begin(), names.end(), Game->CurrentProfile->Name);
    if (found != names.end())
        ListBox->SetIndex(static_cast<int>(found - names.begin()));
}

// Looks in the list first and then in the folder, which can hold files that the list leaves out.
// Case is ignored because some file systems treat "Anna.dat" and "anna.dat" as one file: "ANNA" is
// looked up as "anna.dat" and matches either. If the folder cannot be read, the list alone
// decides.
bool TPlayerManager::NameTaken(const std::string& name) const
{
    const std::string wanted = LowerAscii(name);
    for (const std::string& listed : ListBox->Strings)
        if (LowerAscii(listed) == wanted)
            return true;
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(Game->ProfilePath, entries))
        return false;
    const std::string file = wanted + ".dat";
    return std::any_of(entries.begin(), entries.end(),
                       [&file](const std::string& entry) { return LowerAscii(entry) == file; });
}

// Callers may index Strings with the result once it is not -1; an Index of 3 in a list of three
// names answers -1.
int TPlayerManager::SelectedIndex() const
{
    const int count = static_cast<int>(ListBox->Strings.size());
    return ListBox->Index >= 0 && ListBox->Index < count ? ListBox->Index : -1;
}

// There is a single message slot, so a new message replaces the one before. The factory may hand
// back a dialog it has already started, hence the check of Active before starting it.
void TPlayerManager::ShowMessage(const std::string& message)
{
    DialogOK = ErrorDialogFunc ? ErrorDialogFunc(message) : TDialogOK::Create(message, nullptr, 400, 0, 0);
    if (!DialogOK)
        return;
    DialogOK->ReenableEscapeKey = 0;
    if (!DialogOK->Active)
        DialogOK->Start();
}

// Only opens the name prompt; the profile itself is made in AcceptNewName once the prompt closes
// with 1. With a Limit of 10, nine names still allow another and ten do not.
int TPlayerManager::CreateProfile()
{
    if (Limit > 0 && static_cast<int>(ListBox->Strings.size()) >= Limit)
    {
        ShowMessage(MessageCannotCreate);
        return 0;
    }
    EnterName = EnterNamePromptFunc ? EnterNamePromptFunc(1) : nullptr;
    if (!EnterName)
        return 0;
    EnterName->UppercaseFirstChar = UpperFirstChar;
    EnterName->TextInput->UppercaseFirstCharAsTyped = UpperFirstChar;
    EnterName->TextInput->MakeCharsFileNameSafe();
    // Appended after MakeCharsFileNameSafe, so the extra characters join the file-name ban instead
    // of replacing it.
    EnterName->TextInput->BannedChars += ExtraBannedChars;
    // The prompt stays open with the reason shown until the name can be a new profile's.
    if (!EnterName->ErrorCheckFunc)
        EnterName->ErrorCheckFunc = [this](const std::string& name, std::string& message) {
            // Here -1 refuses the name, with the reason in message, and 0 lets it through.
            // Validity is tested first, so NameTaken sees only well-formed names.
            if (!IsValidProfileName(name, &message))
                return -1;
            if (NameTaken(name))
            {
                message = MessageAlreadyExists;
                return -1;
            }
            return 0;
        };
    if (!EnterName->ErrorDialogFunc)
        EnterName->ErrorDialogFunc = ErrorDialogFunc ? ErrorDialogFunc : [](const std::string& message) {
            return TDialogOK::Create(message, nullptr, 400, 0, 0);
        };
    EnterName->MenuPosition();
    EnterName->Start();
    EnterName->ReenableEscapeKey = 0;
    return 1;
}

// Only asks; DeleteProfile runs from ManageSubDialogs when the question is answered with 1. The
// sole remaining player is refused before any question appears.
void TPlayerManager::DeleteProfileCheck()
{
    if (SelectedIndex() < 0)
        return;
    if (ListBox->Strings.size() == 1)
    {
        ShowMessage(MessageCannotDelete);
        return;
    }
    if (!DialogYesNoFunc)
        return;
    DialogYesNo = DialogYesNoFunc(MessageConfirmDelete, "");
    if (!DialogYesNo)
        return;
    DialogYesNo->ReenableEscapeKey = 0;
    if (!DialogYesNo->Active)
        DialogYesNo->Start();
}

// Works on its own copy of the name, because FillList clears the strings it came from. The current
// profile object is not touched: if its player was the one deleted, CancelClick or the next
// OKClick moves on to another.
void TPlayerManager::DeleteProfile()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // The list holds only names that passed the name check, so the path stays inside the profiles folder.
    const std::string name = ListBox->Strings[static_cast<std::size_t>(index)];
    if (DeleteProfileUserFunction)
        DeleteProfileUserFunction(name);
    // A failed deletion does not stop the method: the list is read again from the folder, so a
    // file that is still there shows up again.
    if (!FileSystem::DeleteFile(Game->ProfilePath + name + ".dat"))
        ShowMessage("Could not delete the player " + name + ".");
    ListBox->ClearIndex();
    FillList();
    // The selection stays at the same place, or moves to the new last entry: deleting index 2 of
    // three names selects 1, deleting index 0 selects 0 again.
    const int count = static_cast<int>(ListBox->Strings.size());
    ListBox->SetIndex(std::min(index, count - 1));
}

// Load works on the profile's own Name, so the name is changed first and put back on failure. The
// previous player is then loaded again, since the failed attempt may have altered the object; that
// is skipped when the previous name is not a valid one. A damaged profile counts as a success and
// is reported through damaged.
TStatus TPlayerManager::SwitchTo(const std::string& name, bool& damaged)
{
    damaged = false;
    const auto& profile = Game->CurrentProfile;
    if (!profile)
        return TStatus::Failure("There is no current player to switch from.");
    const std::string previous = profile->Name;
    profile->Name = name;
    const auto loaded = profile->Load();
    if (!loaded)
    {
        profile->Name = previous;
        if (IsValidProfileName(previous))
            profile->Load();
        return TStatus::Failure(loaded.Error());
    }
    damaged = *loaded == TProfile::TLoadOutcome::Damaged;
    return {};
}

int TPlayerManager::OKClick()
{
    if (SelectedIndex() < 0)
        return 0;
    const std::string name = ListBox->Value;
    bool damaged = false;
    const TStatus switched = SwitchTo(name, damaged);
    if (!switched)
    {
        ShowMessage(switched.Error());
        return 0;
    }
    // Reached only after a successful load, so a failed switch leaves ProfileName as it was.
    Game->ProfileName = name;
    Game->IniUpdate(1);
    // The switch stands even for a damaged profile. Answering 0 keeps the list open under the
    // message, and ManageSubDialogs closes it with 1 afterwards.
    if (damaged)
    {
        // The player hears about it before the list closes.
        resultAfterMessage = 1;
        ShowMessage("Part of " + name + "'s progress could not be read. The rest has been loaded.");
        return 0;
    }
    return Close(1);
}

// Does not close the dialog; Manage does that right after. The names are sorted, so the first one
// left is the first in name order.
void TPlayerManager::CancelClick()
{
    const auto& names = ListBox->Strings;
    const auto& profile = Game->CurrentProfile;
    // The current player was deleted: the first one left takes over.
    if (profile && !names.empty() && std::find(names.begin(), names.end(), profile->Name) == names.end())
    {
        bool damaged = false;
        if (SwitchTo(names.front(), damaged))
        {
            Game->ProfileName = names.front();
            Game->IniUpdate(1);
        }
    }
}

// For choices made without a menu button, a double click or Escape, which would otherwise be
// silent.
void TPlayerManager::ClickSound()
{
    if (Menu)
        PlayDialogSound(Menu->SoundClick);
}

// Holds its own reference to the dialog, which therefore outlives the call even if the member is
// reset meanwhile.
int TPlayerManager::ManageSubDialog(std::shared_ptr<TDialog> dialog)
{
    const int result = dialog->Manage();
    if (result == 0)
    {
        if (Menu)
            Menu->ManageFixedGlowOnly();
        return 0;
    }
    dialog->Kill();
    // Gives the menu one silent turn and drops its click, so the click that closed the sub-dialog
    // does not also press a button of the list.
    if (Menu)
    {
        Menu->ManageNoSound(0, 0);
        Menu->ClearMouseClick();
    }
    return result;
}

// Sets handled when a sub-dialog used up the tick, and Manage then returns at once. Only one is
// run per tick, with a message ahead of the confirmation and the name prompt.
int TPlayerManager::ManageSubDialogs(bool& handled)
{
    handled = true;
    if (DialogOK)
    {
        if (ManageSubDialog(DialogOK) == 0)
            return 0;
        DialogOK.reset();
        // Cleared before closing, so a later message does not close the list with an old result.
        const int result = resultAfterMessage;
        resultAfterMessage = 0;
        return result != 0 ? Close(result) : 0;
    }
    if (DialogYesNo)
    {
        const int result = ManageSubDialog(DialogYesNo);
        if (result == 0)
            return 0;
        // Released before DeleteProfile, which may open a message of its own.
        DialogYesNo.reset();
        if (result == 1)
            DeleteProfile();
        return 0;
    }
    if (EnterName)
    {
        const int result = ManageSubDialog(EnterName);
        if (result == 0)
            return 0;
        // The text is copied out first because the reset may destroy the prompt.
        const std::string typed = EnterName->TextInput->Text;
        EnterName.reset();
        return result == 1 ? AcceptNewName(typed) : 0;
    }
    handled = false;
    return 0;
}

// Turns "anna" into "Anna" when UpperFirstChar is set. NameTaken ignores case, so this cannot turn
// a name that passed it into a taken one.
int TPlayerManager::AcceptNewName(const std::string& typed)
{
    std::string name = typed;
    if (UpperFirstChar && !name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const TStatus created =
        CreateProfileFunc ? CreateProfileFunc(name) : TStatus::Failure("Players cannot be created here.");
    if (!created)
    {
        ShowMessage(created.Error());
        return 0;
    }
    // The order matters: the new file must be listed before it can be highlighted, and OKClick
    // accepts whatever is highlighted.
    FillList();
    HighlightCurrentPlayer();
    return AutoAcceptAfterCreate ? OKClick() : 0;
}

int TPlayerManager::Manage()
{
    // At a Delta of 1 the default dimAmount of 0.5 is reached after 50 ticks. The step comes
    // before the sub-dialogs, so the fade goes on beneath them.
    dim = std::min(dimAmount, dim + 0.01f * Delta());
    bool handled = false;
    const int subResult = ManageSubDialogs(handled);
    if (handled)
        return subResult;
    // The list reads the click before the menu does: the menu's turn uses up the tick's mouse hits.
    if (Active && !Transitioning)
        ListBox->Manage();
    const int closed = TDialog::Manage();
    // Active and Transitioning are read again after the base class had its turn, so no button acts
    // in a tick where the dialog is closing or in transition.
    if (closed != 0 || !Active || Transitioning)
        return closed;
    if (ListBox->GetDoubleClicked() >= 0)
    {
        ClickSound();
        return OKClick();
    }
    if (Menu->Clicked("OK"))
        return OKClick();
    const bool escape = KeyHit(Key::Escape) != 0;
    if (escape || Menu->Clicked("Cancel"))
    {
        if (escape)
            ClickSound();
        // Comes before Close, so that a deleted current player is replaced by the time the caller
        // sees -1.
        CancelClick();
        return Close(-1);
    }
    if (Menu->Clicked("Create"))
    {
        CreateProfile();
        return 0;
    }
    if (Menu->Clicked("Delete") || KeyHit(Key::Delete))
        DeleteProfileCheck();
    return 0;
}

// The order is the drawing order: messages and the confirmation lie over the name prompt. The
// pointers are borrowed, and null for a dialog that is not there.
std::array<TDialog*, 3> TPlayerManager::SubDialogs() const
{
    return {EnterName.get(), DialogOK.get(), DialogYesNo.get()};
}

// Reaches over the wide-screen margins too: a screen 800 wide with an offset of 100 is covered
// from -100 over 1000. Colour and alpha go back to white and 1 for whatever is drawn next.
void TPlayerManager::DrawDim(float amount)
{
    SetBlend(TBlend::Alpha);
    SetColor(0, 0, 0);
    SetAlpha(amount);
    const float margin = Game->WideScreenOffSetX;
    DrawRectAt(-margin, 0, static_cast<float>(Game->ScreenWidth) + 2 * margin, static_cast<float>(Game->ScreenHeight));
    SetColor(255, 255, 255);
    SetAlpha(1);
}

int TPlayerManager::Draw()
{
    if (!DrawDisabled)
    {
        if (Active && DimWhenActive)
            DrawDim(dim);
        // The menu is held back while the base class draws, so that it can be drawn later, over
        // the list and the front frame.
        const int showMenu = MenuShow;
        MenuShow = 0;
        const int drawn = TDialog::Draw();
        MenuShow = showMenu;
        if (drawn)
        {
            // The position is saved and put back instead of subtracting the offset again, so
            // rounding cannot make the list creep over many frames.
            const float savedX = ListBox->X;
            const float savedY = ListBox->Y;
            ListBox->X += OffsetX;
            ListBox->Y += OffsetY;
            ListBox->Draw();
            ListBox->X = savedX;
            ListBox->Y = savedY;
            const float wide = Game->WideScreenOffSetX;
            if (FrontFrame)
                FrontFrame->Draw(static_cast<float>(FrontFrameX) + wide + OffsetX,
                                 static_cast<float>(FrontFrameY) + OffsetY, 0);
            if (HeaderPicture)
                HeaderPicture->Draw(static_cast<float>(HeaderX) + wide + OffsetX, static_cast<float>(HeaderY) + OffsetY,
                                    0);
            if (Menu && MenuShow)
                Menu->Draw(OffsetX, OffsetY);
            const bool promptOpen = EnterName && EnterName->Active;
            const bool messageOpen = (DialogOK && DialogOK->Active) || (DialogYesNo && DialogYesNo->Active);
            // DimWhenShowingDialogs covers all three sub-dialogs, the other switch only the name
            // prompt. The dimming is drawn before them, so they keep their full brightness.
            if (((DimWhenShowingDialogs || DimWhenShowingEnterNamePrompt) && promptOpen) ||
                (DimWhenShowingDialogs && messageOpen))
                DrawDim(0.5f);
        }
    }
    for (TDialog* dialog : SubDialogs())
        if (dialog)
            dialog->Draw();
    return 1;
}

// The sub-dialogs are killed while their owners still hold them and released afterwards. The list
// box is killed but stays allocated.
void TPlayerManager::Kill()
{
    TDialog::Kill();
    for (TDialog* dialog : SubDialogs())
        if (dialog)
            dialog->Kill();
    EnterName.reset();
    DialogOK.reset();
    DialogYesNo.reset();
    if (ListBox)
        ListBox->Kill();
    FrontFrame.reset();
    HeaderPicture.reset();
}
