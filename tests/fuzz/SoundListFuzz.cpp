// Fuzz target: the sound list (data/xml/resources/sounds.xml), entry by entry as the loader reads it.
#include "FuzzInput.h"
#include "framework/core/SoundList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) {
        for (const TXmlElement& child : document.Root().Children())
            (void)ReadSoundListEntry(child);
    });
    return 0;
}
