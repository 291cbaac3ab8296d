/*
 * Runs one particle from creation to death. Each tick Move works in a fixed order: delay, phases,
 * sine, glide, movement, arrival test, bounds, fade, spin, scale, life, and last the particle's
 * own generator. It stops at once when a step or callback has killed the particle. The fade steps
 * only advance counters, and Draw turns the counter into an alpha. Each of these deaths goes
 * through Kill, which takes the particle out of its list, so callers must hold a shared_ptr while
 * they call Move.
 */
#include "framework/widgets/Particle.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/resources/TextRenderer.h"
#include "framework/widgets/ParticleGenerator.h"
#include "framework/widgets/ParticleList.h"

#include <algorithm>
#include <cmath>

void TParticlePhase::SetFade(float inMs, float sustainMs, float outMs)
{
    // Kept in milliseconds here; the change to ticks happens in TParticle::SetFade when ApplyPhase
    // starts the phase.
    FadeInMS = inMs;
    FadeSustainMS = sustainMs;
    FadeMS = outMs;
}

std::shared_ptr<TParticle> TParticle::CreateSpecial(TGameImageRef image, float x, float y, float dx, float dy,
                                                    float ygravity, float fadeMs, int lightBlend, int rotate,
                                                    float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                                    int sine, const std::string& text)
{
    auto particle = std::make_shared<TParticle>();
    particle->SetImage(std::move(image));
    particle->SetPosition(x, y);
    particle->dx = dx;
    particle->dy = dy;
    particle->ygravity = ygravity;
    // Zero or less leaves LifeCounter at 0, which Move takes as no limit.
    if (lifeMs > 0)
        particle->LifeCounter = Game->CalcAnimLength(lifeMs);
    const float fade = Game->CalcAnimLength(TruncToInt(fadeMs));
    // Length and counter start equal, so the fade-out begins at full alpha and runs from the first
    // tick. A length of 0 leaves no fade running, and such a particle does not die by fading.
    particle->FadeLength = fade;
    particle->FadeCounter = fade;
    if (fade > 0)
        particle->UseAlpha = 1;
    particle->DoLightBlend = lightBlend;
    particle->DoRotate = rotate;
    particle->RotationSpeed = rotationSpeed;
    particle->ScaleX = scale;
    particle->ScaleY = scale;
    if (scaleSpeed != 0)
    {
        particle->ScaleXSpeed = scaleSpeed;
        particle->ScaleYSpeed = scaleSpeed;
        particle->DoScale = 1;
    }
    // Only the counter is made here. The wobble shows once UserMove is set to something that reads
    // it, such as SineMovement.
    if (sine)
        particle->sine = std::make_shared<TSineCounter>();
    particle->text = text;
    particle->active = 1;
    return particle;
}

void TParticle::SetTextColour(int red, int green, int blue)
{
    textRed = red;
    textGreen = green;
    textBlue = blue;
}

void TParticle::SetDelay(int ms)
{
    // Move counts this down and starts the phases when it runs out, so a delayed particle needs no
    // StartPhases call of its own.
    DelayCounter = Game->CalcAnimLength(ms);
}

void TParticle::SetFade(int inMs, int sustainMs, int outMs)
{
    // FadeIn is a flag, not an amount: ManageFade counts FadeCounter up while it is set and clears
    // it when the fade-in is complete.
    FadeIn = inMs < 1 ? 0.0f : 1.0f;
    if (FadeIn != 0)
    {
        UseAlpha = 1;
        // Draw derives alpha only from a counter above 0, so without this the particle would show
        // at its old alpha until the first tick.
        Alpha = 0;
    }
    FadeInLength = Game->CalcAnimLength(inMs);
    FadeSustainCounter = Game->CalcAnimLength(sustainMs);
    FadeLength = Game->CalcAnimLength(outMs);
    if (FadeIn == 0)
    {
        // A full counter gives full alpha in Draw. It stays full through the sustain time, because
        // ManageFade leaves it alone until the sustain has run out.
        FadeCounter = FadeLength;
        UseAlpha = 1;
    }
    else
        FadeCounter = 0;
}

// ---- phases ----

TParticlePhase& TParticle::AddPhase(int ms)
{
    // The list holds pointers, so the returned reference stays good when later calls make the list
    // grow. It ends when the phase is dropped, for example by KillPhases.
    auto phase = std::make_shared<TParticlePhase>();
    phase->Length = Game->CalcAnimLength(ms);
    PhaseList.push_back(phase);
    return *phase;
}

void TParticle::StartPhases()
{
    if (PhaseList.empty())
        return;
    // Calling this again restarts the sequence from the first phase. Without a delay the caller
    // has to call it, as phases in the list do nothing until one is current.
    phaseIndex = 0;
    ApplyPhase(PhaseList.front());
}

