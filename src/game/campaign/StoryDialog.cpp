#include "game/campaign/StoryDialog.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/Font.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Button.h"
#include "framework/widgets/Menu.h"
#include "game/campaign/StoryBook.h"

#include <sstream>

namespace
{
std::vector<std::string> Paragraphs(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string RecipeText(const TStoryPage& page, const TTextMap& texts)
{
    if (page.recipeKey.empty())
        return "";
    std::string text = texts.Find("STORY_RECIPE") + ": " + texts.Find(page.recipeKey) + "\n";
    for (const std::string& ingredient : page.ingredients)
        text += "  - " + texts.Find(ingredient) + "\n";
    return text;
}
} // namespace

std::shared_ptr<TStoryDialog> TStoryDialog::Create(int chapter, const TStoryBook& story, const TRecipeBook& recipes,
                                                   TRandom& random, const TTextMap& texts)
{
    auto dialog = std::make_shared<TStoryDialog>();
    dialog->page.chapter = chapter;
    dialog->page.recipeKey = recipes.Pick(random).value_or("");
    dialog->page.ingredients = recipes.Ingredients(dialog->page.recipeKey);
    const std::string chapterText = story.Chapter(chapter).text;
    dialog->page.SetLines(Paragraphs(chapterText));
    dialog->Init(chapterText + "\n\n" + RecipeText(dialog->page, texts), nullptr, TextWidth + 40, 0, 0, 0);
    dialog->MenuCreate();
    const auto ink = std::make_shared<TColor>(TColor{40, 105, 105, 1.0f});
    const auto storyFont = FindNamedFont("STORYFONT");
    const auto titleFont = FindNamedFont("MAINBUTTONFONT");
    dialog->SetupCaption(storyFont ? storyFont->ImageFont : nullptr, ink, nullptr);
    dialog->SetWordWrap(TextWidth);
    dialog->SetupTextHeader(ReplaceValueMarker(texts.Find("STORY_CHAPTER"), std::to_string(chapter)),
                            titleFont ? titleFont->ImageFont : nullptr, ink, nullptr,
                            static_cast<float>(TextWidth + 2 * dialog->Border) / 2, 14);
    dialog->DialogColor = TColor{255, 249, 238, 1.0f};
    dialog->Gap = 28;
    dialog->Shadow = TShadow::Create(0, 6, 0.4f);
    dialog->SetTransitions(300, 300, 0.5f, 1, 0, 0);
    return dialog;
}

void TStoryDialog::CalcSize()
{
    TDialogOK::CalcSize();
    h += HeaderSpace;
}

void TStoryDialog::SetLabelsXY()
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
        Caption->Y = top + static_cast<float>(HeaderSpace);
    }
}

void TStoryDialog::DoDrawHighlight()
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

bool TStoryDialog::PointerOnOk() const
{
    const auto ok = Menu ? Menu->FindButton("OK") : nullptr;
    if (!ok)
        return false;
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    return mouseX >= ok->x && mouseX < ok->x + static_cast<float>(ok->w) && mouseY >= ok->y &&
           mouseY < ok->y + static_cast<float>(ok->h);
}

int TStoryDialog::Manage()
{
    if (Active && !Transitioning)
    {
        page.Update(Game->FixedRateLogic ? Game->FixedRateLogic->Delta : 1.0f);
        // A click on OK closes at once (below); anywhere else it only hurries the lines.
        const bool hurry = KeyHit(Key::Enter) || KeyHit(Key::Space) || (Game->Mouse->h1 > 0 && !PointerOnOk());
        if (!page.AllShown() && hurry)
        {
            page.ShowAll();
            FlushKeys();
            FlushMouse();
            return 0;
        }
    }
    return TDialogOK::Manage();
}
