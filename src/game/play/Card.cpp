/*
 * Runs a card tick by tick through Manage and paints it through Draw. The sign of ScaleX ties the
 * two together: above zero the face is drawn, otherwise the back, and a turn sweeps it from one
 * side to the other. Overlap compares the card with the others in its pile and sets flipCard and
 * canClickOn; ShowFrontOfCard has already run by then, so a turn asked for there starts on the
 * next Manage. The pile is held weakly, and a card without one skips the cover test and the tint.
 */
#include "game/play/Card.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/core/Screen.h"
#include "framework/resources/ImageBank.h"
#include "game/play/CardBlocker.h"
#include "game/play/CoverRules.h"
#include "game/play/Holder.h"

#include <algorithm>

namespace
{
constexpr float TintLow = 220.0f;
constexpr float TintHigh = 255.0f;
// Per unit of Delta: the full way from 255 to 220 takes 35 / 0.4 = 87.5 units.
constexpr float TintStep = 0.4f;
constexpr float GlimmerStep = 0.004f;
constexpr float GlimmerMax = 0.6f;

TGameImageRef FindImage(const std::string& name)
{
    return Game && Game->ImageBank ? Game->ImageBank->Find(name) : nullptr;
}

void DrawImage(const TGameImageRef& image, float x, float y, int frame)
{
    if (image)
        image->Draw(x, y, frame);
}
} // namespace

std::string TCard::GetSuit() const
{
    return suit;
}

int TCard::GetValue() const
{
    return value;
}

void TCard::ShakeCard(float speed)
{
    if (shake > 0)
        return;
    shake = 1;
    shakeSpeed = speed;
    // Length of the first stage; ShakeCardMovement sets the later ones.
    shakeTimer = oShakeTimer * cardScale;
}

std::shared_ptr<TCard> TCard::CreateCard(const std::string& suit, int value, int index, TGameImageRef faceAtlas,
                                         TGameImageRef backAtlas)
{
    auto card = std::make_shared<TCard>();
    card->suit = suit;
    card->value = value;
    card->shuffleorder = index;
    card->pos = index;
    card->setGlowRGB(1, 1, 1);
    card->image = faceAtlas;
    card->cardBackImage = backAtlas;
    card->flipSpeed = 0.01f;
    // Takes one number from the game's shared generator for each card, so Game must exist, and
    // adding or removing a draw here changes the random results that follow.
    card->chefImage = FindImage("chefHat" + std::to_string(Game->Random.Int(1, 2)));
    card->tongsImage = FindImage("tongs1");
    card->steakImage = FindImage("steak");
    card->friedEggImage = FindImage("fried_egg");
    card->spatulaImage = FindImage("spatula1");
    card->greaseImage = FindImage("grease");
    card->sprayImage = FindImage("spray1");
    card->knifeImage = FindImage("knife1");
    card->onionImage = FindImage("onion");
    card->glowImage = FindImage("glowcard");
    card->tweenType = 2;
    card->fadeOut = 0;
    card->r = card->g = card->b = 255;
    if (faceAtlas)
    {
        card->w = faceAtlas->w;
        card->h = faceAtlas->h;
        card->w2 = faceAtlas->w2;
        card->h2 = faceAtlas->h2;
    }
    // Has to come after the size is copied, since the collision shape is built from the half width
    // and half height.
    card->poly = CreateCardPolygon(card->w2, card->h2);
    return card;
}

void TCard::setGlowRGB(float red, float green, float blue)
{
    gr = red;
    gg = green;
    gb = blue;
}

void TCard::DrawChefHatGlow()
{
    const auto holder = currentHolder.lock();
    // The pile can veto this through HatGlowShown; with no pile or no callback set, it is drawn.
    if (chefHat <= 0 || (holder && holder->HatGlowShown && !holder->HatGlowShown()))
        return;
    SetColor(255, 255, 255);
    DrawImage(specialImage, x, y, 0);
}

void TCard::ShowFrontOfCard()
{
    // Starts a turn for a resting face-down card that wants its face, and cancels any request on
    // one already face up. A moving card keeps the request it has.
    if (WantsFace() && !moving)
        flipCard = isFaceDown;
    if (!flipCard)
    {
        timer = 0;
        return;
    }
    timer += flipSpeed * Delta();
    const float from = isFaceDown ? -1.0f : 1.0f;
    // ScaleX passes zero at timer 0.5, where Draw changes sides, while ScaleY swells to 1.17 at
    // that moment and shrinks back. At a flipSpeed of 0.01 the turn takes 100 units of Delta.
    ScaleX = SmoothStep(from, -from, timer);
    ScaleY = timer < 0.5f ? SmoothStep(1.0f, 1.17f, 2 * timer) : SmoothStep(1.17f, 1.0f, 2 * (timer - 0.5f));
    if (timer >= 1)
    {
        // The last step can overshoot 1, so the scales are set to exact values here.
        isFaceDown = isFaceDown ? 0 : 1;
        ScaleX = isFaceDown ? -1.0f : 1.0f;
        ScaleY = 1;
        timer = 0;
        flipCard = 0;
    }
}

