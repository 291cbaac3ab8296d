/*
 * Builds the picture-backed panels that show a tutorial page, a note or the round's objective. The
 * Create functions share one sequence: set art, Init with the text, MenuCreate, then Dress. The
 * art must come first, because the later steps read the menu file, picture and measurements from
 * it. The Create functions return a dialog that is not yet started; ShowTutorial also starts it.
 */
#include "game/play/TutorialDialog.h"

#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Profile.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Button.h"
#include "framework/widgets/Menu.h"
#include "game/play/TutorialPages.h"

#include <algorithm>

float TTeachingPanel::TitleHeight() const
{
    return TextHeader ? TextHeader->CalcHeight() : 0.0f;
}

// Teal ink on the cream paper of the picture.
void TTeachingPanel::Dress(const std::string& title, int textWidth)
{
    const auto ink = std::make_shared<TColor>(TColor{40, 105, 105, 1.0f});
    const auto captionFont = FindNamedFont("SMALLBUTTONFONT");
    const auto titleFont = FindNamedFont("MAINBUTTONFONT");
    Background = Game->ImageBank ? Game->ImageBank->Find(art.picture) : nullptr;
    SetupCaption(captionFont ? captionFont->ImageFont : nullptr, ink, nullptr);
    SetWordWrap(textWidth);
    SetupTextHeader(title, titleFont ? titleFont->ImageFont : nullptr, ink, nullptr, 0, 0);
    DialogColor = TColor{255, 249, 238, 1.0f};
    // The picture carries its own drop shadow.
    Shadow.reset();
    SetTransitions(300, 300, 0.4f, 1, 0, 0);
}

// The positions from the menu file are remembered here, so MenuPosition can place the buttons from
// the original spots each time rather than from coordinates that have already moved.
void TTeachingPanel::MenuCreate()
{
    Menu = LoadMenuFile(art.menuFile);
    buttonSpots.clear();
    for (const auto& button : Menu->Buttons)
        buttonSpots.emplace_back(button->x, button->y);
}

void TTeachingPanel::MenuPosition()
{
    PlaceButtonsAt(buttonSpots);
}

// The base class runs first for its wrapping, then its size is replaced: the panel is as large as
// its picture, however long the text is.
void TTeachingPanel::CalcSize()
{
    TDialog::CalcSize(); // wraps a text wider than the panel
    // A short text is laid out as wrapped lines too, so its own line breaks count.
    if (Caption && Caption->WordWrap == 0 && WordWrapWidth > 0)
    {
        Caption->WordWrap = WordWrapWidth;
        // The line breaks have to be worked out again after WordWrap changes, before SetLabelsXY
        // relies on the caption's height.
        Caption->PreCalcWordWrap();
    }
    w = art.width;
    h = art.height;
}

// The title in the middle of its plate; the text centred on the paper between the band and the dashed line,
// from the paper's top when it would not fit.
void TTeachingPanel::SetLabelsXY()
{
    // Converting to float before halving keeps the half pixel of an odd width: 401 gives 200.5.
    const float centre = static_cast<float>(x) + static_cast<float>(w) / 2;
    if (TextHeader)
    {
        TextHeader->X = centre;
        TextHeader->Y = static_cast<float>(y + art.titleCentreY) - TitleHeight() / 2;
    }
    if (Caption)
    {
        const float room = static_cast<float>(art.textBottom - art.textTop);
        Caption->X = centre;
        // With 200 pixels of room, a caption 120 high starts 40 below textTop. One 260 high would
        // start 30 above it, so the offset is held at 0.
        Caption->Y = static_cast<float>(y + art.textTop) + std::max(0.0f, (room - CaptionHeight()) / 2);
    }
}

std::shared_ptr<TTutorialDialog> TTutorialDialog::CreateTutorial(int index, const std::string& text,
                                                                 const std::string& titleKey)
{
    const TTextMap& texts = *Game->GeneralText;
    auto dialog = std::make_shared<TTutorialDialog>();
    dialog->index = index;
    dialog->art = Art;
    dialog->Init(TTutorialPages::Body(index, text, texts), nullptr, Art.width, 0, 0, 0);
    dialog->MenuCreate();
    // The key is made upper case before the title lookup, so callers may pass it in either case.
    dialog->Dress(TTutorialPages::Title(ToUpperAscii(titleKey), texts), TextWidth);
    return dialog;
}

// A note takes its body as finished text instead of going through TTutorialPages::Body. The index
// -1 belongs to no page, and nothing is marked as seen.
std::shared_ptr<TTutorialDialog> TTutorialDialog::CreateNote(const std::string& body, const std::string& titleKey)
{
    auto dialog = std::make_shared<TTutorialDialog>();
    dialog->index = -1;
    dialog->art = Art;
    dialog->Init(body, nullptr, Art.width, 0, 0, 0);
    dialog->MenuCreate();
    dialog->Dress(TTutorialPages::Title(ToUpperAscii(titleKey), *Game->GeneralText), TextWidth);
    return dialog;
}

std::shared_ptr<TTutorialDialog> TTutorialDialog::ShowTutorial(int index, const std::string& text,
                                                               const std::string& titleKey, std::int32_t tutorial,
                                                               TProfile& profile)
{
    // TakePage is asked before anything is built, so a refused page costs no dialog and the caller
    // must expect null.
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
    dialog->art = Art;
    // The star count only shapes the text here; the dialog does not keep it.
    dialog->Init(TTutorialPages::ObjectiveText(stars, texts), nullptr, Art.width, 0, 0, 0);
    dialog->MenuCreate();
    dialog->Dress(texts.Find("OBJECTIVES"), TextWidth);
    return dialog;
}
