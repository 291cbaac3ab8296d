#pragma once

#include "framework/widgets/Slide.h"

#include <memory>
#include <string>
#include <vector>

// A sequence of full-screen pictures with their transitions, read from a slides file: the intro and outro play
// one, drawing their captions through each slide's UserDraw and asking for letter-box bars when they want them.
class TSlideShow
{
public:
    int CurrentSlide = 0;    // index of the slide shown
    int LetterBoxHeight = 0; // height of the picture band between two black bars; 0 = no bars
    int Finished = 0;

    static std::shared_ptr<TSlideShow> Create();
    // Reads DataPrefix + "data/xml/slides/" + fileName and loads its pictures; every error is fatal.
    static std::shared_ptr<TSlideShow> Load(const std::string& fileName);
    std::shared_ptr<TSlide> AddSlide(const std::string& imagePath, int flags, int centred,
                                     std::shared_ptr<TTransitionEffect> in, std::shared_ptr<TTransitionEffect> hold,
                                     std::shared_ptr<TTransitionEffect> out, const std::string& name);
    void Kill();
    // The slide shown (the last one once finished); null for a show without slides.
    std::shared_ptr<TSlide> GetCurrentSlide() const;
    void PreCache();
    // Per tick: 0 nothing new, 2 moved to the next slide, 1 the show has just ended; 0 once finished. A show
    // without slides is finished from the start.
    int Manage();
    // 1 when drawn, 0 once finished. The blend mode is left as it was found.
    int Draw();

    const std::vector<std::shared_ptr<TSlide>>& Slides() const { return slides; }

private:
    void DrawLetterBox();
    std::vector<std::shared_ptr<TSlide>> slides;
};
