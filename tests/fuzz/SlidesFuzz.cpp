// Fuzz target: slide show files (data/xml/slides/*.xml).
#include "FuzzInput.h"
#include "framework/widgets/SlidesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) { (void)ReadSlidesFile(document, "fuzz input"); });
    return 0;
}
