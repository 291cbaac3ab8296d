/*
 * Builds a picture show from a slides file and steps through it. Load turns the parsed specs into
 * slides with their transition effects and stops the program on an error. From then on Manage
 * moves CurrentSlide forward as slides end, and Draw paints the slide that index points at. The
 * two share CurrentSlide and Finished, so setting either field from outside changes what is shown
 * next.
 */
#include "framework/widgets/SlideShow.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/widgets/SlidesFile.h"

std::shared_ptr<TSlideShow> TSlideShow::Create()
{
    return std::make_shared<TSlideShow>();
}

std::shared_ptr<TSlideShow> TSlideShow::Load(const std::string& fileName)
{
    const std::string path = Game->DataPrefix + "data/xml/slides/" + fileName;
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load slides file: " + path);
    TResult<std::vector<TSlideSpec>> specs = ReadSlidesFile(*document, path);
    if (!specs)
        RaiseFatal(specs.Error());
    auto show = Create();
    for (const TSlideSpec& slide : *specs)
    {
        // The slots are in, hold and out, in that order. A slide with one effect fills slot 0, and
        // AddSlide receives null for the other two.
        std::shared_ptr<TTransitionEffect> effects[3];
        for (std::size_t index = 0; index < slide.effects.size() && index < 3; ++index)
        {
            const TSlideEffectSpec& effectSpec = slide.effects[index];
            effects[index] = TTransitionEffect::Create(effectSpec.effectType, effectSpec.lengthMs);
            effects[index]->ZoomSpeed = effectSpec.zoomSpeed;
            effects[index]->ScrollSpeedX = effectSpec.scrollSpeedX;
            effects[index]->ScrollSpeedY = effectSpec.scrollSpeedY;
        }
        show->AddSlide(Game->ImagePath + slide.image, slide.flags, slide.centred, effects[0], effects[1], effects[2],
                       slide.name);
    }
    return show;
}

std::shared_ptr<TSlide> TSlideShow::AddSlide(const std::string& imagePath, int flags, int centred,
                                             std::shared_ptr<TTransitionEffect> in,
                                             std::shared_ptr<TTransitionEffect> hold,
                                             std::shared_ptr<TTransitionEffect> out, const std::string& name)
{
    auto slide = TSlide::Create(imagePath, flags, centred, std::move(in), std::move(hold), std::move(out), name);
    slides.push_back(slide);
    return slide;
}

void TSlideShow::Kill()
{
    for (const std::shared_ptr<TSlide>& slide : slides)
        slide->Kill();
    slides.clear();
}

std::shared_ptr<TSlide> TSlideShow::GetCurrentSlide() const
{
    if (CurrentSlide < 0 || CurrentSlide >= static_cast<int>(slides.size()))
        return nullptr;
    return slides[static_cast<std::size_t>(CurrentSlide)];
}

void TSlideShow::PreCache()
{
    for (const std::shared_ptr<TSlide>& slide : slides)
        if (slide->Image)
            slide->Image->Precache();
}

int TSlideShow::Manage()
{
    if (Finished)
        return 0;
    const std::shared_ptr<TSlide> slide = GetCurrentSlide();
    if (!slide)
    {
        Finished = 1;
        return 0;
    }
    if (!slide->Manage())
        return 0;
    // With three slides the index goes from 2 to 3 here, which ends the show. It is then set back
    // to 2, so GetCurrentSlide keeps returning the last slide instead of null.
    ++CurrentSlide;
    if (CurrentSlide >= static_cast<int>(slides.size()))
    {
        Finished = 1;
        CurrentSlide = static_cast<int>(slides.size()) - 1;
        return 1;
    }
    // The local pointer was fetched before CurrentSlide moved, so it still refers to the slide
    // that has just ended.
    slides[static_cast<std::size_t>(CurrentSlide)]->LastSlide = slide;
    return 2;
}

int TSlideShow::Draw()
{
    const std::shared_ptr<TSlide> slide = GetCurrentSlide();
    if (Finished || !slide)
        return 0;
    // Read before the slide draws, because the slide may change the mode. The bars go on after the
    // picture and in solid mode so that they cover it.
    const TBlend blend = Game->Renderer()->GetBlend();
    slide->Draw();
    SetBlend(TBlend::Solid);
    DrawLetterBox();
    SetBlend(blend);
    return 1;
}

void TSlideShow::DrawLetterBox()
{
    // With a ScreenHeight of 480 and a LetterBoxHeight of 360 each bar is 60 high, covering 0 to
    // 60 and 420 to 480. A band as high as the screen gives 0 and no bars.
    const int bar = (Game->ScreenHeight - LetterBoxHeight) / 2;
    if (LetterBoxHeight <= 0 || bar <= 0)
        return;
    int width = 0;
    int height = 0;
    Game->GetResolution(width, height);
    SetColor(0, 0, 0);
    DrawRectAt(-Game->WideScreenOffSetX, 0, static_cast<float>(width), static_cast<float>(bar));
    DrawRectAt(-Game->WideScreenOffSetX, static_cast<float>(Game->ScreenHeight - bar), static_cast<float>(width),
               static_cast<float>(bar));
    SetColor(255, 255, 255);
}
