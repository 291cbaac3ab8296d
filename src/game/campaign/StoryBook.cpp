/*
 * Reads the story's chapters and the recipe list from XML and answers lookups in them. Both books
 * work alike: Load opens the file and passes its root to Read, which checks the root's name and
 * fills a map from the elements it knows. Which chapter a count of complete states opens comes
 * from a fixed table and needs no loaded book. A lookup that finds nothing gives an empty chapter
 * or an empty list instead of an error.
 */
#include "game/campaign/StoryBook.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/Random.h"
#include "framework/core/XmlDocument.h"

#include <array>
#include <iterator>

namespace
{
// Complete states at which chapters 1 to 11 open.
constexpr std::array<int, TStoryBook::ChapterCount> Milestones = {1, 4, 8, 12, 16, 21, 25, 30, 35, 40, 44};
} // namespace

int TStoryBook::ChapterForCompleteStates(int completeStates)
{
    for (std::size_t i = 0; i < Milestones.size(); ++i)
        if (Milestones[i] == completeStates)
            return static_cast<int>(i) + 1;
    return 0;
}

int TStoryBook::ChapterToShow(int completeStates, int round, int miniGameModeActive)
{
    if (round != 1 || miniGameModeActive != 0)
        return 0;
    return ChapterForCompleteStates(completeStates);
}

TResult<TStoryBook> TStoryBook::Read(const TXmlElement& root)
{
    if (!root.Valid() || ToLowerAscii(root.Name()) != "story")
        return TResult<TStoryBook>::Failure("Not a story file!");
    TStoryBook book;
    for (const TXmlElement& stages : root.Children())
    {
        if (stages.Name() != "stages")
            continue;
        for (const TXmlElement& stage : stages.Children())
        {
            if (stage.Name() != "stage")
                continue;
            TStoryChapter chapter{Trim(stage.Text()), stage.Attribute("file"), stage.Attribute("image")};
            // A later stage with the same id replaces the earlier one.
            book.chapters[ReadInt(stage.Attribute("id"))] = chapter;
        }
    }
    return book;
}

TResult<TStoryBook> TStoryBook::Load(const std::string& path)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TStoryBook>::Failure("Can not load file: " + path);
    return Read(document->Root());
}

TStoryChapter TStoryBook::Chapter(int id) const
{
    const auto found = chapters.find(id);
    return found == chapters.end() ? TStoryChapter{} : found->second;
}

TResult<TRecipeBook> TRecipeBook::Read(const TXmlElement& root)
{
    if (!root.Valid() || ToLowerAscii(root.Name()) != "recipes")
        return TResult<TRecipeBook>::Failure("Not a recipes file!");
    TRecipeBook book;
    for (const TXmlElement& recipe : root.Children())
    {
        if (recipe.Name() != "recipe")
            continue;
        std::string name;
        std::vector<std::string> ingredients;
        for (const TXmlElement& part : recipe.Children())
        {
            if (part.Name() == "name")
                name = part.Attribute("id");
            else if (part.Name() == "foods")
                for (const TXmlElement& food : part.Children())
                    ingredients.push_back(food.Attribute("id"));
        }
        // A recipe without a name is dropped, since an empty key stands for "no recipe" in the
        // story dialog. When a name occurs twice, the last list of ingredients stays.
        if (!name.empty())
            book.recipes[name] = ingredients;
    }
    return book;
}

TResult<TRecipeBook> TRecipeBook::Load(const std::string& path)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TRecipeBook>::Failure("Can not load file: " + path);
    return Read(document->Root());
}

std::optional<std::string> TRecipeBook::Pick(TRandom& random) const
{
    // Must come first: with no recipes the upper bound below would be -1.
    if (recipes.empty())
        return std::nullopt;
    auto chosen = recipes.begin();
    // Map iterators cannot jump, so this steps from the first key. With 5 recipes the draw is from
    // 0 to 4.
    std::advance(chosen, random.Int(0, static_cast<int>(recipes.size()) - 1));
    return chosen->first;
}

const std::vector<std::string>& TRecipeBook::Ingredients(const std::string& recipeKey) const
{
    // Static because the function returns a reference, which must outlive the call. A reference to
    // a found list is good only as long as the book holds that recipe.
    static const std::vector<std::string> none;
    const auto found = recipes.find(recipeKey);
    return found == recipes.end() ? none : found->second;
}
