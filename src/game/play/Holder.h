#pragma once

#include "game/play/Card.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A list of cards, bottom first: the base of the stock, the discard pile, the table and the pile of special
// cards in flight. It moves its travelling cards each tick and draws resting and moving cards in two passes.
class THolder : public std::enable_shared_from_this<THolder>
{
public:
    static constexpr float DEFAULT_SPEED = 0.009f;

    virtual ~THolder() = default;

    std::vector<TCardRef> cards;
    std::string name;
    float x = 0;
    float y = 0;
    int checkOverlap = 0; // one-shot: every card runs its overlap test next tick
    float moveSpeed = DEFAULT_SPEED; // move progress per tick of arriving cards
    int showAmount = 0;
    int showNextCard = 0;
    float holderParticleCounter = 0;

    // Hooks of the game screen, skipped when not set: a card's move ended here (landing sounds, special cards);
    // a card came back to the table by undo; nothing in this pile moves any more (the player may click again).
    std::function<void(TCard&)> CardArrived;
    std::function<void(TCard&)> CardReturned;
    std::function<void()> AllSettled;
    // A move is ending, before anything else of its end (the pepper grinder is no longer in use); a card of a
    // reshuffle has landed with its bonus due (its addBonus flag is cleared right after).
    std::function<void()> MoveEnding;
    std::function<void(TCard&)> PayScatterBonus;
    // Trail particles behind flying cards: whether they are wanted now (the player's blur setting, and not during
    // the end-of-round animation), and making one behind a card (special: a special card on its way).
    std::function<bool()> TrailsWanted;
    std::function<void(const TCard&, bool special)> MakeTrail;
    // What the cards of this pile ask the game screen: a reshuffle is under way (overlap tests wait for its end);
    // chef's hats glow (not in Hard mode). Unset: no reshuffle, hats glow.
    std::function<bool()> Reshuffling;
    std::function<bool()> HatGlowShown;
    // Debug trace; lines are dropped when not set.
    std::function<void(const std::string&)> Log;

    virtual void SetAlpha(float alpha);
    // 1-based from the bottom; out of range logs and answers none.
    virtual TCardRef GetCard(int i);
    virtual TCardRef PullCard(int i);
    virtual TCardRef PullACard(const TCardRef& card);
    // The only way a card enters a pile: it becomes the top card and names this pile as its holder.
    virtual void PutCard(const TCardRef& card);
    virtual void Draw();
    virtual void DrawMovingCards();
    // Random keys 1..2n from the game's generator, then sorted by them.
    virtual void Shuffle();
    virtual void zSort();
    virtual void ySort();
    virtual void SetFaceDown(int flag);
    virtual void Manage();
    // Sets the pile position and puts every card exactly there; the stock fans its bottom cards instead.
    virtual void SetPosition(float newX, float newY);

    int Count() const { return static_cast<int>(cards.size()); }
    int AnyMoving() const;

protected:
    // The movement step of every travelling card.
    void MoveCards();
    void ManageCards(int overlapFlag);
    void Trace(const std::string& line) const;

private:
    void StepMove(const TCardRef& card);
    // Trail particles behind a card played from the table to the discard pile, or a special card in flight.
    void LeaveTrail(const TCard& card);
    void EndMove(const TCardRef& card);
};

using THolderRef = std::shared_ptr<THolder>;
