#pragma once

#include "framework/resources/GameImage.h"

#include <memory>
#include <string>

class TFont;
class TSlide;
class TSlideShow;

// The gallery's kitchen slide show ("gallery.xml"), played full screen between letter-box bars with a caption
// per slide (text key "SLIDE_" + the slide's name). The gallery keeps its first picture as a thumbnail.
class TGalleryShow
{
public:
    // Loads the show file; a bad file is fatal like every slides file.
    void Load(std::shared_ptr<TFont> captionFont);
    void Kill();

    void Play();
    bool Playing() const { return show != nullptr; }
    // Per tick while playing: 0 running, 1 the show has ended (it is then dropped). A click ends it early.
    int Manage(int clicked);
    void Draw() const;
    // The first slide's picture drawn at that scale, centred on (centreX, centreY).
    void DrawThumbnail(float centreX, float centreY, float scale) const;
    // Slides reached in the last play, counting the first; ends at the number of slides when it ran to the end.
    int SlidesSeen() const { return slidesSeen; }
    int CurrentSlide() const;

private:
    std::shared_ptr<TSlideShow> Open() const;
    void DrawCaption(const TSlide& slide) const;

    std::shared_ptr<TFont> font;
    TGameImageRef thumbnail;
    std::shared_ptr<TSlideShow> show;
    int slidesSeen = 0;
};
