// Fuzz target: the story chapters (data/text/storyText.xml) and the recipes (data/xml/game/recipes.xml), whose
// readers share one shape of file.
#include "FuzzInput.h"
#include "game/campaign/StoryBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) {
        (void)TStoryBook::Read(document.Root());
        (void)TRecipeBook::Read(document.Root());
    });
    return 0;
}
