#pragma once

#include <string>
#include <vector>

class TStateWriter;

// What a story dialog shows, as plain values: the chapter's lines fading in one after another, and the recipe
// picked for it. The dialog wraps the text into lines and draws each at its alpha.
class TStoryPage
{
public:
    int chapter = 0;
    std::vector<std::string> text;   // the chapter's lines
    std::vector<float> textAlpha;    // one per line
    std::string recipeKey;           // empty: no recipe
    std::vector<std::string> ingredients;

    // The first line shows at once; the others start hidden.
    void SetLines(std::vector<std::string> lines);
    // One tick: the first line grows by 0.0015 per tick to 1; each further line grows once the line before is
    // above 0.2.
    void Update(float delta);
    // Return, Space or a click: every line at once.
    void ShowAll();
    bool AllShown() const;
    // "storyChapter", "storyRecipe" and "storyIngredients" for automated runs.
    void DescribeState(TStateWriter& state) const;
};
