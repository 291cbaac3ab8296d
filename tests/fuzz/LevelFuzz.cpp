// Fuzz target: level files (data/levels/*.xml).
#include "FuzzInput.h"
#include "game/play/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Input that does not parse as XML never reaches ReadLevelFile, whose result is discarded.
    WithDocument(data, size, [](const TXmlDocument& document) { (void)ReadLevelFile(document); });
    return 0;
}
