/*
 * Prepares the framework's player list for this game and makes sure there is a profile for it to
 * work on. EnsureCurrentProfile belongs before ShowPlayerManager, which builds, dresses and starts
 * the list. After that, control comes back through callbacks: the list calls the small Make
 * functions for its dialogs, while creation and deletion go to the profile hooks. The current
 * profile and the last player's name are shared through the global Game.
 */
#include "game/campaign/PlayerListSetup.h"

#include "framework/core/Game.h"
#include "framework/resources/Font.h"
#include "framework/resources/GameImage.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Profile.h"
#include "framework/resources/ProfileName.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogTextInput.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/ListBox.h"
#include "framework/widgets/PlayerManager.h"
#include "framework/widgets/TextInput.h"
#include "game/campaign/Player.h"
#include "game/campaign/ProfileHooks.h"

namespace
{
constexpr int PlayerLimit = 6;
constexpr int DialogWidth = 440;

// Without a loaded text map the key itself is shown, so a caption reads "ENTER_NAME" instead of
// staying blank.
std::string Text(const std::string& key)
{
    return Game->GeneralText ? Game->GeneralText->Find(key) : key;
}

// The lookup may find no font, so it is tested before ImageFont is read; callers then hand a null
// image font on to the dialog.
std::shared_ptr<TImageFont> ImageFontOf(const std::string& name)
{
    const auto font = FindNamedFont(name);
    return font ? font->ImageFont : nullptr;
}

std::shared_ptr<TDialogOK> MakeErrorDialog(const std::string& message)
{
    auto dialog = TDialogOK::Create(message, nullptr, DialogWidth, 0, 0);
    dialog->SetupCaption(ImageFontOf("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{200, 40, 40, 1.0f}), nullptr);
    return dialog;
}

// The unnamed second string is there only to fit the signature of the list's DialogYesNoFunc.
std::shared_ptr<TDialogYesNo> MakeYesNoDialog(const std::string& message, const std::string&)
{
    auto dialog = TDialogYesNo::Create(message, nullptr, DialogWidth, 0, 0, 1, 40);
    dialog->SetupCaption(ImageFontOf("MAINBUTTONFONT"), std::make_shared<TColor>(Game->MenuTextColour), nullptr);
    return dialog;
}

std::shared_ptr<TDialogTextInput> MakeNamePrompt(int withCancel)
{
    auto prompt = TDialogTextInput::Create(Text("ENTER_NAME"), "", MaxProfileNameLength, nullptr, DialogWidth, 0,
                                           0, 300);
    prompt->MenuCreate(withCancel, 40);
    prompt->SetupCaption(ImageFontOf("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{0, 0, 0, 1.0f}), nullptr);
    prompt->SetupText(ImageFontOf("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{255, 255, 255, 1.0f}), nullptr);
    return prompt;
}
} // namespace

TStatus EnsureCurrentProfile(TPlayer& player)
{
    // A profile already in place must be left alone: creating another one runs the creation hook,
    // which resets the save data of the game in progress.
    if (Game->CurrentProfile)
        return {};
    const std::string& last = Game->ProfileName;
    // The name is checked before it is used to look for a file. Failing either test is no error:
    // the player gets an unnamed profile and the call succeeds.
    const bool known = IsValidProfileName(last) && ProfileExists(last);
    auto profile = TProfile::Create(known ? last : std::string());
    // Has to precede Load, or the campaign block in the file would not reach player.SaveData.
    AttachSaveData(*profile, player);
    // Made current before the load, so the list still has a profile when the file cannot be read
    // and the failure is returned.
    Game->CurrentProfile = profile;
    if (!known)
        return {};
    const auto loaded = profile->Load();
    if (!loaded)
        return TStatus::Failure(loaded.Error());
    return {};
}

std::shared_ptr<TPlayerManager> ShowPlayerManager(TPlayer& player)
{
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/playerman.png", -1, 0);
    auto manager = TPlayerManager::Create(Text("CHOOSE_PLAYER"), picture, 0, 0, 0, PlayerLimit);
    manager->SetupCaption(ImageFontOf("MAINBUTTONFONT"), std::make_shared<TColor>(Game->MenuTextColour), nullptr);
    manager->CaptionOffsetY = -7;
    manager->BoxBorderH = 100;
    manager->BoxBorderV = 20;
    // The menu's dark text colour, as the list sits on the panel's light paper.
    manager->ListBox->SetupFont(TFont::Create(ImageFontOf("MAINBUTTONFONT"),
                                              std::make_shared<TColor>(Game->MenuTextColour), nullptr, 0,
                                              nullptr, "PLAYERLIST"));
    manager->ListBox->DrawBox = 0;
    // The panel picture has its own copper rim; the flat panels' light edge lines would float outside its round
    // corners.
    manager->DrawHighlight = 0;
    manager->ListBox->HighlightCol = TColor{182, 227, 196, 0.75f};
    manager->DimWhenActive = 1;
    manager->dimAmount = 0.8f;
    manager->DimWhenShowingDialogs = 1;
    manager->MessageCannotCreate = Text("TOO_MANY_PLAYERS");
    manager->MessageCannotDelete = Text("TOO_FEW_PLAYERS");
    manager->MessageConfirmDelete = Text("ARE_YOU_SURE_DELETE_PLAYER");
    manager->MessageAlreadyExists = Text("PROFILE_ALREADY_EXISTS");
    manager->ErrorDialogFunc = MakeErrorDialog;
    manager->DialogYesNoFunc = MakeYesNoDialog;
    manager->EnterNamePromptFunc = MakeNamePrompt;
    // The callback holds the player by reference, so the player must outlive the returned list.
    manager->CreateProfileFunc = [&player](const std::string& name) { return CreateAndSelectProfile(player, name); };
    manager->DeleteProfileUserFunction = DeleteProfileSaveFile;
    manager->SetTransitions(250, 500, 0, 1, 0, 0);
    // Started last, once the texts, dialog makers and callbacks above are in place.
    manager->Start();
    return manager;
}
