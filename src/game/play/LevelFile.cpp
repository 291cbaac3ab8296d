/*
 * Turns a level XML file into a list of placed cards, or into an error message. LoadLevelFile
 * loads the document, ReadLevelFile walks its "cards" elements and ReadLevelCard reads one card
 * through a TCardReader. Position, depth and angle must lie within limits, and one bad card fails
 * the whole file.
 */
#include "game/play/LevelFile.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

#include <optional>
#include <string>

namespace
{
// Reads the attributes of one card, keeping the first one out of range for the message.
class TCardReader
{
public:
    explicit TCardReader(const TXmlElement& element) : element(element) {}

    // Not range-checked, unlike Depth and Float.
    int Int(const char* name) const { return ReadInt(element.Attribute(name)); }

    int Depth(const char* name)
    {
        const std::string text = element.Attribute(name);
        const std::optional<int> value = ReadIntWithin(text, -MaxLevelDepth, MaxLevelDepth);
        if (!value)
            Complain(name, text, MaxLevelDepth);
        // A bad value reads as 0 and reading goes on; the recorded problem makes ReadLevelCard
        // drop the card at the end.
        return value.value_or(0);
    }

    float Float(const char* name, double limit)
    {
        const std::string text = element.Attribute(name);
        const std::optional<double> value = ReadFloatWithin(text, -limit, limit);
        if (!value)
            Complain(name, text, limit);
        return static_cast<float>(value.value_or(0));
    }

    const std::string& Problem() const { return problem; }

private:
    void Complain(const char* name, const std::string& text, double limit)
    {
        // Only the first problem is kept: if x and angle are both out of range, the message names
        // x, which is read first.
        if (problem.empty())
            problem = OutOfRangeMessage(name, -limit, limit, text);
    }

    // Held by reference, so the element must outlive the reader.
    const TXmlElement& element;
    std::string problem;
};
} // namespace

TResult<TPlacedCard> ReadLevelCard(const TXmlElement& element)
{
    TCardReader reader(element);
    TPlacedCard card;
    card.x = reader.Float("x", MaxLevelCoordinate);
    card.y = reader.Float("y", MaxLevelCoordinate);
    card.z = reader.Depth("z");
    card.angle = reader.Float("angle", MaxLevelAngle);
    card.showFace = reader.Int("showFace");
    card.chef = reader.Int("chef");
    card.steak = reader.Int("steak");
    card.friedEgg = reader.Int("friedEgg");
    card.grease = reader.Int("grease");
    card.onion = reader.Int("onion");
    card.tongs = reader.Int("tongs");
    card.spatula = reader.Int("spatula");
    card.spray = reader.Int("spray");
    card.knife = reader.Int("knife");
    if (!reader.Problem().empty())
        return TResult<TPlacedCard>::Failure(reader.Problem());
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
        // Every child counts as a card, whatever its element name, and several "cards" elements
        // add up in file order.
        for (const TXmlElement& element : child.Children())
        {
            TResult<TPlacedCard> card = ReadLevelCard(element);
            // Numbered from 1 over the whole file: after four good cards a bad one is reported as
            // "card 5".
            if (!card)
                return TResult<TLevelFile>::Failure("card " + std::to_string(level.cards.size() + 1) + ": " +
                                                    card.Error());
            level.cards.push_back(*card);
        }
    }
    // A file without cards still succeeds with an empty list; TLevel::LoadLevel is what rejects a
    // deal of none.
    return level;
}

TResult<TLevelFile> LoadLevelFile(const std::string& path)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TLevelFile>::Failure(document.Error());
    return ReadLevelFile(*document);
}
