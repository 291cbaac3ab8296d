/*
 * Reads the XML list of pictures and passes each image element to the mouse pointer, the atlas
 * loader or the image bank. ReadImageListEntry checks an element and turns it into an entry, and
 * LoadEntry chooses where it goes. LoadImageList and CountLoadingSteps walk the same list by the
 * same rules, so the count agrees with the bar moves made while loading. Game must be set before
 * either is called, and its ImageBank and Mouse before entries that use them are loaded.
 */
#include "framework/resources/ImageList.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/SoundList.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"

#include <array>
#include <optional>
#include <utility>

namespace
{
// The attribute names below are the file format, misspellings included.
constexpr const char* MessagePrefix = "Image XML: ";
constexpr int MaxPictureSide = 16384;
constexpr int MaxFrames = 4096;

std::string ImageListPath()
{
    return Game->DataPrefix + "data/xml/resources/images.xml";
}

// "TRUE"/"1" or "FALSE"/"0" in any letter case; empty gives the default.
TResult<int> ReadSwitch(const TXmlElement& element, const std::string& attribute, int fallback)
{
    const std::string text = element.Attribute(attribute);
    const std::string upper = ToUpperAscii(text);
    // Only truly empty text takes the fallback. A value of blanks alone is not trimmed and ends in
    // the failure below.
    if (text.empty())
        return fallback;
    if (upper == "TRUE" || upper == "1")
        return 1;
    if (upper == "FALSE" || upper == "0")
        return 0;
    return TResult<int>::Failure(MessagePrefix + attribute +
                                 "Attribute must be TRUE, 1, FALSE, 0 or empty, it is set to: " + text);
}

// "movebar" takes only the words, not the digits.
TResult<int> ReadMoveBar(const TXmlElement& element)
{
    const std::string text = element.Attribute("movebar");
    const std::string upper = ToUpperAscii(text);
    if (text.empty() || upper == "FALSE")
        return 0;
    if (upper == "TRUE")
        return 1;
    return TResult<int>::Failure(std::string(MessagePrefix) +
                                 "movebar must be TRUE, FALSE or empty, it is set to: " + text);
}

int ReadFlags(const std::string& text)
{
    static constexpr std::array<std::pair<const char*, int>, 4> names{{
        {"MASKEDIMAGE", 1},
        {"FILTEREDIMAGE", 2},
        {"MIPMAPPEDIMAGE", 4},
        {"DYNAMICIMAGE", 8},
    }};
    // Empty text gives -1, which no sum of the four values can equal.
    if (text.empty())
        return -1;
    const std::string upper = ToUpperAscii(text);
    // The whole text must equal one name, so names cannot be joined. A combination has to be
    // written as a number, such as 3 for MASKEDIMAGE with FILTEREDIMAGE.
    for (const auto& [name, value] : names)
        if (upper == name)
            return value;
    return ReadInt(text);
}

// The list's document with its root checked.
TXmlDocument LoadListOrFail()
{
    const std::string path = ImageListPath();
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load xml file: " + path);
    // The root's letter case is ignored, while the callers match "image" exactly.
    if (ToLowerAscii(document->Root().Name()) != "images")
        RaiseFatal("Not a images file!");
    return document.Value();
}

void LoadEntry(const TImageListEntry& entry)
{
    TImageBank& bank = *Game->ImageBank;
    // The kinds are tried in a fixed order: mouse wins over atlas, and atlas over single pictures
    // and strips. Both early returns also pass over the paused step, so that switch has no effect
    // on such entries.
    if (entry.mouse)
    {
        Game->Mouse->Load(entry.filename, entry.offx, entry.offy);
        return;
    }
    if (entry.atlas)
    {
        bank.LoadSparrowAtlas(entry.filename, entry.midHandle);
        return;
    }
    // A total of 0 or -1 means a single picture, and w, h and start are then unused. A total of 1
    // already goes to LoadAnim as a strip of one frame.
    if (entry.total < 1)
        bank.Load(entry.filename, entry.nameOverride, entry.flags, entry.midHandle);
    else
        bank.LoadAnim(entry.filename, entry.w, entry.h, entry.start, entry.total, entry.flags, entry.midHandle,
                      entry.nameOverride);
    if (entry.paused)
    {
        // The pause picture is found under the file name without its folder, so that name must be a store key.
        const std::size_t slash = entry.filename.find_last_of("/\\");
        // "ui/pause" is looked up as "pause"; an extension, if written, stays part of the name.
        const std::string name = slash == std::string::npos ? entry.filename : entry.filename.substr(slash + 1);
        // Find makes a missing name fatal while missing resources are reported. Otherwise the
        // result is null and no pause sprite is created.
        if (TGameImageRef found = bank.Find(name))
            Game->SpritePausedCreate(found->image);
    }
}
} // namespace