// Copies the phase's values into the particle. Most are overwritten even when the phase left them
// at their defaults, so a phase that sets no dx stops the horizontal drift of the one before.
// Position, scale, alpha and angle change only when the phase asks for it.
void TParticle::ApplyPhase(const std::shared_ptr<TParticlePhase>& phase)
{
    CurrentPhase = phase;
    PhaseCounter = 0;
    if (!phase)
        return;
    Hidden = phase->Hidden;
    dx = phase->dx;
    dy = phase->dy;
    if (phase->SetCoords == 1)
        SetPosition(phase->SetX, phase->SetY);
    xgravity = phase->xgravity;
    ygravity = phase->ygravity;
    // Must come before the phase's own Alpha is applied, because a fade-in sets Alpha to 0. While
    // a fade counter is above 0, Draw replaces that Alpha anyway.
    SetFade(TruncToInt(phase->FadeInMS), TruncToInt(phase->FadeSustainMS), TruncToInt(phase->FadeMS));
    DoRotate = phase->DoRotate;
    RotationSpeed = phase->RotationSpeed;
    DoScale = phase->DoScale;
    ScaleXSpeed = phase->ScaleSpeed;
    ScaleYSpeed = phase->ScaleSpeed;
    if (phase->Scale != 0)
        SetScaleXY(phase->Scale, phase->Scale);
    if (phase->Alpha != -1)
        Alpha = static_cast<float>(phase->Alpha);
    if (phase->SetAngle)
        Rotation = phase->Angle;
}

int TParticle::ManagePhases()
{
    if (!CurrentPhase)
        return 1;
    // Time past the end is not carried over, since ApplyPhase restarts the counter at 0. With
    // Delta 1, a phase of 2.5 ticks ends on its third tick.
    PhaseCounter += Delta();
    if (PhaseCounter < CurrentPhase->Length)
        return 1;
    // This copy keeps the phase, and the callback stored in it, alive even if the callback clears
    // the list. It also shows afterwards whether the current phase was changed.
    const std::shared_ptr<TParticlePhase> ended = CurrentPhase;
    if (ended->UserFunction)
        ended->UserFunction(*this);
    if (killed)
        return 0;
    // The callback may have replaced or dropped the phases.
    if (CurrentPhase != ended)
        return 1;
    if (phaseIndex + 1 < PhaseList.size())
    {
        ++phaseIndex;
        ApplyPhase(PhaseList[phaseIndex]);
        return 1;
    }
    // Running out of phases is a death, so a particle that should outlive its script has to call
    // KillPhases, for instance from the last phase's UserFunction.
    Kill();
    return 0;
}

void TParticle::KillPhases()
{
    // Position, speed, fade and the other values set by the last phase stay as they are; only the
    // script ends.
    PhaseList.clear();
    CurrentPhase.reset();
    phaseIndex = 0;
}

void TParticle::SineMovement(TParticle& particle)
{
    // The centre is moved and x is worked out afresh from it, so the wobble never adds up. The
    // caller must set cx and cy first. With cx 100, sineAmount 20 and ratio 0.5, x becomes 110, or
    // 90 when sineDirection is set. Gravity plays no part.
    particle.cx += particle.dx * Delta();
    particle.cy += particle.dy * Delta();
    const float wobble = static_cast<float>(particle.sineAmount) * (particle.sine ? particle.sine->ratio : 0.0f);
    particle.x = particle.sineDirection ? particle.cx - wobble : particle.cx + wobble;
    particle.y = particle.cy;
}

// ---- per tick ----

int TParticle::Move()
{
    if (killed)
        return 0;
    if (DelayCounter > 0)
    {
        DelayCounter -= Delta();
        if (DelayCounter > 0)
        {
            Hidden = 1;
            return 1;
        }
        DelayCounter = 0;
        // Shown again before the phases start, so that a first phase with Hidden set still has its
        // way. The rest of this tick then runs as normal.
        Hidden = 0;
        StartPhases();
        if (DelayFinished)
            DelayFinished(*this);
        if (killed)
            return 0;
    }
    if (!PhaseList.empty() && !ManagePhases())
        return 0;
    // Advanced before the movement so that SineMovement reads this tick's ratio.
    if (sine)
        sine->Manage();
    if (moveSpeed > 0)
        ManageGlide();
    if (killed)
        return 0;
    // Exactly one kind of movement runs. UserMove wins over the original-coordinate movement,
    // which EnableUpdateOriginalCoords in the list switches on. All of them run after the glide
    // and can shift what it set.
    if (UserMove)
        UserMove(*this);
    else if (UpdateOriginalCoords)
        MoveOriginalCoords();
    else
        TSprite::Move();
    if (killed)
        return 0;
    ReachTest();
    if (killed)
        return 0;
    if (!NoOutOfBounds && OutOfBounds())
    {
        Kill();
        return 0;
    }
    if (ManageFade())
        return 0;
    ManageSpin();
    if (DoScale == 1)
    {
        ScaleX += ScaleXSpeed * Delta();
        ScaleY += ScaleYSpeed * Delta();
        // A shrinking particle dies when either axis reaches 0, before it could be drawn mirrored
        // or with no size.
        if (ScaleX <= 0 || ScaleY <= 0)
        {
            Kill();
            return 0;
        }
    }
    if (LifeCounter > 0)
    {
        LifeCounter -= Delta();
        if (LifeCounter <= 0)
        {
            Kill();
            return 0;
        }
    }
    // Manage uses the one-argument callback, so a generator hung on a particle should come from
    // Create rather than Create2.
    if (ParticleGenerator)
        ParticleGenerator->Manage();
    return killed ? 0 : 1;
}

