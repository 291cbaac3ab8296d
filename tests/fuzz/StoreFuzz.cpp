// Fuzz target: the store's item list (data/graphics/store/store.xml).
#include "FuzzInput.h"
#include "game/campaign/StoreRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) { (void)ReadStoreFile(document); });
    return 0;
}
