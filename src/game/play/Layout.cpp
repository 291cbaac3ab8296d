/*
 * Builds the labels and sprites of a screen from a layout XML file. LoadLayout empties the
 * collections, loads the document and hands its root to ReadLayout, which sends the children of
 * each group to ReadLabel or ReadImage. Labels are found by id, while sprites are kept both by id
 * and in file order. A file that cannot be loaded or has the wrong root is fatal.
 */
#include "game/play/Layout.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"

namespace
{
float FloatOr(const std::string& text, float fallback)
{
    // Only empty text takes the fallback, so a written "0" stays 0 and a scale left out becomes 1.
    return text.empty() ? fallback : static_cast<float>(ReadFloat(text));
}

bool IsFalse(const std::string& text)
{
    // Just the word itself counts, in upper or lower case; empty text or "0" is not false, so
    // switches tested this way are on by default.
    return ToUpperAscii(text) == "FALSE";
}
} // namespace

int TLayout::AlignmentOf(const std::string& word)
{
    const std::string upper = ToUpperAscii(word);
    if (upper == "LEFT")
        return 0;
    if (upper == "RIGHT")
        return 2;
    // Other words, and empty text, give 1.
    return 1;
}

void TLayout::LoadLayout(const std::string& name)
{
    const std::string path = Game->DataPrefix + "data/xml/layouts/" + name;
    labels.clear();
    layoutImages.clear();
    layoutImagesList.clear();
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load file: " + path);
    // The document is used without a further test, so this relies on RaiseFatal not returning.
    const TStatus status = ReadLayout(document->Root());
    if (!status)
        RaiseFatal(status.Error());
}

TStatus TLayout::ReadLayout(const TXmlElement& root)
{
    if (!root.Valid() || ToLowerAscii(root.Name()) != "layout")
        return TStatus::Failure("Not a layout file!");
    // An empty attribute leaves the member as it was; LoadLayout does not reset these three, so
    // values of an earlier layout carry over.
    if (!root.Attribute("x").empty())
        imageX = static_cast<float>(ReadFloat(root.Attribute("x")));
    if (!root.Attribute("y").empty())
        imageY = static_cast<float>(ReadFloat(root.Attribute("y")));
    if (!root.Attribute("path").empty())
        imagePath = root.Attribute("path");
    for (const TXmlElement& group : root.Children())
    {
        const std::string kind = ToLowerAscii(group.Name());
        for (const TXmlElement& element : group.Children())
        {
            // Several groups of the same kind add up, and elements of other groups are skipped.
            if (kind == "texts")
                ReadLabel(element);
            else if (kind == "images")
                ReadImage(element);
        }
    }
    return {};
}

std::shared_ptr<TLabel> TLayout::AddLabel(const std::string& id, const std::string& text, float x, float y,
                                          int alignment, const std::string& font, int r, int g, int b)
{
    auto label = TLabel::CreateSpecial(text, x, y, alignment, 0, 0);
    // If the font is not found, the label keeps what CreateSpecial gave it.
    if (const std::shared_ptr<TFont> named = FindNamedFont(ToUpperAscii(font)))
    {
        label->ImageFont = named->ImageFont;
        label->Shadow = named->Shadow;
        label->Name = named->Name;
    }
    label->Color = std::make_shared<TColor>(TColor{r, g, b, 1.0f});
    label->id = id;
    label->textStore = text;
    // A repeated id replaces the earlier label.
    labels[id] = label;
    return label;
}

void TLayout::ReadLabel(const TXmlElement& element)
{
    const std::string id = element.Attribute("id");
    // The words come from the general text map under the label's id, not from the layout. A label
    // attribute of "false", or no text map, gives an empty label.
    const std::string text = IsFalse(element.Attribute("label")) ? std::string()
                             : Game->GeneralText                ? Game->GeneralText->Find(id)
                                                                : std::string();
    auto label = AddLabel(id, text, static_cast<float>(ReadInt(element.Attribute("x"))),
                          static_cast<float>(ReadInt(element.Attribute("y"))),
                          AlignmentOf(element.Attribute("alignment")), element.Attribute("font"),
                          ReadInt(element.Attribute("r")), ReadInt(element.Attribute("g")),
                          ReadInt(element.Attribute("b")));
    // Has to follow AddLabel, which copies the font's shadow into the label.
    if (IsFalse(element.Attribute("shadow")))
        label->Shadow.reset();
    label->WordWrap = ReadInt(element.Attribute("wrap"));
    label->displayInList = IsFalse(element.Attribute("displayInList")) ? 0 : 1;
}

void TLayout::ReadImage(const TXmlElement& element)
{
    const std::string id = element.Attribute("id");
    const std::string path = element.Attribute("path");
    const float x = static_cast<float>(ReadFloat(element.Attribute("x")));
    const float y = static_cast<float>(ReadFloat(element.Attribute("y")));
    TGameImageRef picture;
    // Without a path the picture is looked up in the image bank under the sprite's id.
    if (path.empty())
        picture = Game->ImageBank->Find(id);
    else
    {
        const int frames = ReadInt(element.Attribute("frames"));
        const std::string file = Game->DataPrefix + "data/graphics/" + path;
        // Any frame count other than 1 goes to CreateAuto, which also needs the frame width and
        // height.
        picture = frames == 1 ? TGameImage::Create(file, -1, 1)
                              : TGameImage::CreateAuto(file, ReadInt(element.Attribute("width")),
                                                       ReadInt(element.Attribute("height")), 0, frames, -1, 1);
    }
    auto sprite = TSprite::Create(picture, x, y, 0);
    sprite->StoreOriginalCoords();
    sprite->SetScaleXY(FloatOr(element.Attribute("sx"), 1), FloatOr(element.Attribute("sy"), 1));
    sprite->displayInList = IsFalse(element.Attribute("displayInList")) ? 0 : 1;
    // With a repeated id the map holds the later sprite, while the list holds both.
    layoutImages[id] = sprite;
    layoutImagesList.push_back(sprite);
}
