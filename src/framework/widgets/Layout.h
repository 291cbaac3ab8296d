#pragma once

#include "framework/core/Result.h"
#include "framework/resources/Label.h"
#include "framework/widgets/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TXmlElement;

// The labels and pictures of a screen placed by a layout file under "data/xml/layouts/": the play screen and
// the round results read their text places and decorations from one.
class TLayout
{
public:
    std::map<std::string, std::shared_ptr<TLabel>> labels;
    std::map<std::string, std::shared_ptr<TSprite>> layoutImages;
    std::vector<std::shared_ptr<TSprite>> layoutImagesList; // file order
    float imageX = 0;
    float imageY = 0;
    std::string imagePath;

    // A missing file or a foreign root is fatal.
    void LoadLayout(const std::string& name);
    // Reads a parsed layout; fails with "Not a layout file!" when the root is not "layout", or naming the first
    // place, size, colour or scale out of range.
    TStatus ReadLayout(const TXmlElement& root);
    // A label of the named font (none when the font is unknown) stored under id.
    std::shared_ptr<TLabel> AddLabel(const std::string& id, const std::string& text, float x, float y,
                                     int alignment, const std::string& font, int r, int g, int b);

    // 0 left, 1 centre, 2 right; empty and unknown words centre.
    static int AlignmentOf(const std::string& word);

private:
    TStatus ReadLabel(const TXmlElement& element);
    TStatus ReadImage(const TXmlElement& element);
};
