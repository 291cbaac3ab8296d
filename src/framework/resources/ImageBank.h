#pragma once

#include "framework/core/Image.h"
#include "framework/core/Result.h"
#include "framework/resources/GameImage.h"

#include <map>
#include <string>
#include <vector>

class TXmlDocument;

// One rectangle of a texture atlas file.
struct TAtlasRect
{
    std::string name; // upper case
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What an atlas file says: the texture and its named rectangles in file order.
struct TSparrowAtlas
{
    std::string imagePath;
    std::vector<TAtlasRect> rects;
};

// Reads a parsed atlas file; fails with "Not a Sparrow file!" when the root is wrong.
TResult<TSparrowAtlas> ReadSparrowAtlas(const TXmlDocument& document);
// Fails with a message naming the first rectangle that is empty or reaches outside a texture of that size.
TStatus CheckAtlasRects(const TSparrowAtlas& atlas, int textureWidth, int textureHeight);

// The process-wide image store: every named picture of the game, filled from the image list at start-up and
// kept for the whole run. Keys are upper-cased names, so lookups ignore letter case.
class TImageBank
{
public:
    std::string Path; // the image folder, ending in "/"
    std::string Ext = ".png";

    int CalcRAM() const;
    int CalcVRAM() const;
    void SetPath(const std::string& path);
    // Path + the file name, with Ext when the name has no extension of its own; stored under the file's name or,
    // when given, the upper-cased nameOverride. A later entry with the same key replaces the earlier one.
    void Load(const std::string& fileName, const std::string& nameOverride, int flags, int midHandle);
    void LoadNoMid(const std::string& fileName, const std::string& nameOverride, int flags);
    // A strip of frames; Ext is always appended to the file name.
    void LoadAnim(const std::string& fileName, int frameWidth, int frameHeight, int first, int count, int flags,
                  int midHandle, const std::string& nameOverride);
    // Every rectangle of an atlas file becomes an entry sharing the atlas texture.
    void LoadSparrowAtlas(const std::string& fileName, int midHandle);
    // The entry, or null; a missing name is fatal while the game reports missing resources.
    TGameImageRef Find(const std::string& name) const;
    // The entry's picture, or null; never an error.
    TImageRef FindTImage(const std::string& name) const;
    void Precache();

    void Insert(TGameImageRef entry);
    bool Contains(const std::string& name) const;
    std::size_t Count() const { return entries.size(); }
    const std::map<std::string, TGameImageRef>& Entries() const { return entries; }

private:
    std::map<std::string, TGameImageRef> entries;
};
