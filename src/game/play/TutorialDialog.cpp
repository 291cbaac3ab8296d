#include "game/play/TutorialDialog.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/Label.h"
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
    dialog.SetupTextHeader(title, titleFont ? titleFont->ImageFont : nullptr, ink, nullptr, 0, 0);
    dialog.DialogColor = TColor{255, 249, 238, 1.0f};
    dialog.Shadow = TShadow::Create(0, 6, 0.4f);
    dialog.SetTransitions(300, 300, 0.4f, 1, 0, 0);
}
} // namespace

float TTeachingPanel::TitleHeight() const
{
    return TextHeader ? TextHeader->CalcHeight() : 0.0f;
}

void TTeachingPanel::CalcSize()
{
    TDialog::CalcSize(); // wraps a text wider than the panel
    // A short text is laid out as wrapped lines too, so its own line breaks count.
    if (Caption && Caption->WordWrap == 0 && WordWrapWidth > 0)
    {
        Caption->WordWrap = WordWrapWidth;
        Caption->PreCalcWordWrap();
    }
    Gap = ButtonGap;
    h = 2 * Border + static_cast<int>(TitleHeight()) + TitleGap + static_cast<int>(CaptionHeight()) + Gap +
        static_cast<int>(MenuHeight());
}

void TTeachingPanel::DoDrawHighlight()
{
    constexpr float Rim = 4;
    float dialogAlpha = 1;
    float veil = 0;
    TransitionLevels(dialogAlpha, veil);
    const float left = static_cast<float>(x) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY;
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    SetColor(197, 106, 43);
    SetAlpha(dialogAlpha);
    DrawRectAt(left, top, width, Rim);
    DrawRectAt(left, top + height - Rim, width, Rim);
    DrawRectAt(left, top, Rim, height);
    DrawRectAt(left + width - Rim, top, Rim, height);
    SetColor(255, 255, 255);
    SetAlpha(1);
}

// The title and the text sit from the top of the panel down; the button is placed at its bottom.
void TTeachingPanel::SetLabelsXY()
{
    const float centre = static_cast<float>(x) + static_cast<float>(w) / 2;
    const float top = static_cast<float>(y + Border);
    if (TextHeader)
    {
        TextHeader->X = centre;
        TextHeader->Y = top;
    }
    if (Caption)
    {
        Caption->X = centre;
        Caption->Y = top + TitleHeight() + static_cast<float>(TitleGap);
    }
}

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
