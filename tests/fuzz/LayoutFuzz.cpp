// Fuzz target: layout files (data/xml/layouts/*.xml), read into a game object with no pictures or fonts.
#include "FuzzInput.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Layout.h"
#include "support/TestGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TTestGame test;
    test.game.DataPrefix = "/nonexistent/";
    test.game.GeneralText = std::make_shared<TTextMap>();
    test.game.ImageBank = std::make_shared<TImageBank>();
    WithDocument(data, size, [](const TXmlDocument& document) {
        TLayout layout;
        (void)layout.ReadLayout(document.Root());
    });
    return 0;
}
