#pragma once

#include "framework/core/Result.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class TRandom;
class TXmlElement;

// One chapter of the chef's story: its text, and the narration and photo file names (empty for none).
struct TStoryChapter
{
    std::string text;
    std::string file;  // under the sound folder's story sub-folder
    std::string image; // under the image folder's story sub-folder
};

// The chapters of storyText.xml and the milestones that open them. The game screen asks ChapterToShow when it
// loads a round; the story dialog shows the chapter it names.
class TStoryBook
{
public:
    static constexpr int ChapterCount = 11;

    // The chapter opened when the number of complete states reaches a milestone, else 0.
    static int ChapterForCompleteStates(int completeStates);
    // The chapter shown before play: only on round 1 of a state, never in a mini-game; 0 for none. Nothing records
    // a shown chapter, so round 1 of another state at the same count shows it again.
    static int ChapterToShow(int completeStates, int round, int miniGameModeActive);

    // Reads a parsed story file (root "story", stages/stage with id, file, image and the text).
    static TResult<TStoryBook> Read(const TXmlElement& root);
    static TResult<TStoryBook> Load(const std::string& path);

    // The chapter; one the file does not have is an empty chapter.
    TStoryChapter Chapter(int id) const;
    std::size_t Count() const { return chapters.size(); }

private:
    std::map<int, TStoryChapter> chapters;
};

// The recipe list of recipes.xml: a recipe's name key with its ingredient keys, in key order.
class TRecipeBook
{
public:
    static TResult<TRecipeBook> Read(const TXmlElement& root);
    static TResult<TRecipeBook> Load(const std::string& path);

    // One recipe key with equal chance among the keys in key order; none when the list is empty.
    std::optional<std::string> Pick(TRandom& random) const;
    // The ingredient keys of a recipe in order; empty for an unknown key.
    const std::vector<std::string>& Ingredients(const std::string& recipeKey) const;
    const std::map<std::string, std::vector<std::string>>& Recipes() const { return recipes; }

private:
    std::map<std::string, std::vector<std::string>> recipes;
};
