/*
 * Moves, orders and draws the cards of one pile. Each tick Manage steps the flights through
 * MoveCards and StepMove, then lets the cards manage themselves. A flight runs from ox, oy to ex,
 * ey while moveTimer climbs to 1, and EndMove then settles the card and calls the hooks. All
 * flights of a pile share moveSpeed and the trail counter. Whoever starts a flight has to fill in
 * its start, its target and the moving flag first.
 */
#include "game/play/Holder.h"

#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "game/play/CardBlocker.h"

#include <algorithm>

namespace
{
float Ease(int tweenType, float from, float to, float t)
{
    if (tweenType == 3)
        return EaseOut(from, to, t);
    if (tweenType == 4)
        return EaseIn(from, to, t);
    return SmoothStep(from, to, t);
}

void PlaceCard(TCard& card)
{
    card.SetPos(card.x, card.y);
    if (card.poly)
        card.poly->SetAngle(card.Rotation);
}
} // namespace

void THolder::Trace(const std::string& line) const
{
    if (Log)
        Log(line);
}

void THolder::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    for (const TCardRef& card : cards)
        card->SetPos(newX, newY);
}

void THolder::SetAlpha(float alpha)
{
    for (const TCardRef& card : cards)
        card->Alpha = alpha;
}

TCardRef THolder::GetCard(int i)
{
    if (i < 1 || i > Count())
    {
        Trace("Cant Get a Card = number=" + std::to_string(i) + " n=" + std::to_string(Count()));
        return nullptr;
    }
    return cards[static_cast<size_t>(i - 1)];
}

TCardRef THolder::PullCard(int i)
{
    // GetCard does the range check, so a bad index erases nothing; index 3 erases begin() + 2.
    TCardRef card = GetCard(i);
    if (card)
        cards.erase(cards.begin() + (i - 1));
    return card;
}

TCardRef THolder::PullACard(const TCardRef& card)
{
    const auto found = std::find(cards.begin(), cards.end(), card);
    if (found == cards.end())
        return nullptr;
    cards.erase(found);
    return card;
}

void THolder::PutCard(const TCardRef& card)
{
    if (!card)
        return;
    // The back link is weak, so a card does not keep its pile alive. Nothing here takes the card
    // out of its former pile; the caller pulls it first.
    card->currentHolder = weak_from_this();
    cards.push_back(card);
}

void THolder::Draw()
{
    for (const TCardRef& card : std::vector<TCardRef>(cards))
    {
        // This test is the exact opposite of the one in DrawMovingCards, so the two passes
        // together draw a card once. A blocker is sorted by its own moving flag and may fall in
        // the other pass than its card.
        if (!card->moving || card->scatter)
            card->Draw();
        if (card->blocker && !card->blocker->moving)
            card->blocker->Draw();
    }
}

void THolder::DrawMovingCards()
{
    for (const TCardRef& card : std::vector<TCardRef>(cards))
    {
        if (card->moving && !card->scatter)
            card->Draw();
        if (card->blocker && card->blocker->moving)
            card->blocker->Draw();
    }
}

void THolder::Shuffle()
{
    if (cards.empty())
        return;
    const int keys = 2 * Count();
    for (const TCardRef& card : cards)
        card->shuffleorder = Game->Random.Int(1, keys);
    std::stable_sort(cards.begin(), cards.end(),
                     [](const TCardRef& a, const TCardRef& b) { return a->Compare(*b) < 0; });
}

void THolder::zSort()
{
    std::stable_sort(cards.begin(), cards.end(), [](const TCardRef& a, const TCardRef& b) { return a->z < b->z; });
}

void THolder::ySort()
{
    std::stable_sort(cards.begin(), cards.end(), [](const TCardRef& a, const TCardRef& b) { return a->y < b->y; });
}

void THolder::SetFaceDown(int flag)
{
    for (const TCardRef& card : cards)
    {
        card->isFaceDown = flag;
        card->ScaleX = -1;
    }
}

