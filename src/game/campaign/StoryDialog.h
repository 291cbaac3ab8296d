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

    TStoryPage page;

    // A chapter missing from the story is an empty chapter; an empty recipe list leaves no recipe.
    static std::shared_ptr<TStoryDialog> Create(int chapter, const TStoryBook& story, const TRecipeBook& recipes,
                                                TRandom& random, const TTextMap& texts);
    // Return, Space or a click first shows every line; after that OK, Return, Space or Escape close with 1.
    int Manage() override;
};
