/*
 * Takes one picture through its in, hold and out effects and draws it as the running effect asks.
 * Create picks the first effect present; Manage moves the picture, counts ticks against the
 * effect's Length and lets NextPhase choose what follows. Draw turns the same Counter into a
 * progress value that drives the cross-fade, the mask size and the black fade. During a cross-fade
 * the slide also moves and draws LastSlide.
 */
#include "framework/widgets/Slide.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"

std::shared_ptr<TSlide> TSlide::Create(const std::string& imagePath, int flags, int centred,
                                       std::shared_ptr<TTransitionEffect> in, std::shared_ptr<TTransitionEffect> hold,
                                       std::shared_ptr<TTransitionEffect> out, const std::string& name)
{
    auto slide = std::make_shared<TSlide>();
    slide->name = name;
    if (!imagePath.empty())
        slide->Image = TGameImage::Create(imagePath, flags, centred);
    slide->InEffect = std::move(in);
    slide->HoldEffect = std::move(hold);
    slide->OutEffect = std::move(out);
    slide->Centred = centred;
    if (centred)
        slide->CentreCoords();
    if (slide->InEffect)
    {
        slide->CurrentEffect = slide->InEffect;
        slide->phase = TPhase::In;
    }
    else if (slide->HoldEffect)
    {
        slide->CurrentEffect = slide->HoldEffect;
        slide->phase = TPhase::Hold;
    }
    else
    {
        slide->CurrentEffect = slide->OutEffect;
        slide->phase = TPhase::Out;
    }
    return slide;
}

void TSlide::CentreCoords()
{
    if (!Image)
        return;
    x = static_cast<float>(Game->ScreenWidth / 2);
    y = static_cast<float>(Game->ScreenHeight / 2);
}

// Each slide holds the one before it, so dropping LastSlide keeps a long show from holding on to
// all its earlier slides.
void TSlide::Kill()
{
    Image.reset();
    LastSlide.reset();
}

void TSlide::StoreOriginalCoords()
{
    ox = x;
    oy = y;
}

// The speeds are subtracted: with a ScrollSpeedX of 2 and a Delta of 1, x goes from 400 to 398.
void TSlide::MoveBy(const TTransitionEffect& effect)
{
    x -= effect.ScrollSpeedX * Delta();
    y -= effect.ScrollSpeedY * Delta();
    scale += effect.ZoomSpeed * Delta();
}

int TSlide::Manage()
{
    if (!CurrentEffect)
        return 1;
    // A result of 0 stops the movement only; the Counter below runs on, so the phase still ends on
    // time.
    const bool movement = !UserManage || UserManage(*this) != 0;
    if (movement)
    {
        MoveBy(*CurrentEffect);
        // The outgoing slide keeps moving by its own last effect, so it does not stop dead while
        // the new one fades in.
        if (CurrentEffect->EffectType == TTransitionEffect::CrossFade && LastSlide && LastSlide->CurrentEffect)
            LastSlide->MoveBy(*LastSlide->CurrentEffect);
    }
    Counter += Delta();
    const float length = static_cast<float>(CurrentEffect->Length);
    // With a Length of 100 and a Counter of 99.5, a Delta of 1 gives 100.5: the phase ends and the
    // next one starts at 0.5.
    if (Counter < length)
        return 0;
    // The overshoot carries into the next phase; a phase of no length is over as soon as it is managed.
    Counter -= length;
    return NextPhase() ? 0 : 1;
}

// Skips phases that have no effect, so a slide without a hold goes from in straight to out. The
// Counter is left to Manage.
bool TSlide::NextPhase()
{
    if (phase == TPhase::In && HoldEffect)
    {
        phase = TPhase::Hold;
        CurrentEffect = HoldEffect;
        return true;
    }
    if (phase != TPhase::Out && OutEffect)
    {
        phase = TPhase::Out;
        CurrentEffect = OutEffect;
        return true;
    }
    return false;
}

void TSlide::DrawPicture() const
{
    if (!Image)
        return;
    SetScale(scale, scale);
    Image->Draw(x, y, 0);
}

void TSlide::Draw()
{
    const float progress = CurrentEffect ? CurrentEffect->Progress(Counter) : 1.0f;
    const bool crossFade = CurrentEffect && CurrentEffect->EffectType == TTransitionEffect::CrossFade;
    SetBlend(TBlend::Solid);
    if (crossFade)
    {
        // The first slide of a show has nothing to fade from: it comes in over what is already drawn.
        if (LastSlide)
        {
            LastSlide->DrawPicture();
            if (LastSlide->UserDraw)
            {
                SetBlend(TBlend::Alpha);
                LastSlide->UserDraw(*LastSlide);
            }
        }
        // Undoes the scale the last slide was drawn with. At a progress of 0.25 the new picture
        // then covers the old one with a quarter of its strength.
        SetScale(1, 1);
        SetBlend(TBlend::Alpha);
        SetAlpha(progress);
    }
    DrawPicture();
    // Called before scale and alpha are reset, so what it draws fades along in a cross-fade unless
    // it sets its own alpha.
    if (UserDraw)
    {
        SetBlend(TBlend::Alpha);
        UserDraw(*this);
    }
    SetScale(1, 1);
    SetAlpha(1);
    DrawFades(progress);
}

void TSlide::DrawFades(float progress)
{
    if (!CurrentEffect)
        return;
    const TTransitionEffect& effect = *CurrentEffect;
    const bool fade = effect.EffectType == TTransitionEffect::FadeFromBlack ||
                      effect.EffectType == TTransitionEffect::FadeToBlack;
    // In a fade the mask grows or shrinks with progress: from 1 to 5 at 0.25 it is 1 + 0.25 x 4 =
    // 2. Other effects show it at its end size.
    if (effect.MaskImage)
    {
        if (fade)
            DrawMask(effect.MaskStartSize + progress * (effect.MaskEndSize - effect.MaskStartSize));
        else
            DrawMask(effect.MaskEndSize);
    }
    // A mask takes the place of the black fade unless MaskAndFade asks for both.
    if (!fade || (effect.MaskImage && !effect.MaskAndFade))
        return;
    int width = 0;
    int height = 0;
    Game->GetResolution(width, height);
    SetBlend(TBlend::Alpha);
    SetColor(0, 0, 0);
    // At a progress of 0.3 the black has alpha 0.7 when fading from black and 0.3 when fading to
    // it.
    SetAlpha(effect.EffectType == TTransitionEffect::FadeFromBlack ? 1.0f - progress : progress);
    DrawRectAt(-Game->WideScreenOffSetX, 0, static_cast<float>(width), static_cast<float>(height));
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void TSlide::DrawMask(float maskScale)
{
    if (!CurrentEffect || !CurrentEffect->MaskImage)
        return;
    SetBlend(TBlend::Alpha);
    SetScale(maskScale, maskScale);
    CurrentEffect->MaskImage->Draw(static_cast<float>(Game->ScreenWidth / 2),
                                   static_cast<float>(Game->ScreenHeight / 2), 0);
    SetScale(1, 1);
}