std::optional<float> TParticle::Ease(int type, float a, float b, float t)
{
    // s is the smoothstep of t, and UP and DOWN bend it further. From 0 to 100 at t 0.5, SMOOTH
    // gives 50, UP 25 and DOWN 75.
    const float s = t * t * (3 - 2 * t);
    const float u = 2 * t;
    switch (type)
    {
    case SMOOTH:
        return a + (b - a) * s;
    case UP:
        return a + (b - a) * s * s;
    case DOWN:
        return a + (b - a) * (1 - (1 - s) * (1 - s));
    case QUAD:
        // Both halves meet at the midpoint. From 0 to 100, t 0.25 gives u 0.5 and 12.5, while t
        // 0.75 gives u 1.5 and 87.5.
        if (u < 1)
            return a + (b - a) / 2 * u * u;
        return a - (b - a) / 2 * ((u - 1) * (u - 3) - 1);
    case QUINTIC:
        if (u < 1)
            return a + (b - a) / 2 * std::pow(u, 5.0f);
        return a + (b - a) / 2 * (std::pow(u - 2, 5.0f) + 2);
    default:
        return std::nullopt;
    }
}

void TParticle::ManageGlide()
{
    // Progress runs from 0 to 1, so a moveSpeed of 0.25 with Delta 1 arrives on the fourth tick.
    moveTimer += moveSpeed * Delta();
    if (moveTimer >= 1)
    {
        // Repeated every tick while moveSpeed stays above 0, which pins the particle to the end
        // point. An axis whose tween type has no curve is left alone on the way but still lands
        // here.
        SetPosition(endX, endY);
        if (tweenTypeScaleX != -1)
            ScaleX = endScaleX;
        if (tweenTypeScaleY != -1)
            ScaleY = endScaleY;
        // Reported once per glide; a caller that starts a new glide (moveTimer back below 1) is told again.
        if (!glideArrived)
        {
            glideArrived = true;
            if (DestinationReached)
                DestinationReached(*this);
        }
        return;
    }
    glideArrived = false;
    if (auto value = Ease(tweenTypeX, startX, endX, moveTimer))
        x = *value;
    if (auto value = Ease(tweenTypeY, startY, endY, moveTimer))
        y = *value;
    if (auto value = Ease(tweenTypeScaleX, startScaleX, endScaleX, moveTimer))
        ScaleX = *value;
    if (auto value = Ease(tweenTypeScaleY, startScaleY, endScaleY, moveTimer))
        ScaleY = *value;
}

void TParticle::ReachTest()
{
    if (!DestinationReached)
        return;
    const float destinationX = static_cast<float>(DestX);
    const float destinationY = static_cast<float>(DestY);
    // Tests for passing the target, not for hitting it: with dx 3 and DestX 100, a step from 99 to
    // 102 counts. An axis at rest is treated like one moving towards smaller values.
    const bool reachedHorizontally = (dx <= 0 && x <= destinationX) || (dx > 0 && x >= destinationX);
    const bool reachedVertically = (dy <= 0 && y <= destinationY) || (dy > 0 && y >= destinationY);
    if (!reachedHorizontally || !reachedVertically)
        return;
    // Reported once per destination: a particle resting on its target is not told again every tick.
    if (reachArrived && reachedX == DestX && reachedY == DestY)
        return;
    reachArrived = true;
    reachedX = DestX;
    reachedY = DestY;
    DestinationReached(*this);
}

