// Fuzz target: text tables (data/text/*.xml), the font list fontSize.xml among them.
#include "FuzzInput.h"
#include "framework/core/NumberReaders.h"
#include "framework/resources/TextMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WithDocument(data, size, [](const TXmlDocument& document) {
        TResult<TTextMap> table = ReadTextTable(document);
        if (!table)
            return;
        // The font list's sizes and colours are numbers read from the table's texts.
        for (const char* key : {"SmallFont", "red", "mouseOverBlue"})
            (void)ReadInt(table->Find(key));
        (void)ReplaceValueMarker(table->Find("CASH_LOCATION"), "12");
    });
    return 0;
}
