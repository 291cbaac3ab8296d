/*
 * Checks a parsed slides document and converts it into plain specs, without loading pictures. A
 * reader object walks from slides to effects to single attributes, and the first problem ends the
 * walk. The helpers return false after storing a message in error, which Read then wraps into a
 * failed result. The place field is updated on the way down so that a message can say which slide
 * and effect it concerns.
 */
#include "framework/widgets/SlidesFile.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

#include <cmath>
#include <regex>

namespace
{
// Longest phase a show accepts: a day. Longer is a typing mistake, not a slide.
constexpr int MaxLengthMs = 24 * 60 * 60 * 1000;
// Fastest scroll (pixels per tick) and zoom (scale per tick) a show accepts.
constexpr double MaxScrollSpeed = 10000.0;
constexpr double MaxZoomSpeed = 100.0;

struct TFlagName
{
    const char* name;
    int value;
};
// The values are single bits, so a combination is written in the file as their sum: 3 stands for
// MASKEDIMAGE plus FILTEREDIMAGE.
constexpr TFlagName FlagNames[] = {
    {"MASKEDIMAGE", 1}, {"FILTEREDIMAGE", 2}, {"MIPMAPPEDIMAGE", 4}, {"DYNAMICIMAGE", 8}};

// Checks the form only, not the size. Besides decimal digits it takes hexadecimal after a dollar
// sign and binary after a percent sign, such as $1F or %101, each with an optional sign. Empty
// text fails.
bool IsWholeNumber(const std::string& text)
{
    static const std::regex pattern(R"(^[+-]?([0-9]+|\$[0-9A-Fa-f]+|%[01]+)$)");
    return std::regex_match(text, pattern);
}

// Accepts 5, 5., .5 and 1e3, but not a lone point, empty text, or words such as nan and inf.
bool IsRealNumber(const std::string& text)
{
    static const std::regex pattern(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
    return std::regex_match(text, pattern);
}

class TSlidesReader
{
public:
    explicit TSlidesReader(std::string sourceName) : source(std::move(sourceName)) {}

    TResult<std::vector<TSlideSpec>> Read(const TXmlDocument& document)
    {
        if (ToLowerAscii(document.Root().Name()) != "slides")
            return Fail("Not a slides file!");
        std::vector<TSlideSpec> slides;
        for (const TXmlElement& element : document.Root().Children())
        {
            if (element.Name() != "slide")
                continue;
            TSlideSpec slide;
            // The number counts slide elements only, starting at 1; other children of the root are
            // skipped and do not shift it.
            if (!ReadSlide(element, static_cast<int>(slides.size()) + 1, slide))
                return Fail(error);
            slides.push_back(std::move(slide));
        }
        if (slides.empty())
            return Fail(source + ": the show has no slides");
        return slides;
    }

private:
    static TResult<std::vector<TSlideSpec>> Fail(const std::string& message)
    {
        return TResult<std::vector<TSlideSpec>>::Failure(message);
    }

    // Returns false so that a check can report and leave in one statement. The message reads like
    // "source: slide 2 effect 1: length must be ...", which is why place has to be set before any
    // check runs.
    bool Error(const std::string& message)
    {
        error = source + ": " + place + ": " + message;
        return false;
    }

    bool ReadSlide(const TXmlElement& element, int number, TSlideSpec& slide)
    {
        place = "slide " + std::to_string(number);
        slide.image = Trim(element.Attribute("image"));
        if (slide.image.empty())
            return Error("image must not be empty");
        slide.name = element.Attribute("name");
        // Only the word true, in any letter case, turns centring on; 1 or yes count as off.
        slide.centred = ToUpperAscii(Trim(element.Attribute("centred"))) == "TRUE" ? 1 : 0;
        if (!ReadFlags(element.Attribute("flags"), slide.flags))
            return false;
        for (const TXmlElement& child : element.Children())
        {
            if (child.Name() != "transitioneffect")
                continue;
            // Tested before the fourth effect is read, so its contents do not matter and the
            // message names the slide, with place still on the third effect.
            if (slide.effects.size() == 3)
                return Error("a slide has at most three transition effects (in, hold, out)");
            place = "slide " + std::to_string(number) + " effect " + std::to_string(slide.effects.size() + 1);
            TSlideEffectSpec effect;
            if (!ReadEffect(child, effect))
                return false;
            slide.effects.push_back(effect);
        }
        place = "slide " + std::to_string(number);
        if (slide.effects.empty())
            return Error("a slide needs at least one transition effect");
        return true;
    }

    // Empty text gives -1, the default. Otherwise the text may be one flag name in any letter case
    // or a number; a list of names matches neither and fails as not being a whole number.
    bool ReadFlags(const std::string& attribute, int& flags)
    {
        const std::string text = Trim(attribute);
        if (text.empty())
        {
            flags = -1;
            return true;
        }
        for (const TFlagName& flag : FlagNames)
            if (ToUpperAscii(text) == flag.name)
            {
                flags = flag.value;
                return true;
            }
        if (!ReadWhole(text, "flags", flags))
            return false;
        if (flags < -1 || flags > 15)
            return Error("flags must be -1 (default) or a sum of 1, 2, 4 and 8, it is set to: " + text);
        return true;
    }

    bool ReadEffect(const TXmlElement& element, TSlideEffectSpec& effect)
    {
        const std::string type = Trim(element.Attribute("effectType"));
        if (!ReadWhole(type, "effectType", effect.effectType))
            return false;
        if (effect.effectType < 0 || effect.effectType > 3)
            return Error("effectType must be 0, 1, 2 or 3, it is set to: " + type);
        const std::string length = Trim(element.Attribute("length"));
        if (!ReadWhole(length, "length", effect.lengthMs))
            return false;
        if (effect.lengthMs < 0 || effect.lengthMs > MaxLengthMs)
            return Error("length must be from 0 to " + std::to_string(MaxLengthMs) + " ms, it is set to: " + length);
        // The chain stops at the first bad speed, so its message is not overwritten by a later
        // one.
        return ReadSpeed(element, "zoomSpeed", MaxZoomSpeed, effect.zoomSpeed) &&
               ReadSpeed(element, "scrollSpeedX", MaxScrollSpeed, effect.scrollSpeedX) &&
               ReadSpeed(element, "scrollSpeedY", MaxScrollSpeed, effect.scrollSpeedY);
    }

    bool ReadWhole(const std::string& text, const std::string& what, int& value)
    {
        if (!IsWholeNumber(text))
            return Error(what + " must be a whole number, it is set to: " + text);
        // The pattern check comes first so that ReadInt only receives text in a form known to be a
        // number. Range checks are left to the callers.
        value = ReadInt(text);
        return true;
    }

    bool ReadSpeed(const TXmlElement& element, const std::string& what, double limit, float& value)
    {
        const std::string text = Trim(element.Attribute(what));
        if (text.empty())
        {
            value = 0;
            return true;
        }
        if (!IsRealNumber(text))
            return Error(what + " must be a number, it is set to: " + text);
        const double number = ReadFloat(text);
        // The pattern lets through exponents too large for a double, such as 1e999, so the value
        // is tested for being finite as well as for its size. The limit itself is allowed: a
        // zoomSpeed of 100 or -100 passes.
        if (!std::isfinite(number) || std::fabs(number) > limit)
            return Error(what + " must lie between -" + std::to_string(static_cast<int>(limit)) + " and " +
                         std::to_string(static_cast<int>(limit)) + ", it is set to: " + text);
        value = static_cast<float>(number);
        return true;
    }

    std::string source;
    std::string place;
    std::string error;
};
} // namespace

TResult<std::vector<TSlideSpec>> ReadSlidesFile(const TXmlDocument& document, const std::string& sourceName)
{
    return TSlidesReader(sourceName).Read(document);
}
