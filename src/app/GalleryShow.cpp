/*
 * Opens the slides file, lays it out in a letter-boxed band and draws a caption over each slide.
 * Load must come first: it keeps the font and borrows a short-lived copy of the show for its first
 * picture. Play opens a fresh copy, Manage moves it on each tick and drops it at the end, and Draw
 * shows it until then. The slides call back into this object for their captions, so it must stay
 * at the same address while a show exists.
 */
#include "app/GalleryShow.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/SlideShow.h"

#include <algorithm>

namespace
{
constexpr const char* ShowFile = "gallery.xml";
// Height of the picture band between the black bars, and the caption's distance above the lower bar.
constexpr int PictureBand = 640;
constexpr float CaptionLift = 40;
constexpr float CaptionPadding = 24;
} // namespace

std::shared_ptr<TSlideShow> TGalleryShow::Open() const
{
    auto opened = TSlideShow::Load(ShowFile);
    opened->LetterBoxHeight = PictureBand;
    for (const auto& slide : opened->Slides())
        slide->UserDraw = [this](TSlide& shown) { DrawCaption(shown); };
    return opened;
}

void TGalleryShow::Load(std::shared_ptr<TFont> captionFont)
{
    font = std::move(captionFont);
    const auto first = Open();
    if (!first->Slides().empty())
        thumbnail = first->Slides().front()->Image;
    first->Kill();
}

void TGalleryShow::Kill()
{
    if (show)
        show->Kill();
    show.reset();
    thumbnail.reset();
}

void TGalleryShow::Play()
{
    show = Open();
    show->PreCache();
    // The opening slide counts at once; Manage adds one for each later slide.
    slidesSeen = 1;
}

int TGalleryShow::Manage(int clicked)
{
    if (!show)
        return 0;
    // A click bypasses the show's own Manage, so the count stays where it was. A result of 2 adds
    // a slide and playing goes on; only 1 ends it.
    const int result = clicked ? 1 : show->Manage();
    if (result == 2)
        ++slidesSeen;
    if (result != 1)
        return 0;
    show->Kill();
    show.reset();
    return 1;
}

int TGalleryShow::CurrentSlide() const
{
    return show ? show->CurrentSlide : -1;
}

void TGalleryShow::Draw() const
{
    if (!show)
        return;
    Game->Renderer()->Clear();
    show->Draw();
    SetBlend(TBlend::Alpha);
}

void TGalleryShow::DrawThumbnail(float centreX, float centreY, float scale) const
{
    if (!thumbnail)
        return;
    // Scale and blend are shared drawing state, so both are put back after the picture.
    SetBlend(TBlend::Solid);
    SetScale(scale, scale);
    thumbnail->Draw(centreX, centreY, 0);
    SetScale(1, 1);
    SetBlend(TBlend::Alpha);
}

void TGalleryShow::DrawCaption(const TSlide& slide) const
{
    if (!font || !show)
        return;
    // During a cross-fade the outgoing caption fades out in the first half and the incoming one in in the
    // second, so the two never overlap.
    float alpha = 1.0f;
    const auto current = show->GetCurrentSlide();
    if (current && current->CurrentEffect && current->CurrentEffect->EffectType == TTransitionEffect::CrossFade)
    {
        const float progress = current->CurrentEffect->Progress(current->Counter);
        // The incoming slide is the current one. At progress 0.25 the outgoing caption has alpha
        // 0.5 and the incoming one clamps to 0; at 0.5 both are 0; at 0.75 the incoming one has
        // 0.5.
        alpha = std::clamp(current.get() == &slide ? 2.0f * progress - 1.0f : 1.0f - 2.0f * progress, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f)
        return;
    const std::string text = Game->GeneralText->Find("SLIDE_" + ToUpperAscii(slide.name));
    const float width = font->TextWidth(text);
    const float x = (static_cast<float>(Game->NormalWidth) - width) / 2.0f;
    // Height of one black bar: a screen height of 768 gives (768 - 640) / 2 = 64, which puts the
    // caption's bottom edge at 768 - 64 - 40 = 664.
    const float bar = static_cast<float>(Game->ScreenHeight - PictureBand) / 2.0f;
    const float y = static_cast<float>(Game->ScreenHeight) - bar - CaptionLift - font->TextHeight();
    SetColor(43, 26, 14);
    SetAlpha(alpha * 0.45f);
    DrawRectAt(x - CaptionPadding, y - CaptionPadding / 2.0f, width + 2.0f * CaptionPadding,
               font->TextHeight() + CaptionPadding);
    SetAlpha(alpha * 0.6f);
    font->Draw(text, x + 3, y + 3);
    SetColor(255, 249, 238);
    SetAlpha(alpha);
    font->Draw(text, x, y);
    SetColor(255, 255, 255);
}
