#include "game/play/TutorialDialog.h"

#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Profile.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"
#include "game/play/TutorialPages.h"

namespace
{
// Teal ink on cream paper, like every panel of the kitchen.
void DressPanel(TDialog& dialog, const std::string& title, int textWidth)
{
    const auto ink = std::make_shared<TColor>(TColor{40, 105, 105, 1.0f});
    const auto captionFont = FindNamedFont("SMALLBUTTONFONT");
    const auto titleFont = FindNamedFont("MAINBUTTONFONT");
    dialog.SetupCaption(captionFont ? captionFont->ImageFont : nullptr, ink, nullptr);
    dialog.SetWordWrap(textWidth);
    dialog.SetupTextHeader(title, titleFont ? titleFont->ImageFont : nullptr, ink, nullptr,
                           static_cast<float>(textWidth + 2 * dialog.Border) / 2, 14);
    dialog.CaptionOffsetY = 30;
    dialog.DialogColor = TColor{255, 249, 238, 1.0f};
    dialog.Shadow = TShadow::Create(0, 6, 0.4f);
    dialog.SetTransitions(300, 300, 0.4f, 1, 0, 0);
}
} // namespace

std::shared_ptr<TTutorialDialog> TTutorialDialog::CreateTutorial(int index, const std::string& text,
                                                                 const std::string& titleKey)
{
    const TTextMap& texts = *Game->GeneralText;
    auto dialog = std::make_shared<TTutorialDialog>();
    dialog->index = index;
    dialog->Init(TTutorialPages::Body(index, text, texts), nullptr, TextWidth + 40, 0, 0, 0);
    dialog->MenuCreate();
    DressPanel(*dialog, TTutorialPages::Title(ToUpperAscii(titleKey), texts), TextWidth);
    return dialog;
}

std::shared_ptr<TTutorialDialog> TTutorialDialog::CreateNote(const std::string& body, const std::string& titleKey)
{
    auto dialog = std::make_shared<TTutorialDialog>();
    dialog->index = -1;
    dialog->Init(body, nullptr, TextWidth + 40, 0, 0, 0);
    dialog->MenuCreate();
    DressPanel(*dialog, TTutorialPages::Title(ToUpperAscii(titleKey), *Game->GeneralText), TextWidth);
    return dialog;
}

std::shared_ptr<TTutorialDialog> TTutorialDialog::ShowTutorial(int index, const std::string& text,
                                                               const std::string& titleKey, std::int32_t tutorial,
                                                               TProfile& profile)
{
    if (!TTutorialPages::TakePage(index, tutorial, profile.HintsShown))
        return nullptr;
    auto dialog = CreateTutorial(index, text, titleKey);
    dialog->Start();
    return dialog;
}

std::shared_ptr<TObjectiveDialog> TObjectiveDialog::CreateObjective(int stars)
{
    const TTextMap& texts = *Game->GeneralText;
    auto dialog = std::make_shared<TObjectiveDialog>();
    dialog->Init(TTutorialPages::ObjectiveText(stars, texts), nullptr, TextWidth + 40, 0, 0, 0);
    dialog->MenuCreate();
    DressPanel(*dialog, texts.Find("OBJECTIVES"), TextWidth);
    return dialog;
}
