/*
 * Keeps one alpha per line of a chapter and reports the chapter and its recipe as state values.
 * SetLines sizes the alphas to the lines, Update raises them tick by tick, and ShowAll ends the
 * fade.
 */
#include "game/campaign/StoryPage.h"

#include "framework/core/StateWriter.h"

#include <algorithm>

void TStoryPage::SetLines(std::vector<std::string> lines)
{
    text = std::move(lines);
    textAlpha.assign(text.size(), 0.0f);
    if (!textAlpha.empty())
        textAlpha[0] = 1.0f;
}

void TStoryPage::Update(float delta)
{
    for (std::size_t i = 0; i < textAlpha.size(); ++i)
    {
        const bool mayGrow = i == 0 || textAlpha[i - 1] > 0.2f;
        if (mayGrow && textAlpha[i] < 1.0f)
            textAlpha[i] = std::min(1.0f, textAlpha[i] + 0.0015f * delta);
    }
}

void TStoryPage::ShowAll()
{
    std::fill(textAlpha.begin(), textAlpha.end(), 1.0f);
}

bool TStoryPage::AllShown() const
{
    // True for a chapter without lines.
    return std::all_of(textAlpha.begin(), textAlpha.end(), [](float alpha) { return alpha >= 1.0f; });
}

void TStoryPage::DescribeState(TStateWriter& state) const
{
    state.Add("storyChapter", chapter);
    if (recipeKey.empty())
        state.AddRaw("storyRecipe", "null");
    else
        state.Add("storyRecipe", recipeKey);
    std::vector<std::string> items;
    for (const std::string& ingredient : ingredients)
        items.push_back(TStateWriter::Quote(ingredient));
    state.AddArray("storyIngredients", items);
}
