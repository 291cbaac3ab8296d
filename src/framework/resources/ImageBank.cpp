/*
 * Loads pictures from single files, frame strips and atlas files, and keeps them as shared entries
 * in one map. The loaders build an entry, settle its name and then hand it to Insert, which uses
 * that name as the key. Lookups upper-case the name they are given, so an entry must already carry
 * an upper-case name when it is inserted or it cannot be found. An atlas goes through
 * ReadSparrowAtlas and CheckAtlasRects before its rectangles become entries.
 */
#include "framework/resources/ImageBank.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageLoading.h"

namespace
{
// The extension of the last path component, with its dot; "" when it has none.
std::string ExtensionOf(const std::string& fileName)
{
    // A dot in a folder name does not count: "v1.2/ball" has its dot before the slash and gives
    // "", while "gfx/ball.jpg" gives ".jpg".
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return fileName.substr(dot);
}

int ReadTrimmedInt(const TXmlElement& element, const char* attribute)
{
    return ReadInt(Trim(element.Attribute(attribute)));
}
} // namespace

TResult<TSparrowAtlas> ReadSparrowAtlas(const TXmlDocument& document)
{
    const TXmlElement root = document.Root();
    if (ToLowerAscii(root.Name()) != "textureatlas")
        return TResult<TSparrowAtlas>::Failure("Not a Sparrow file!");
    TSparrowAtlas atlas;
    atlas.imagePath = root.Attribute("imagePath");
    for (const TXmlElement& child : root.Children())
    {
        // Elements of other kinds are skipped without an error. The match is exact in letter case,
        // unlike that of the root.
        if (child.Name() != "SubTexture")
            continue;
        TAtlasRect rect;
        // The name later becomes the store key unchanged, so it is trimmed and upper-cased here.
        rect.name = ToUpperAscii(Trim(child.Attribute("name")));
        rect.x = ReadTrimmedInt(child, "x");
        rect.y = ReadTrimmedInt(child, "y");
        rect.width = ReadTrimmedInt(child, "width");
        rect.height = ReadTrimmedInt(child, "height");
        atlas.rects.push_back(rect);
    }
    return atlas;
}

TStatus CheckAtlasRects(const TSparrowAtlas& atlas, int textureWidth, int textureHeight)
{
    for (const TAtlasRect& rect : atlas.rects)
    {
        // The sizes are tested first, so the subtractions work on positive sizes and cannot
        // overflow as x + width could. In a texture 64 wide, a rectangle 16 wide may start at 48
        // at most: 49 exceeds 64 - 16.
        const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                            rect.x <= textureWidth - rect.width && rect.y <= textureHeight - rect.height;
        if (!inside)
            return TStatus::Failure("SubTexture '" + rect.name + "' (" + std::to_string(rect.x) + ", " +
                                    std::to_string(rect.y) + ", " + std::to_string(rect.width) + "x" +
                                    std::to_string(rect.height) + ") is not inside its " +
                                    std::to_string(textureWidth) + "x" + std::to_string(textureHeight) + " image");
    }
    return {};
}

int TImageBank::CalcRAM() const
{
    int total = 0;
    for (const auto& [key, entry] : entries)
        total += entry->CalcRAM();
    return total;
}

int TImageBank::CalcVRAM() const
{
    int total = 0;
    for (const auto& [key, entry] : entries)
        total += entry->CalcVRAM();
    return total;
}

void TImageBank::SetPath(const std::string& path)
{
    // The loaders join Path to the file name by plain concatenation: "gfx/" and "ball" give
    // "gfx/ball.png", but "gfx" would give "gfxball.png".
    Path = path;
}

void TImageBank::Load(const std::string& fileName, const std::string& nameOverride, int flags, int midHandle)
{
    const std::string extension = ExtensionOf(fileName);
    const std::string stem = fileName.substr(0, fileName.size() - extension.size());
    // With the default Ext, "ball" is loaded as "ball.png" and "ball.jpg" stays as it is.
    auto entry = TGameImage::Create(Path + stem + (extension.empty() ? Ext : extension), flags, midHandle);
    // The override has to be set before Insert, which takes the key from the name at that moment.
    if (!nameOverride.empty())
        entry->name = ToUpperAscii(nameOverride);
    Insert(entry);
}

void TImageBank::LoadNoMid(const std::string& fileName, const std::string& nameOverride, int flags)
{
    Load(fileName, nameOverride, flags, 0);
}

void TImageBank::LoadAnim(const std::string& fileName, int frameWidth, int frameHeight, int first, int count,
                          int flags, int midHandle, const std::string& nameOverride)
{
    auto entry = std::make_shared<TGameImage>();
    entry->LoadAnim(Path + fileName + Ext, frameWidth, frameHeight, first, count, flags, midHandle);
    if (!nameOverride.empty())
        entry->name = ToUpperAscii(nameOverride);
    Insert(entry);
}

// The root, the texture and all rectangles are checked before the first Insert, so a bad atlas
// adds no entries. The code after each RaiseFatal uses the value just tested and relies on that
// call not returning.
void TImageBank::LoadSparrowAtlas(const std::string& fileName, int midHandle)
{
    const std::string path = Path + fileName;
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load Sparrow Atlas: " + path);
    // The root is checked before the texture is loaded, so a file of the wrong kind says so rather than
    // complaining about a missing texture.
    TResult<TSparrowAtlas> atlas = ReadSparrowAtlas(document.Value());
    if (!atlas)
        RaiseFatal(atlas.Error());
    const std::string texturePath = Path + atlas->imagePath;
    TResult<TImageRef> texture = LoadImage(texturePath, ImageFlags::Default);
    if (!texture)
        RaiseFatal("Failed to load image " + texturePath);
    const TImageRef& image = texture.Value();
    if (TStatus inside = CheckAtlasRects(atlas.Value(), image->TextureWidth(), image->TextureHeight()); !inside)
        RaiseFatal("Sparrow atlas " + path + ": " + inside.Error());
    for (const TAtlasRect& rect : atlas->rects)
    {
        auto entry = std::make_shared<TGameImage>();
        entry->name = rect.name;
        entry->image = image;
        entry->x = rect.x;
        entry->y = rect.y;
        entry->w = rect.width;
        entry->h = rect.height;
        entry->MidHandle(midHandle);
        // The halves are whole-number divisions made before the cast: a width of 33 gives 16, not
        // 16.5.
        entry->w2 = static_cast<float>(rect.width / 2);
        entry->h2 = static_cast<float>(rect.height / 2);
        entry->atlas = 1;
        Insert(entry);
    }
}

TGameImageRef TImageBank::Find(const std::string& name) const
{
    const std::string key = ToUpperAscii(name);
    const auto found = entries.find(key);
    if (found != entries.end())
        return found->second;
    if (Game && Game->ReportMissingResources)
        RaiseFatal("Image '" + key + "' was Not found in the ImageBank");
    return nullptr;
}

// Searches the map directly because Find may raise a fatal error. Null can also mean that the
// entry exists but holds no picture.
TImageRef TImageBank::FindTImage(const std::string& name) const
{
    const auto found = entries.find(ToUpperAscii(name));
    return found != entries.end() ? found->second->image : nullptr;
}

void TImageBank::Precache()
{
    for (auto& [key, entry] : entries)
        entry->Precache();
}

void TImageBank::Insert(TGameImageRef entry)
{
    // The entry must not be null. Renaming it later does not move it to another key.
    const std::string key = entry->name;
    entries[key] = std::move(entry);
}

bool TImageBank::Contains(const std::string& name) const
{
    return entries.count(ToUpperAscii(name)) > 0;
}
