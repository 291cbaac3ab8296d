#pragma once

#include "framework/widgets/DialogOK.h"
#include "framework/widgets/Layout.h"
#include "game/campaign/StoryPage.h"

#include <memory>
#include <utility>
#include <vector>

class TRandom;
class TRecipeBook;
class TStoryBook;
class TTextMap;

// A chapter of the chef's story before round 1 of a state, with a recipe picked from the recipe list, in the
// open book gui/book.png: the recipe on the card of the left page, the chapter's title and lines on the right
// page (storyLayout.xml places them), the buttons of storyMenu.xml along the foot of the right page. The game
// screen makes it when TStoryBook::ChapterToShow names a chapter, runs Manage each tick and draws it.
class TStoryDialog : public TDialogOK
{
public:
    static constexpr int BookWidth = 880;
    static constexpr int BookHeight = 580;
    // The lines end above the buttons, this far down the book.
    static constexpr int TextBottom = 466;
    // Where the chapter's photo lands, in the photo corners of the recipe page.
    static constexpr float PhotoX = 230;
    static constexpr float PhotoY = 147;
    static constexpr float IngredientStep = 30;
    static constexpr float IngredientIndent = 30;
    static constexpr float BulletIndent = 15;
    static constexpr float BulletSize = 5;

    TStoryPage page;
    TLayout layout;
    int leaf = 0; // the story page's leaf: which share of the lines shows

    // A chapter missing from the story is an empty chapter; an empty recipe list leaves no recipe. The chapter's
    // text is wrapped to the width of the layout's TEXT label in its font.
    static std::shared_ptr<TStoryDialog> Create(int chapter, const TStoryBook& story, const TRecipeBook& recipes,
                                                TRandom& random, const TTextMap& texts);
    // Return, Space or a click beside the buttons first shows every line; after that Return or Space close with
    // 1. OK and Escape close at once; LEFT and RIGHT turn the story page.
    int Manage() override;
    void MenuCreate() override;
    void MenuPosition() override;
    void CalcSize() override;
    void SetLabelsXY() override;
    // The book has its own cover and shadow.
    void DoDrawHighlight() override {}
    int Draw() override;

    // How many lines fit on the story page, and on how many leaves the chapter's lines fill it.
    int LinesPerLeaf() const;
    int Leaves() const;
    // The place of a layout label on the screen with the book where it is now; the label must exist.
    float LabelX(const std::string& id) const;
    float LabelY(const std::string& id) const;
    float LineHeight() const;

private:
    void TurnTo(int newLeaf);
    bool PointerOnButton() const;
    void DrawRecipe(float alpha);
    void DrawLines(float alpha);
    std::shared_ptr<TLabel> Label(const std::string& id) const;

    std::string recipeName;
    std::vector<std::string> ingredientNames;
    std::vector<std::pair<float, float>> buttonSpots; // each button's place on the book
};
