#pragma once

#include "framework/widgets/DialogOK.h"
#include "game/campaign/StoryPage.h"

#include <memory>

class TRandom;
class TRecipeBook;
class TStoryBook;
class TTextMap;

// A chapter of the chef's story before round 1 of a state, with a recipe picked from the recipe list. The game
// screen makes it when TStoryBook::ChapterToShow names a chapter, runs Manage each tick and draws it.
class TStoryDialog : public TDialogOK
{
public:
    static constexpr int TextWidth = 460;
    static constexpr int HeaderSpace = 44; // the chapter's title above the text

    TStoryPage page;

    // A chapter missing from the story is an empty chapter; an empty recipe list leaves no recipe.
    static std::shared_ptr<TStoryDialog> Create(int chapter, const TStoryBook& story, const TRecipeBook& recipes,
                                                TRandom& random, const TTextMap& texts);
    // Return, Space or a click beside OK first shows every line; after that Return or Space close with 1. OK and
    // Escape close at once.
    int Manage() override;
    // The title at the top, the text under it and OK at the bottom, the page as tall as they need.
    void CalcSize() override;
    void SetLabelsXY() override;
    // A copper rim around the cream page, in place of the plain highlight.
    void DoDrawHighlight() override;

private:
    bool PointerOnOk() const;
};
