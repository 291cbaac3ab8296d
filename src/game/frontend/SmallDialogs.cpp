/*
 * Builds ready-made dialogs from the framework's classes by giving them the game's pictures,
 * fonts, colours and word wrap. The callers start, manage and draw what they get back. The name
 * prompt ties the parts together: it checks a typed name with NewPlayerNameProblem and shows a
 * refusal through MakeErrorDialog.
 */
#include "game/frontend/SmallDialogs.h"

#include "framework/core/Game.h"
#include "framework/resources/ProfileName.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogTextInput.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/TextInput.h"
#include "game/campaign/ProfileHooks.h"
#include "game/frontend/FrontendKit.h"

namespace
{
constexpr int DialogWidth = 440;
constexpr int NameBoxWidth = 300;
} // namespace

std::shared_ptr<TDialogOK> MakeErrorDialog(const std::string& message)
{
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/dialogError.png", -1, 0);
    auto dialog = TDialogOK::Create(message, picture, DialogWidth, 0, 0);
    dialog->SetupCaption(FrontFont("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{200, 40, 40, 1.0f}), nullptr);
    dialog->Gap += 30;
    dialog->DrawHighlight = 0; // the picture has its own rim
    // The text wraps at 440 - 60 = 380 pixels, which keeps it off the picture's rim.
    dialog->SetWordWrap(DialogWidth - 60);
    return dialog;
}

std::shared_ptr<TDialogYesNo> MakeYesNoDialog(const std::string& question)
{
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/dialog.png", -1, 0);
    auto dialog = TDialogYesNo::Create(question, picture, DialogWidth, 0, 0, 1, 40);
    dialog->SetupCaption(FrontFont("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{0, 0, 0, 1.0f}), nullptr);
    dialog->SetWordWrap(DialogWidth - 60);
    dialog->DrawHighlight = 0;
    return dialog;
}

// The form of the name is checked first, so exists is asked only about names that could be file
// names. The first problem found is the one reported.
std::string NewPlayerNameProblem(const std::string& name, const std::function<bool(const std::string&)>& exists)
{
    std::string reason;
    if (!IsValidProfileName(name, &reason))
        return reason;
    if (exists(name))
        return FrontText("PROFILE_ALREADY_EXISTS");
    return {};
}

std::shared_ptr<TDialogTextInput> MakeNameEntry()
{
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/dialogEnterName.png", -1, 0);
    auto prompt = TDialogTextInput::Create(FrontText("ENTER_NAME"), "", MaxProfileNameLength, picture, DialogWidth,
                                           0, 0, NameBoxWidth);
    prompt->MenuCreate(0, 40);
    prompt->SetupCaption(FrontFont("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{0, 0, 0, 1.0f}), nullptr);
    prompt->SetupText(FrontFont("MAINBUTTONFONT"), std::make_shared<TColor>(TColor{255, 255, 255, 1.0f}), nullptr);
    prompt->TextInput->MakeCharsFileNameSafe();
    // An empty message means the name is accepted and gives 0; with any text in it the answer is
    // -1 and the prompt stays open with the reason shown. ProfileExists makes this check look at
    // the real profiles, while other callers of NewPlayerNameProblem can pass their own test.
    prompt->ErrorCheckFunc = [](const std::string& name, std::string& message) {
        message = NewPlayerNameProblem(name, ProfileExists);
        return message.empty() ? 0 : -1;
    };
    prompt->ErrorDialogFunc = MakeErrorDialog;
    prompt->DrawHighlight = 0;
    return prompt;
}