int TParticle::ManageFade()
{
    const float step = Delta();
    if (FadeIn != 0)
    {
        FadeCounter += step;
        if (FadeCounter >= FadeInLength)
        {
            // Loads the fade-out in advance, so Draw shows full alpha during the sustain. With no
            // fade-out length this is 0, and Draw keeps the Alpha set below.
            FadeCounter = FadeLength;
            FadeIn = 0;
            Alpha = maxAlpha;
        }
        return 0;
    }
    if (FadeSustainCounter > 0)
    {
        FadeSustainCounter -= step;
        if (FadeSustainCounter <= 0)
        {
            FadeSustainCounter = 0;
            FadeCounter = FadeLength;
        }
        return 0;
    }
    // Only a running fade-out can end; a particle that never had one lives on.
    if (FadeCounter > 0)
    {
        FadeCounter -= step;
        if (FadeCounter <= 0)
        {
            FadeCounter = 0;
            // Draw no longer derives alpha once the counter is 0, so a particle kept by KillOnFade
            // 0 would otherwise stay at its last faint value.
            Alpha = 0;
            if (KillOnFade)
            {
                Kill();
                return 1;
            }
        }
    }
    return 0;
}

void TParticle::ManageSpin()
{
    if (DoRotate >= 1)
    {
        Rotation += RotationSpeed * Delta();
        // One turn is taken off at most, which is enough while a tick turns less than 360 degrees:
        // 355 plus 10 becomes 5.
        if (Rotation >= 360)
            Rotation -= 360;
    }
    else if (DoRotate < 0)
    {
        Rotation -= RotationSpeed * Delta();
        if (Rotation < 0)
            Rotation += 360;
    }
}

// ---- drawing ----

int TParticle::Draw()
{
    if (!active || Hidden || killed)
        return 0;
    if (FadeCounter > 0)
    {
        const float length = FadeIn != 0 ? FadeInLength : FadeLength;
        // The counter's share of its length, capped at maxAlpha: 25 of 50 ticks left gives 0.5.
        // With maxAlpha 0.4 the particle stays at 0.4 until fewer than 20 ticks are left.
        if (length > 0)
            Alpha = std::min(FadeCounter / length, maxAlpha);
    }
    if (DoLightBlend)
        SetBlend(TBlend::Light);
    if (text.empty())
        TSprite::Draw();
    else
        DrawText();
    if (DoLightBlend)
        SetBlend(TBlend::Alpha);
    return 1;
}

void TParticle::DrawText()
{
    // Font, scale, rotation, alpha and colour are shared drawing state. The font is put back as it
    // was; the others return to fixed neutral values.
    const std::shared_ptr<TImageFont> previousFont = GetImageFont();
    SetImageFont(textFont);
    SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    SetRotation(Rotation);
    SetAlpha(Alpha);
    const float left = x - CurrentTextWidth(text) / 2;
    // The half height is a whole number, 12 for a height of 25, so centring adds no fraction to y.
    const float top = y - static_cast<float>(TruncToInt(CurrentTextHeight()) / 2);
    SetColor(0, 0, 0);
    DrawTextAt(text, left + Game->TextShadowX, top + Game->TextShadowY);
    SetColor(textRed, textGreen, textBlue);
    DrawTextAt(text, left, top);
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetRotation(0);
    SetImageFont(previousFont);
}

void TParticle::DrawMask()
{
    // Draw takes blend and colours from these members, so they are swapped for the call and put
    // back after it.
    const int lightBlend = DoLightBlend;
    const std::optional<TColor> colour = Color;
    const int red = textRed;
    const int green = textGreen;
    const int blue = textBlue;
    DoLightBlend = 0;
    Color = TColor{0, 0, 0, 1.0f};
    SetTextColour(0, 0, 0);
    Draw();
    DoLightBlend = lightBlend;
    Color = colour;
    SetTextColour(red, green, blue);
}

void TParticle::Kill()
{
    if (killed)
        return;
    // Set before any callback runs, so a UserKill or an attached particle that calls Kill again
    // returns at once. Two particles attached to each other therefore end cleanly.
    killed = true;
    // The list may hold the last reference; keep this particle alive until the end of its own Kill.
    const std::shared_ptr<TSprite> self = weak_from_this().lock();
    TSprite::Kill();
    sine.reset();
    // Runs while Particles, AttachedParticle and DataObject are still set, so the callback can add
    // a successor to the same list or read its data. The sine counter is already gone.
    if (UserKill)
        UserKill(*this);
    active = 0;
    if (Particles)
    {
        TParticleList* list = Particles;
        Particles = nullptr;
        list->Remove(*this);
    }
    ParticleGenerator.reset();
    // Taken out of the member first, so the link is already cut when the other particle's Kill
    // runs callbacks. With KillAttachedParticle other than 1 it is only let go.
    std::shared_ptr<TParticle> attached = std::move(AttachedParticle);
    AttachedParticle.reset();
    if (attached && KillAttachedParticle == 1)
        attached->Kill();
    DataObject.reset();
}
