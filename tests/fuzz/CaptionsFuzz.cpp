// Fuzz target: the captions of the intro and the outro and the credits' lines (data/text/*Text.xml,
// data/text/credits_text.xml).
#include "FuzzInput.h"
#include "game/frontend/StoryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) {
        (void)ReadCaptions(document, "intro");
        (void)ReadCaptions(document, "outro");
        (void)ReadCredits(document);
    });
    return 0;
}
