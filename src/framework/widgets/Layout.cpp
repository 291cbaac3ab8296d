/*
 * Turns a layout file into labels and sprites that a screen can look up by id. LoadLayout clears
 * the old content, parses the file and hands its root to ReadLayout, which sends each element of
 * the "texts" and "images" groups to ReadLabel or ReadImage. Those read their numbers through a
 * TNumberReader and create nothing when one is out of range. Errors travel up as a TStatus, and
 * LoadLayout makes them fatal.
 */
#include "framework/widgets/Layout.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"

namespace
{
// Places and sizes far beyond any screen are refused, so a stray digit cannot send a picture out of range.
constexpr double MaxPlace = 10000;
constexpr double MaxScale = 100;
constexpr int MaxPictureSide = 16384;

// Only the word "false", in upper or lower case, counts. A missing attribute, "0" or "no" does
// not, so the flags read with it are on by default.
bool IsFalse(const std::string& text)
{
    return ToUpperAscii(text) == "FALSE";
}

// Reads the numbers of one element, keeping the first one out of range for the message.
class TNumberReader
{
public:
    // Keeps a reference to the element, so the reader must not outlive it.
    TNumberReader(const TXmlElement& element, std::string where) : element(element), where(std::move(where)) {}

    float Float(const std::string& name, double low, double high, float fallback = 0)
    {
        const std::string text = element.Attribute(name);
        // A missing attribute quietly gives the fallback, which is not checked against the range.
        // Text that is present but refused gives the fallback too, but also records a problem.
        if (text.empty())
            return fallback;
        const std::optional<double> value = ReadFloatWithin(text, low, high);
        if (!value)
            Complain(name, low, high, text);
        return static_cast<float>(value.value_or(fallback));
    }

    // Takes no fallback: an empty attribute goes to ReadIntWithin like any other text. The 0
    // returned for a refused value is only a filler, so callers must check Status before they use
    // the numbers.
    int Int(const std::string& name, int low, int high)
    {
        const std::string text = element.Attribute(name);
        const std::optional<int> value = ReadIntWithin(text, low, high);
        if (!value)
            Complain(name, low, high, text);
        return value.value_or(0);
    }

    TStatus Status() const { return problem.empty() ? TStatus() : TStatus::Failure(problem); }

private:
    void Complain(const std::string& name, double low, double high, const std::string& text)
    {
        // Later problems are dropped: with both x and y out of range, the message names the one
        // read first.
        if (problem.empty())
            problem = "Layout " + where + ": " + OutOfRangeMessage(name, low, high, text);
    }

    const TXmlElement& element;
    std::string where;
    std::string problem;
};
} // namespace

int TLayout::AlignmentOf(const std::string& word)
{
    const std::string upper = ToUpperAscii(word);
    if (upper == "LEFT")
        return 0;
    if (upper == "RIGHT")
        return 2;
    return 1;
}

void TLayout::LoadLayout(const std::string& name)
{
    const std::string path = Game->DataPrefix + "data/xml/layouts/" + name;
    // imageX, imageY and imagePath are not cleared, so a file that leaves them out keeps those of
    // the layout loaded before. ReadLayout clears nothing itself; called directly, it adds to what
    // is there.
    labels.clear();
    layoutImages.clear();
    layoutImagesList.clear();
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load file: " + path);
    const TStatus status = ReadLayout(document->Root());
    if (!status)
        RaiseFatal(status.Error());
}

TStatus TLayout::ReadLayout(const TXmlElement& root)
{
    if (!root.Valid() || ToLowerAscii(root.Name()) != "layout")
        return TStatus::Failure("Not a layout file!");
    TNumberReader numbers(root, "root");
    // The present value is the fallback, so a missing or refused attribute leaves the member
    // unchanged.
    imageX = numbers.Float("x", -MaxPlace, MaxPlace, imageX);
    imageY = numbers.Float("y", -MaxPlace, MaxPlace, imageY);
    if (const TStatus status = numbers.Status(); !status)
        return status;
    if (!root.Attribute("path").empty())
        imagePath = root.Attribute("path");
    for (const TXmlElement& group : root.Children())
    {
        const std::string kind = ToLowerAscii(group.Name());
        for (const TXmlElement& element : group.Children())
        {
            // Starts as success, so elements in a group of another name are skipped without an
            // error.
            TStatus status;
            if (kind == "texts")
                status = ReadLabel(element);
            else if (kind == "images")
                status = ReadImage(element);
            // The first failure ends the reading; labels and sprites stored before it stay in the
            // maps.
            if (!status)
                return status;
        }
    }
    return {};
}