void TCard::SetPos(float newX, float newY)
{
    x = newX;
    y = newY;
    // The shape sits on whole pixels, so x 100.7 becomes 100. Writing x and y directly would leave
    // it behind and make the cover test use the old place.
    if (poly)
        poly->SetPos(TruncToInt(x), TruncToInt(y));
}

int TCard::Covered() const
{
    // Counts food on this card; being under another card is a separate matter that Overlap works
    // out.
    return (steak > 0 || friedEgg > 0 || onion > 0 || grease > 0) ? 1 : 0;
}

void TCard::ShakeCardMovement()
{
    const float step = shakeSpeed * cardScale * Delta();
    struct TStage
    {
        float direction;
        float nextLength; // in oShakeTimer units; the last stage's is not scaled by cardScale
        bool scaled;
    };
    // With a cardScale of 1 the stages last 12, 24, 24, 24 and 12 units, so the card swings to
    // -12, +12, -12, +12 steps and back to 0. Each entry holds the length of the stage after it.
    // Scale enters both step and length, so half the scale gives a quarter of the swing.
    static constexpr TStage Stages[] = {{-1, 2, true}, {1, 2, true}, {-1, 2, true}, {1, 1, true}, {-1, 1, false}};
    if (shake >= 1 && shake <= 5)
    {
        const TStage& stage = Stages[shake - 1];
        Rotation += stage.direction * step;
        shakeTimer -= Delta();
        if (shakeTimer <= 0)
        {
            shakeTimer = stage.nextLength * oShakeTimer * (stage.scaled ? cardScale : 1.0f);
            ++shake;
        }
        return;
    }
    // Stage 6 puts the card back exactly, because uneven ticks leave a small error in the
    // rotation. The collision shape is not turned during the shake, so cover tests keep using its
    // resting angle.
    SetPos(ox, oy);
    Rotation = startRotation;
    if (poly)
        poly->SetAngle(Rotation);
    shake = 0;
}

void TCard::ManageBlockers()
{
    if (!blocker)
        return;
    blocker->Update();
    // Both conditions are needed: a blocker being removed stays owned and updated until it has
    // fallen below the screen.
    if (blocker->state == TCardBlocker::REMOVE && blocker->y > Game->ScreenHeight)
        blocker.reset();
}

void TCard::Manage(int checkOverlap)
{
    ShowFrontOfCard();
    ManageBlockers();
    ManageGlow();
    if (checkOverlap)
        Overlap();
    StepTint();
    if (ScaleCounter > 0)
    {
        ScaleCounter -= Delta();
        // While a turn runs, ShowFrontOfCard sets both scales afresh each tick, so these steps do
        // not add up until it ends.
        ScaleX += ScaleXSpeed * Delta();
        ScaleY += ScaleYSpeed * Delta();
    }
    else
        ScaleCounter = 0;
    StepGlimmer();
    if (shake > 0)
        ShakeCardMovement();
    // Stays the last step: the pile may let go of the card in PullACard, and the pointer passed in
    // keeps it alive just for that call.
    if (deleteWhenOffScreen && (y > Game->ScreenHeight + h2 || y < -2.0f * h))
    {
        if (auto holder = currentHolder.lock())
        {
            if (holder->Log)
                holder->Log("REMOVING CARD WHEN OFF SCREEN!");
            holder->PullACard(std::static_pointer_cast<TCard>(shared_from_this()));
        }
    }
}

void TCard::StepTint()
{
    const auto holder = currentHolder.lock();
    if (!holder || holder->name != "GameCardPile" || ScaleX <= 0)
        return;
    if (canClickOn)
    {
        r = g = b = TintHigh;
        return;
    }
    const float step = TintStep * Delta();
    // A resting card that can't be clicked and has no food on it darkens towards 220. A moving or
    // food-covered one brightens unseen, as DrawFace ignores the tint then, so it later darkens
    // gradually from there. The red value stands for all three channels.
    const float level = (!moving && !Covered()) ? std::max(TintLow, r - step) : std::min(TintHigh, r + step);
    r = g = b = level;
}

