/*
 * Shows a chapter of the story as an open book, with a randomly picked recipe on a card. Create
 * loads the layout, wraps the chapter into lines and then sets up the base dialog, the menu and
 * the heading. The lines are divided into leaves of as many as fit, and LEFT and RIGHT turn
 * between them. Manage advances the gradual showing of the lines, or completes it on a key or
 * click, before the base dialog gets its turn. Drawing borrows the layout's labels, moving them
 * for each line and putting their place and text back afterwards.
 */
#include "game/campaign/StoryDialog.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/Font.h"
#include "framework/resources/GameImage.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Button.h"
#include "framework/widgets/Menu.h"
#include "game/campaign/StoryBook.h"

#include <algorithm>
#include <sstream>

namespace
{
constexpr const char* LayoutFile = "storyLayout.xml";
constexpr const char* MenuFile = "storyMenu.xml";

// Blank lines are kept as empty paragraphs, while a line break at the very end adds none.
std::vector<std::string> Paragraphs(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Each paragraph wrapped to the label's width in its font.
std::vector<std::string> WrapLines(const std::string& text, TLabel& label)
{
    std::vector<std::string> lines;
    // The label is borrowed for measuring, so its own text is put back at the end. Without a wrap
    // width or a font, each paragraph stays one line.
    const std::string kept = label.Text;
    for (const std::string& paragraph : Paragraphs(text))
    {
        label.Text = paragraph;
        if (label.WordWrap > 0 && label.ImageFont)
        {
            label.PreCalcWordWrap();
            lines.insert(lines.end(), label.TextArray.begin(), label.TextArray.end());
        }
        else
            lines.push_back(paragraph);
    }
    label.Text = kept;
    return lines;
}
} // namespace

std::shared_ptr<TStoryDialog> TStoryDialog::Create(int chapter, const TStoryBook& story, const TRecipeBook& recipes,
                                                   TRandom& random, const TTextMap& texts)
{
    auto dialog = std::make_shared<TStoryDialog>();
    dialog->layout.LoadLayout(LayoutFile);
    // Checked up front because Label looks ids up with at(), which throws for a missing one.
    for (const char* id : {"TITLE", "TEXT", "RECIPETEXT"})
        if (!dialog->layout.labels.count(id))
            RaiseFatal(std::string("The story layout has no label ") + id);
    dialog->page.chapter = chapter;
    // With no recipes the key is empty, and so are the ingredients and recipeName; DrawRecipe then
    // leaves the card blank.
    dialog->page.recipeKey = recipes.Pick(random).value_or("");
    dialog->page.ingredients = recipes.Ingredients(dialog->page.recipeKey);
    if (!dialog->page.recipeKey.empty())
        dialog->recipeName = texts.Find(dialog->page.recipeKey);
    for (const std::string& ingredient : dialog->page.ingredients)
        dialog->ingredientNames.push_back(texts.Find(ingredient));
    // Has to come before MenuCreate: that turns to leaf 0, and whether RIGHT shows depends on the
    // number of lines.
    dialog->page.SetLines(WrapLines(story.Chapter(chapter).text, *dialog->Label("TEXT")));
    const std::string picture = dialog->layout.imagePath.empty() ? "gui/book.png" : dialog->layout.imagePath;
    dialog->Init("", TGameImage::Create(Game->ImagePath + picture, -1, 0), BookWidth, BookHeight, 0, 0);
    dialog->MenuCreate();
    const auto title = dialog->Label("TITLE");
    dialog->SetupTextHeader(ReplaceValueMarker(texts.Find("STORY_CHAPTER"), std::to_string(chapter)),
                            title->ImageFont, title->Color, nullptr, 0, 0);
    dialog->SetTransitions(300, 300, 0.5f, 1, 0, 0);
    return dialog;
}

std::shared_ptr<TLabel> TStoryDialog::Label(const std::string& id) const
{
    return layout.labels.at(id);
}

void TStoryDialog::MenuCreate()
{
    Menu = LoadMenuFile(MenuFile);
    // The positions are noted as loaded, before any placing, so that MenuPosition starts from the
    // same spots each time.
    buttonSpots.clear();
    for (const auto& button : Menu->Buttons)
        buttonSpots.emplace_back(button->x, button->y);
    TurnTo(0);
}

void TStoryDialog::MenuPosition()
{
    PlaceButtonsAt(buttonSpots);
}

void TStoryDialog::CalcSize()
{
    // The size is fixed to the book and does not depend on the heading or the text.
    w = BookWidth;
    h = BookHeight;
}

void TStoryDialog::SetLabelsXY()
{
    if (TextHeader)
    {
        TextHeader->X = LabelX("TITLE");
        TextHeader->Y = LabelY("TITLE");
    }
}

// The layout places its labels for the book centred on its own x and y; they move with the book.
float TStoryDialog::LabelX(const std::string& id) const
{
    // If the layout centres a book 600 wide on x 400, its left edge is 100 and a label at 150 lies
    // 50 inside. With the dialog at x 220 the label comes out at 270.
    const float bookLeft = layout.imageX - static_cast<float>(BookWidth) / 2;
    return Label(id)->X - bookLeft + static_cast<float>(x);
}

float TStoryDialog::LabelY(const std::string& id) const
{
    const float bookTop = layout.imageY - static_cast<float>(BookHeight) / 2;
    return Label(id)->Y - bookTop + static_cast<float>(y);
}

float TStoryDialog::LineHeight() const
{
    const auto text = Label("TEXT");
    // The fallback of 1 keeps LinesPerLeaf from dividing by zero when the label has no font.
    return text->ImageFont ? text->ImageFont->TextHeight() : 1.0f;
}

int TStoryDialog::LinesPerLeaf() const
{
    const float bookTop = layout.imageY - static_cast<float>(BookHeight) / 2;
    const float room = static_cast<float>(TextBottom) - (Label("TEXT")->Y - bookTop);
    return std::max(1, static_cast<int>(room / LineHeight()));
}

int TStoryDialog::Leaves() const
{
    const int lines = static_cast<int>(page.text.size());
    // Rounds up: 21 lines at 10 a leaf give (21 + 9) / 10 = 3 leaves. An empty text still has one
    // leaf, which keeps the clamp range in TurnTo valid.
    return std::max(1, (lines + LinesPerLeaf() - 1) / LinesPerLeaf());
}

// LEFT and RIGHT show only where there is a leaf to turn to.
void TStoryDialog::TurnTo(int newLeaf)
{
    leaf = std::clamp(newLeaf, 0, Leaves() - 1);
    if (!Menu)
        return;
    if (const auto left = Menu->FindButton("LEFT"))
        left->Active = leaf > 0 ? 1 : 0;
    if (const auto right = Menu->FindButton("RIGHT"))
        right->Active = leaf + 1 < Leaves() ? 1 : 0;
}

bool TStoryDialog::PointerOnButton() const
{
    if (!Menu)
        return false;
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    // Hidden buttons do not count, so a click where LEFT would be on the first leaf still hurries
    // the lines. The right and bottom edges lie outside a button.
    return std::any_of(Menu->Buttons.begin(), Menu->Buttons.end(), [&](const auto& button) {
        return button->Active && mouseX >= button->x && mouseX < button->x + static_cast<float>(button->w) &&
               mouseY >= button->y && mouseY < button->y + static_cast<float>(button->h);
    });
}

int TStoryDialog::Manage()
{
    if (Active && !Transitioning)
    {
        // Without a fixed-rate timer each call counts as one step.
        page.Update(Game->FixedRateLogic ? Game->FixedRateLogic->Delta : 1.0f);
        // A click on a button does what it says (below); anywhere else it only hurries the lines.
        const bool hurry = KeyHit(Key::Enter) || KeyHit(Key::Space) || (Game->Mouse->h1 > 0 && !PointerOnButton());
        if (!page.AllShown() && hurry)
        {
            // The input is used up and the base dialog skipped, so one key press or click cannot
            // both complete the text and work a button.
            page.ShowAll();
            FlushKeys();
            FlushMouse();
            return 0;
        }
    }
    const int result = TDialogOK::Manage();
    // Active and Transitioning are tested again because the base call in between may have changed
    // them. Pages turn only when that call returned 0.
    if (result == 0 && Active && !Transitioning && Menu)
    {
        if (Menu->Clicked("LEFT"))
            TurnTo(leaf - 1);
        else if (Menu->Clicked("RIGHT"))
            TurnTo(leaf + 1);
    }
    return result;
}

int TStoryDialog::Draw()
{
    if (!TDialogOK::Draw())
        return 0;
    float dialogAlpha = 1;
    float veil = 0;
    TransitionLevels(dialogAlpha, veil);
    DrawRecipe(dialogAlpha);
    DrawLines(dialogAlpha);
    ResetDrawState();
    return 1;
}

// The recipe's name on the card's first line, each ingredient on its own ruled line under it with a bullet.
void TStoryDialog::DrawRecipe(float alpha)
{
    if (recipeName.empty())
        return;
    const auto label = Label("RECIPETEXT");
    // LabelX and LabelY read these same fields, so without putting them back the recipe would
    // shift further with each frame. For the same reason left and top are worked out before the
    // label is moved.
    const float savedX = label->X;
    const float savedY = label->Y;
    const std::string savedText = label->Text;
    const int savedWrap = label->WordWrap;
    label->WordWrap = 0; // one line each, measured against the card by the tests
    const float left = LabelX("RECIPETEXT") + OffsetX;
    const float top = LabelY("RECIPETEXT") + OffsetY;
    label->Alpha = alpha;
    label->X = left;
    label->Y = top;
    label->Text = recipeName;
    label->Draw(0, 0, 1);
    const float half = LineHeight() / 2;
    for (std::size_t i = 0; i < ingredientNames.size(); ++i)
    {
        // Counted from i + 1 because the recipe's name has the first line: ingredient 0 sits one
        // step below top.
        const float lineY = top + IngredientStep * static_cast<float>(i + 1);
        const TColor& ink = label->Color ? *label->Color : TColor{40, 105, 105, 1.0f};
        SetColor(ink.r, ink.g, ink.b);
        // Set for the bullet, which is drawn as a plain rectangle; the label carries its own
        // alpha.
        SetAlpha(alpha);
        DrawRectAt(left + BulletIndent - BulletSize / 2, lineY + half - BulletSize / 2, BulletSize, BulletSize);
        label->X = left + IngredientIndent;
        label->Y = lineY;
        label->Text = ingredientNames[i];
        label->Draw(0, 0, 1);
    }
    label->X = savedX;
    label->Y = savedY;
    label->Text = savedText;
    label->WordWrap = savedWrap;
    ResetDrawState();
}

// The lines of the open leaf, one line height apart, each at its own alpha.
void TStoryDialog::DrawLines(float alpha)
{
    const auto label = Label("TEXT");
    const float savedX = label->X;
    const float savedY = label->Y;
    const int savedWrap = label->WordWrap;
    const std::string savedText = label->Text;
    label->WordWrap = 0;
    label->X = LabelX("TEXT") + OffsetX;
    const float top = LabelY("TEXT") + OffsetY;
    // top and perLeaf are both taken before the loop, since both depend on the label's Y, which
    // the loop overwrites.
    const int perLeaf = LinesPerLeaf();
    const int first = leaf * perLeaf;
    const int last = std::min(static_cast<int>(page.text.size()), first + perLeaf);
    for (int i = first; i < last; ++i)
    {
        label->Y = top + LineHeight() * static_cast<float>(i - first);
        label->Text = page.text[static_cast<std::size_t>(i)];
        // The dialog's fade and the line's own reveal multiply, so 0.5 of each gives 0.25.
        // textAlpha needs an entry for each line of text.
        label->Alpha = alpha * page.textAlpha[static_cast<std::size_t>(i)];
        label->Draw(0, 0, 1);
    }
    label->X = savedX;
    label->Y = savedY;
    label->WordWrap = savedWrap;
    label->Text = savedText;
    ResetDrawState();
}
