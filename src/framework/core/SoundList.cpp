/*
 * Reads the XML sound list and feeds it to the bank. LoadSoundList checks the document, takes the
 * default extension from its root, then has each sound element checked by ReadSoundListEntry
 * before the bank loads it. CountSoundListMoveBars walks the same elements without loading a
 * sound, so a caller can learn the number of bar steps.
 */
#include "framework/core/SoundList.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/SoundBank.h"
#include "framework/core/XmlDocument.h"

namespace
{
constexpr double MaxSoundPitch = 16;

using TEntryResult = TResult<TSoundListEntry>;

// "TRUE" or "FALSE" in any case, or empty for false; anything else answers false in valid.
bool ReadFlag(const std::string& text, bool& valid)
{
    const std::string upper = ToUpperAscii(text);
    // Overwritten at each call, so a caller must test valid before reading the next flag. "Yes"
    // answers false with valid false, while an empty text answers false with valid true.
    valid = upper.empty() || upper == "TRUE" || upper == "FALSE";
    return upper == "TRUE";
}

bool IsSoundElement(const TXmlElement& element)
{
    return ToLowerAscii(element.Name()) == "sound";
}

TXmlDocument LoadListOrFail(const std::string& path)
{
    auto document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load xml file: " + path);
    if (ToLowerAscii(document->Root().Name()) != "sounds")
        RaiseFatal("Not a sounds file!");
    return document.Value();
}
} // namespace

std::string SoundListPath()
{
    return Game->DataPrefix + "data/xml/resources/sounds.xml";
}

TResult<TSoundListEntry> ReadSoundListEntry(const TXmlElement& element)
{
    TSoundListEntry entry;
    entry.fileName = element.Attribute("filename");
    // Trimming serves only this test; the stored name keeps its spaces.
    if (Trim(entry.fileName).empty())
        return TEntryResult::Failure("Sound XML: filename must not be empty");

    const std::string pitch = element.Attribute("pitch");
    // A missing or empty attribute leaves the entry's default of 1.
    if (!pitch.empty())
    {
        const double value = ReadFloat(pitch);
        // A sample sped up beyond this would skip whole buffers at each step.
        if (value > MaxSoundPitch)
            return TEntryResult::Failure("Sound XML: " + OutOfRangeMessage("pitch", 0, MaxSoundPitch, pitch));
        // The sign and zero tests use the narrowed value, so a positive number too small for a
        // float becomes 0 and is refused.
        entry.pitch = static_cast<float>(value);
        if (entry.pitch < 0)
            return TEntryResult::Failure("Sound XML: pitch must a float and not be < 0, it is set to: " + pitch);
        if (entry.pitch == 0)
            return TEntryResult::Failure("Sound XML: Check pitch, it is set to: " + pitch);
    }

    const std::string volume = element.Attribute("volume");
    if (!volume.empty())
    {
        entry.volume = static_cast<float>(ReadFloat(volume));
        // The accepted range is above 0 up to and including 1; zero passes this test and is
        // refused by the next one with its own message.
        if (entry.volume < 0 || entry.volume > 1)
            return TEntryResult::Failure("Sound XML: volume must a float and not be < 0 or > 1, it is set to: " +
                                         volume);
        if (entry.volume == 0)
            return TEntryResult::Failure("Sound XML: Check volume, it is set to: " + volume);
    }

    // The attribute is looked up under exactly this spelling, so sound lists must use it too.
    entry.nameOverride = element.Attribute("nameoveride");

    bool valid = true;
    const std::string loop = element.Attribute("loop");
    entry.loop = ReadFlag(loop, valid);
    if (!valid)
        return TEntryResult::Failure("Sound XML: loop must be TRUE, FALSE or empty, it is set to: " + loop);
    const std::string moveBar = element.Attribute("movebar");
    entry.moveBar = ReadFlag(moveBar, valid);
    if (!valid)
        return TEntryResult::Failure("Sound XML: movebar must be TRUE, FALSE or empty, it is set to: " + moveBar);
    return entry;
}

void LoadSoundList(int moveBar)
{
    const TXmlDocument document = LoadListOrFail(SoundListPath());
    const TXmlElement root = document.Root();
    TSoundBank& bank = *Game->SoundBank;
    // Without the attribute the bank keeps its extension: "." alone would name no file.
    const std::string extension = root.Attribute("extension");
    // Must come before the loop, as the bank reads Ext at every load: "ogg" here makes "click"
    // load as "click.ogg".
    if (!extension.empty())
        bank.Ext = "." + extension;
    for (const TXmlElement& element : root.Children())
    {
        if (!IsSoundElement(element))
            continue;
        auto entry = ReadSoundListEntry(element);
        // Entries are checked one at a time, so the sounds before a bad one are already in the
        // bank when the failure is raised.
        if (!entry)
            RaiseFatal(entry.Error());
        // The 1 equals SampleFlags::Loop; the Stream bit is not set for listed sounds.
        bank.Load(entry->fileName, entry->pitch, entry->volume, entry->nameOverride, entry->loop ? 1 : 0);
        if (entry->moveBar && moveBar)
            Game->MoveBar();
    }
}

int CountSoundListMoveBars()
{
    auto document = TXmlDocument::Load(SoundListPath());
    if (!document)
        return 0;
    int count = 0;
    for (const TXmlElement& element : document->Root().Children())
    {
        bool valid = true;
        // A malformed flag counts as no step here; LoadSoundList is where it becomes fatal.
        if (IsSoundElement(element) && ReadFlag(element.Attribute("movebar"), valid))
            ++count;
    }
    return count;
}