void TCard::StepGlimmer()
{
    if (!magicShowFaceUp)
    {
        if (magicAlpha > 0)
            magicAlpha = std::max(0.0f, magicAlpha - GlimmerStep * Delta());
        else
            magicFade = 0;
        return;
    }
    magicAlpha += GlimmerStep * Delta();
    if (magicAlpha >= GlimmerMax)
    {
        magicAlpha = GlimmerMax;
        magicFade = 1;
    }
}

void TCard::Overlap()
{
    const auto holder = currentHolder.lock();
    // Leaves flipCard and canClickOn as they were while the card travels or the pile reshuffles.
    if (moving || !holder || !poly || (holder->Reshuffling && holder->Reshuffling()))
        return;
    std::vector<TCoverOther> others;
    // Moving cards are left out, so one flying overhead does not cover this card. The shape
    // pointers are borrowed and are used within this call.
    for (const TCardRef& other : holder->cards)
        if (other.get() != this && !other->moving && other->poly)
            others.push_back({other->poly.get(), other->z});
    const TCoverFacts facts = FindCover(*poly, z, others);
    lastCard = facts.touched ? 0 : 1;
    const TTurnState state = ApplyCover(facts.covered, isFaceDown, timer, {flipCard, canClickOn});
    // A card that shows its face never turns down (asking it to would only hold the table for a tick).
    flipCard = WantsFace() && !isFaceDown ? 0 : state.flipCard;
    canClickOn = state.canClickOn;
}

int TCard::Compare(const TCard& other) const
{
    if (&other == this)
        return 0;
    // Two different cards with the same key each answer 1 against the other, so a consistent order
    // relies on distinct keys.
    if (shuffleorder == other.shuffleorder)
        return 1;
    return shuffleorder < other.shuffleorder ? -1 : 1;
}

void TCard::DrawGlowPass(float factor)
{
    if (GlowMode <= 0)
        return;
    SetBlend(TBlend::Light);
    // Glow scales the colour: with gr 1 and Glow 0.5, the pass behind the card (255) gives 127 and
    // the faint one over it (40) gives 20.
    SetColor(TruncToInt(gr * Glow * factor), TruncToInt(gg * Glow * factor), TruncToInt(gb * Glow * factor));
    DrawImage(glowImage, x, y, 0);
    SetBlend(TBlend::Alpha);
    SetColor(255, 255, 255);
}

void TCard::DrawFace()
{
    const auto holder = currentHolder.lock();
    const bool tinted = holder && holder->name == "GameCardPile" && !canClickOn && !moving && !Covered();
    if (tinted)
        SetColor(TruncToInt(r), TruncToInt(g), TruncToInt(b));
    else
        SetColor(255, 255, 255);
    // Tested before specialCard, so a card with both still shows its face beneath the special
    // picture; without a hat that picture replaces the face.
    if (chefHat > 0)
    {
        DrawImage(image, x, y, pos);
        DrawImage(specialImage, x, y, 0);
        DrawChefHatGlow();
    }
    else if (specialCard)
    {
        DrawImage(specialImage, x, y, 0);
        DrawChefHatGlow();
    }
    else
        DrawImage(image, x, y, pos);
}

void TCard::DrawBack()
{
    // ScaleX is not above zero here, so negating it draws the back unmirrored.
    SetScale(-ScaleX, ScaleY);
    DrawImage(cardBackImage, x, y, 0);
    if (magicShowFaceUp || (magicAlpha > 0 && !moving))
    {
        SetAlpha(magicAlpha);
        // The face glimmers through the back mirrored and at full width, even during a turn; alpha
        // and scale are then restored for what follows.
        SetScale(-1, 1);
        DrawImage(image, x, y, pos);
        SetAlpha(Alpha);
        SetScale(-ScaleX, ScaleY);
    }
    DrawChefHatGlow();
}

int TCard::Draw()
{
    SetRotation(Rotation);
    SetScale(ScaleX, ScaleY);
    SetAlpha(Alpha);
    DrawGlowPass(255);
    if (ScaleX > 0)
        DrawFace();
    else
        DrawBack();
    // Food is painted over either side of the card with its own alpha, except on the title screen.
    if (Covered() && !(Game->CurrentTScreen && Game->CurrentTScreen->name == "title"))
    {
        SetAlpha(coverAlpha);
        SetColor(255, 255, 255);
        DrawImage(coverImage, x, y, coverFrame);
        SetAlpha(Alpha);
    }
    DrawGlowPass(40);
    // Puts the shared drawing state back, so the next thing drawn does not inherit this card's
    // alpha, turn or scale.
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetRotation(0);
    SetScale(1, 1);
    return 1;
}