TResult<TImageListEntry> ReadImageListEntry(const TXmlElement& element)
{
    using TEntryResult = TResult<TImageListEntry>;
    TImageListEntry entry;
    entry.filename = Trim(element.Attribute("filename"));
    if (entry.filename.empty())
        return TEntryResult::Failure(std::string(MessagePrefix) + "filename must not be empty");
    entry.nameOverride = element.Attribute("nameoveride");
    entry.flags = ReadFlags(element.Attribute("flags"));
    // Frame sizes and counts no picture could hold, and pointer hot spots far off the pointer, are refused.
    struct TNumber
    {
        const char* attribute;
        int* target;
        int low;
        int high;
    };
    // Each row points at a field of the local entry, so the loop writes straight into it. A
    // failure part-way returns only the message and the half-filled entry is dropped. The limits
    // are inclusive: a total of 4096 passes and 4097 is refused.
    const std::array<TNumber, 6> numbers{{
        {"w", &entry.w, 0, MaxPictureSide},
        {"h", &entry.h, 0, MaxPictureSide},
        {"start", &entry.start, 0, MaxFrames},
        {"total", &entry.total, -1, MaxFrames},
        {"offx", &entry.offx, -MaxPictureSide, MaxPictureSide},
        {"offy", &entry.offy, -MaxPictureSide, MaxPictureSide},
    }};
    for (const auto& [attribute, target, low, high] : numbers)
    {
        const std::string text = element.Attribute(attribute);
        const std::optional<int> value = ReadIntWithin(text, low, high);
        if (!value)
            return TEntryResult::Failure(std::string(MessagePrefix) + OutOfRangeMessage(attribute, low, high, text));
        *target = *value;
    }

    struct TSwitch
    {
        const char* attribute;
        int* target;
        int fallback;
    };
    // An absent tmidhandle switches the middle handle on, whereas the other three switches are off
    // unless set.
    const std::array<TSwitch, 4> switches{{
        {"tmidhandle", &entry.midHandle, 1},
        {"altas", &entry.atlas, 0},
        {"mouse", &entry.mouse, 0},
        {"paused", &entry.paused, 0},
    }};
    for (const auto& [attribute, target, fallback] : switches)
    {
        TResult<int> value = ReadSwitch(element, attribute, fallback);
        if (!value)
            return TEntryResult::Failure(value.Error());
        *target = value.Value();
    }
    TResult<int> moveBar = ReadMoveBar(element);
    if (!moveBar)
        return TEntryResult::Failure(moveBar.Error());
    entry.moveBar = moveBar.Value();
    return entry;
}

void LoadImageList(int moveBar)
{
    const TXmlDocument document = LoadListOrFail();
    const TXmlElement root = document.Root();
    // Each entry is validated and loaded before the next is read, as the loading bar moves with the entries.
    for (const TXmlElement& child : root.Children())
    {
        if (child.Name() != "image")
            continue;
        TResult<TImageListEntry> entry = ReadImageListEntry(child);
        // A bad entry stops the list at that point, with the entries before it already loaded.
        if (!entry)
            RaiseFatal(entry.Error());
        LoadEntry(entry.Value());
        // The bar moves after the picture is loaded, and only when both the entry and the caller
        // ask for it. Calling with moveBar 0 loads the same pictures without touching the bar.
        if (entry->moveBar && moveBar)
            Game->MoveBar();
    }
}

int CountLoadingSteps()
{
    const TXmlDocument document = LoadListOrFail();
    const TXmlElement root = document.Root();
    int steps = 0;
    for (const TXmlElement& child : root.Children())
    {
        // This filter has to match the one in LoadImageList, or the count and the actual moves
        // would drift apart.
        if (child.Name() != "image")
            continue;
        // Only movebar is read here; errors in other attributes come to light when the entry is
        // loaded.
        TResult<int> moveBar = ReadMoveBar(child);
        if (!moveBar)
            RaiseFatal(moveBar.Error());
        // The value is 0 or 1, so adding it counts the marked entries. Three marked pictures and a
        // sound count of 2 give 5 steps.
        steps += moveBar.Value();
    }
    return steps + CountSoundListMoveBars();
}
