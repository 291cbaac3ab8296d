/*
 * Turns a levels XML document into a map of states keyed by id. LoadStateList opens the file and
 * hands it to ReadStateList, which checks the root, reads each "level" child, and either adds it
 * or records why it was skipped. A bad entry therefore costs only itself, while a bad file or root
 * fails the whole read.
 */
#include "game/campaign/USStateMap.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

#include <cctype>

namespace
{
// The id's value when it is nothing but decimal digits (blanks around allowed) and lies in 1..maxLevels; else 0.
int StateNumber(const std::string& id, int maxLevels)
{
    const std::string digits = Trim(id);
    // Four digits at most keep the number well inside an int before it is compared with maxLevels.
    if (digits.empty() || digits.size() > 4)
        return 0;
    // Rejects signs, points and inner blanks. The cast matters because isdigit is undefined for
    // negative char values.
    for (const char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    const int number = ReadInt(digits);
    return number >= 1 && number <= maxLevels ? number : 0;
}

TUSState ReadState(const TXmlElement& element)
{
    TUSState state;
    state.id = Trim(element.Attribute("id"));
    state.name = Trim(element.Text());
    state.x = ReadInt(element.Attribute("x"));
    state.y = ReadInt(element.Attribute("y"));
    state.filename = element.Attribute("filename");
    state.alignment = element.Attribute("align");
    state.stars = ReadInt(element.Attribute("stars"));
    state.unlockLevelAmount = ReadInt(element.Attribute("unlocklevelsamount"));
    return state;
}
} // namespace

int TUSState::Level() const
{
    return ReadInt(id);
}

std::string TUSState::FlagPicture() const
{
    return "map/flags/" + ToLowerAscii(filename + "_flag") + ".png";
}

void TUSStateMap::Add(TUSState state)
{
    // Find upper-cases its argument the same way, so the two must change together. Adding an id
    // that is already present replaces the earlier state.
    const std::string key = ToUpperAscii(state.id);
    states[key] = std::move(state);
}

const TUSState* TUSStateMap::Find(const std::string& id) const
{
    const auto found = states.find(ToUpperAscii(id));
    return found == states.end() ? nullptr : &found->second;
}

const TUSState* TUSStateMap::FindLevel(int level) const
{
    return Find(std::to_string(level));
}

TResult<TStateListRead> ReadStateList(const TXmlDocument& document, int maxLevels)
{
    const TXmlElement root = document.Root();
    if (!root.Valid() || ToLowerAscii(root.Name()) != "levels")
        return TResult<TStateListRead>::Failure("Not a levels file!");
    TStateListRead read;
    for (const TXmlElement& element : root.Children())
    {
        // Other elements are passed over without a message; this name must match in case, unlike
        // the root's.
        if (element.Name() != "level")
            continue;
        TUSState state = ReadState(element);
        const int number = StateNumber(state.id, maxLevels);
        if (number == 0)
        {
            read.skipped.push_back("levels.xml: state id '" + state.id + "' (" + state.name +
                                   ") is not a number from 1 to " + std::to_string(maxLevels) + "; skipped");
            continue;
        }
        // Stores the plain form of the number, so "07" becomes "7". Without this, "07" and "7"
        // would not count as repeats, and FindLevel(7) would miss the state.
        state.id = std::to_string(number);
        // The first entry with an id wins; this test comes before Add, which would overwrite it.
        if (read.states.Find(state.id) != nullptr)
        {
            read.skipped.push_back("levels.xml: state id " + state.id + " (" + state.name + ") repeats; skipped");
            continue;
        }
        read.states.Add(std::move(state));
    }
    return read;
}

TResult<TStateListRead> LoadStateList(const std::string& path, int maxLevels)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TStateListRead>::Failure("Can not load levels file: " + path);
    return ReadStateList(*document, maxLevels);
}