int THolder::AnyMoving() const
{
    return std::any_of(cards.begin(), cards.end(), [](const TCardRef& card) { return card->moving != 0; }) ? 1 : 0;
}

void THolder::Manage()
{
    MoveCards();
    ManageCards(0);
}

void THolder::ManageCards(int overlapFlag)
{
    // A card may leave the pile while it is managed (off-screen removal), so walk a copy.
    for (const TCardRef& card : std::vector<TCardRef>(cards))
        card->Manage(overlapFlag);
}

void THolder::MoveCards()
{
    // EndMove may erase a card from the pile; the copy keeps both the loop and the card valid.
    for (const TCardRef& card : std::vector<TCardRef>(cards))
        StepMove(card);
}

void THolder::StepMove(const TCardRef& card)
{
    // A delay that runs out here falls through, so the first movement step happens in the same
    // tick.
    if (card->moveDelay != 0)
    {
        card->moveDelayTimer -= card->moveDelayAmount * Delta();
        if (card->moveDelayTimer <= 0)
        {
            card->moving = 1;
            card->moveDelay = 0;
        }
    }
    if (!card->moving)
    {
        card->moveTimer = 0;
        return;
    }
    // With Delta 1 the default speed of 0.009 needs 112 ticks. Only t is capped at 1; the raw
    // timer decides the landing.
    card->moveTimer += moveSpeed * Delta();
    const float t = std::min(card->moveTimer, 1.0f);
    card->x = Ease(card->tweenType, card->ox, card->ex, t);
    card->y = Ease(card->tweenType, card->oy, card->ey, t);
    if (card->fadeOut)
        card->Alpha = Ease(card->tweenType, 1, 0, t);
    LeaveTrail(*card);
    card->Rotation = SmoothStep(card->oldr, card->newr, t);
    PlaceCard(*card);
    if (card->moveTimer >= 1)
        EndMove(card);
}

void THolder::LeaveTrail(const TCard& card)
{
    if (card.moveBackToOrigin || !MakeTrail || !TrailsWanted || !TrailsWanted())
        return;
    const auto from = card.oldHolder.lock();
    const auto to = card.currentHolder.lock();
    const bool played = from && to && from->name == "GameCardPile" && to->name == "TDiscardPile";
    const bool special = name == "TMovingCardPile";
    if (!played && !special)
        return;
    // One particle every five ticks.
    holderParticleCounter -= Delta();
    if (holderParticleCounter > 0)
        return;
    // Adding 5 keeps the overshoot: from 1 with Delta 2 the counter goes to -1, then to 4.
    holderParticleCounter += 5;
    MakeTrail(card, special);
}

void THolder::EndMove(const TCardRef& card)
{
    if (MoveEnding)
        MoveEnding();
    // Landing without a bonus resets the speed of the whole pile, including cards still in flight.
    if (card->addBonus)
    {
        if (PayScatterBonus)
            PayScatterBonus(*card);
        card->addBonus = 0;
    }
    else
        moveSpeed = DEFAULT_SPEED;
    if (card->fadeOut)
        card->Alpha = 0;
    if (card->remove)
        PullACard(card);
    card->moveTimer = 0;
    card->moving = 0;
    // Start and target both become the landing place, so a later flight begins where this one
    // ended.
    card->x = card->ox = card->ex;
    card->y = card->oy = card->ey;
    card->Rotation = card->newr;
    card->magicAlpha = 0;
    if (card->moveBackToOrigin)
    {
        card->oldr = card->newr = card->Rotation;
        card->moveBackToOrigin = 0;
        if (CardReturned)
            CardReturned(*card);
    }
    if (CardArrived)
        CardArrived(*card);
    PlaceCard(*card);
    // Checked after the other hooks, so a card they set moving in this pile holds AllSettled back.
    if (!AnyMoving() && AllSettled)
        AllSettled();
}
