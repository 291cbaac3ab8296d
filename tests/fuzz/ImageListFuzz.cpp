// Fuzz target: the image list (data/xml/resources/images.xml), entry by entry as the loader reads it, and the
// texture atlas descriptions it names.
#include "FuzzInput.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/ImageList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) {
        for (const TXmlElement& child : document.Root().Children())
            (void)ReadImageListEntry(child);
        TResult<TSparrowAtlas> atlas = ReadSparrowAtlas(document);
        if (atlas)
            (void)CheckAtlasRects(*atlas, 1024, 1024);
    });
    return 0;
}
