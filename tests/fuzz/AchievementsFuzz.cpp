// Fuzz target: the achievements file (data/xml/game/achievements.xml).
#include "FuzzInput.h"
#include "game/campaign/AchievementList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The logger drops its lines and the list is discarded; only how the reading ends matters to
    // this target.
    WithDocument(data, size, [](const TXmlDocument& document) {
        (void)TAchievementList::Read(document.Root(), [](const std::string&) {});
    });
    return 0;
}
