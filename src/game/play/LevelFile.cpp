#include "game/play/LevelFile.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

namespace
{
int IntAttribute(const TXmlElement& element, const char* name)
{
    return ReadInt(element.Attribute(name));
}

float FloatAttribute(const TXmlElement& element, const char* name)
{
    return static_cast<float>(ReadFloat(element.Attribute(name)));
}
} // namespace

TLevelCardSpec ReadLevelCard(const TXmlElement& element)
{
    TLevelCardSpec card;
    card.x = FloatAttribute(element, "x");
    card.y = FloatAttribute(element, "y");
    card.z = IntAttribute(element, "z");
    card.angle = FloatAttribute(element, "angle");
    card.showFace = IntAttribute(element, "showFace");
    card.chef = IntAttribute(element, "chef");
    card.steak = IntAttribute(element, "steak");
    card.friedEgg = IntAttribute(element, "friedEgg");
    card.grease = IntAttribute(element, "grease");
    card.onion = IntAttribute(element, "onion");
    card.tongs = IntAttribute(element, "tongs");
    card.spatula = IntAttribute(element, "spatula");
    card.spray = IntAttribute(element, "spray");
    card.knife = IntAttribute(element, "knife");
    return card;
}

TResult<TLevelFile> ReadLevelFile(const TXmlDocument& document)
{
    const TXmlElement root = document.Root();
    if (!root.Valid() || ToLowerAscii(root.Name()) != "level")
        return TResult<TLevelFile>::Failure("Not a level file!");
    TLevelFile level;
    for (const TXmlElement& child : root.Children())
    {
        // "deck" gives coordinates too, but the stock and discard pile stay at their fixed places.
        if (ToLowerAscii(child.Name()) != "cards")
            continue;
        for (const TXmlElement& card : child.Children())
            level.cards.push_back(ReadLevelCard(card));
    }
    return level;
}

TResult<TLevelFile> LoadLevelFile(const std::string& path)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TLevelFile>::Failure(document.Error());
    return ReadLevelFile(*document);
}
