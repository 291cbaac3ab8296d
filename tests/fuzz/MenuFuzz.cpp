// Fuzz target: menu files (data/xml/menus/*.xml).
#include "FuzzInput.h"
#include "framework/widgets/MenuFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No game object is created, so ReadMenuFile runs on the parsed document alone.
    WithDocument(data, size, [](const TXmlDocument& document) { (void)ReadMenuFile(document); });
    return 0;
}