std::shared_ptr<TLabel> TLayout::AddLabel(const std::string& id, const std::string& text, float x, float y,
                                          int alignment, const std::string& font, int r, int g, int b)
{
    auto label = TLabel::CreateSpecial(text, x, y, alignment, 0, 0);
    // Fonts are looked up by upper-case name, so the case used in the file does not matter. With
    // an unknown font the label keeps what CreateSpecial gave it.
    if (const std::shared_ptr<TFont> named = FindNamedFont(ToUpperAscii(font)))
    {
        label->ImageFont = named->ImageFont;
        label->Shadow = named->Shadow;
        label->Name = named->Name;
    }
    label->Color = std::make_shared<TColor>(TColor{r, g, b, 1.0f});
    label->id = id;
    label->textStore = text;
    // A second label with the same id replaces the first in the map.
    labels[id] = label;
    return label;
}

TStatus TLayout::ReadLabel(const TXmlElement& element)
{
    const std::string id = element.Attribute("id");
    TNumberReader numbers(element, "label \"" + id + "\"");
    const int x = numbers.Int("x", -MaxPlace, MaxPlace);
    const int y = numbers.Int("y", -MaxPlace, MaxPlace);
    const int r = numbers.Int("r", 0, 255);
    const int g = numbers.Int("g", 0, 255);
    const int b = numbers.Int("b", 0, 255);
    const int wrap = numbers.Int("wrap", 0, MaxPlace);
    if (const TStatus status = numbers.Status(); !status)
        return status;
    // The words never come from the layout file: they are looked up by id in GeneralText. The text
    // is empty when label is "false" or there is no text map.
    const std::string text = IsFalse(element.Attribute("label")) ? std::string()
                             : Game->GeneralText                ? Game->GeneralText->Find(id)
                                                                : std::string();
    auto label = AddLabel(id, text, static_cast<float>(x), static_cast<float>(y),
                          AlignmentOf(element.Attribute("alignment")), element.Attribute("font"), r, g, b);
    // Has to follow AddLabel, which sets the shadow of the named font. Only this label lets go of
    // it; the font keeps its own.
    if (IsFalse(element.Attribute("shadow")))
        label->Shadow.reset();
    label->WordWrap = wrap;
    label->displayInList = IsFalse(element.Attribute("displayInList")) ? 0 : 1;
    return {};
}

TStatus TLayout::ReadImage(const TXmlElement& element)
{
    const std::string id = element.Attribute("id");
    const std::string path = element.Attribute("path");
    TNumberReader numbers(element, "image \"" + id + "\"");
    const float x = numbers.Float("x", -MaxPlace, MaxPlace);
    const float y = numbers.Float("y", -MaxPlace, MaxPlace);
    // A missing scale means 1, the natural size. Negative scales down to -MaxScale are let
    // through.
    const float scaleX = numbers.Float("sx", -MaxScale, MaxScale, 1);
    const float scaleY = numbers.Float("sy", -MaxScale, MaxScale, 1);
    const int frames = numbers.Int("frames", 0, MaxPictureSide);
    const int width = numbers.Int("width", 0, MaxPictureSide);
    const int height = numbers.Int("height", 0, MaxPictureSide);
    if (const TStatus status = numbers.Status(); !status)
        return status;
    TGameImageRef picture;
    // Without a path the id doubles as the name of a picture in the image bank, and frames, width
    // and height are checked but not used.
    if (path.empty())
        picture = Game->ImageBank->Find(id);
    else
    {
        const std::string file = Game->DataPrefix + "data/graphics/" + path;
        // Exactly one frame loads the file as a single picture. Any other count, 0 included, goes
        // to CreateAuto with the frame size.
        picture = frames == 1 ? TGameImage::Create(file, -1, 1)
                              : TGameImage::CreateAuto(file, width, height, 0, frames, -1, 1);
    }
    auto sprite = TSprite::Create(picture, x, y, 0);
    sprite->StoreOriginalCoords();
    sprite->SetScaleXY(scaleX, scaleY);
    sprite->displayInList = IsFalse(element.Attribute("displayInList")) ? 0 : 1;
    // With two images of the same id the map holds only the later one, while the list keeps both
    // in file order. Code that must reach every picture has to walk the list.
    layoutImages[id] = sprite;
    layoutImagesList.push_back(sprite);
    return {};
}
