/*
 * Runs the pairs game as a state machine that Logic advances once per tick. StateStep takes the
 * whole table through growing in, showing, waiting for clicks, comparing and pausing, while Manage
 * takes each card through its own turn or exit. The two meet in the card flags: a click sets
 * showFace, the finished turn clears it, and only then does TWO_CARDS go on to the comparison.
 * Sounds gather in events, which Logic hands over at the end of the tick.
 */
#include "game/minigames/MatchThemUpBoard.h"

#include "framework/core/Maths.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::string TMatchCard::FaceImage() const
{
    return "match" + std::to_string(id);
}

TMatchThemUpBoard::TMatchThemUpBoard(TRandom& random, const TMatchThemUpSetup& setup)
    : random(random), setup(setup), clock(TMiniGameClock::CreateMiniGameClock(setup.seconds, setup.nowMs))
{
    CreateCards();
}

void TMatchThemUpBoard::CreateCards()
{
    // The ids run from 1 to 6 twice, so i = 0 and i = 6 both get picture 1. Pairs * 2 must equal
    // Columns * Rows, because the deal below pops one card per slot and back() on an empty vector
    // is undefined.
    std::vector<TMatchCard> initHolder;
    for (int i = 0; i < Pairs * 2; ++i)
    {
        TMatchCard card;
        card.id = i % Pairs + 1;
        card.shuffleorder = i;
        initHolder.push_back(card);
    }
    for (TMatchCard& card : initHolder)
        card.shuffleorder = random.Int(1, Pairs * 4);
    // Random keys can repeat; a stable sort leaves cards with equal keys in creation order, so the
    // same draws always give the same deal.
    std::stable_sort(initHolder.begin(), initHolder.end(),
                     [](const TMatchCard& a, const TMatchCard& b) { return a.shuffleorder < b.shuffleorder; });
    // Dealt from the back of the shuffled cards, column by column.
    cards.clear();
    for (int column = 0; column < Columns; ++column)
        for (int row = 0; row < Rows; ++row)
        {
            TMatchCard card = initHolder.back();
            initHolder.pop_back();
            card.x = SlotX(column);
            card.y = SlotY(row);
            cards.push_back(card);
        }
}

// With a screen width of 1024 the first centre is 512 - 200 + 45 = 357, and the others follow at
// 457, 557 and 657.
float TMatchThemUpBoard::SlotX(int column) const
{
    return static_cast<float>(setup.screenWidth / 2 - 200 + 45 + 100 * column);
}

// With a screen height of 768 the rows lie at 259, 409 and 559.
float TMatchThemUpBoard::SlotY(int row) const
{
    return static_cast<float>(setup.screenHeight / 2 - 195 + 70 + 150 * row);
}

std::vector<TMatchThemUpEvent> TMatchThemUpBoard::Logic(float delta, int nowMs, const TMatchThemUpPointer& pointer)
{
    // Cleared on each tick and set again while a cause holds. Once the clock is reached neither
    // step below runs, so cards stay frozen wherever their turns had got to.
    due = TMiniGameOutcome::None;
    if (!clock.Reached())
    {
        if (state != TMatchThemUpState::FINISH)
        {
            const TClockTick tick = clock.Manage(nowMs);
            if (tick.sound != TClockSound::None)
                events.push_back({TMatchThemUpEventKind::ClockTick, tick.pitch, tick});
        }
        // The state moves before the cards do, so a click in Manage is judged against the state
        // this tick has just reached.
        StateStep(delta);
        Manage(delta, pointer);
    }
    else if (state != TMatchThemUpState::FINISH)
        due = TMiniGameOutcome::TimeUp;
    return std::exchange(events, {});
}

TMiniGameOutcome TMatchThemUpBoard::Outcome() const
{
    return state == TMatchThemUpState::FINISH ? TMiniGameOutcome::None : due;
}

void TMatchThemUpBoard::EndAccepted()
{
    state = TMatchThemUpState::FINISH;
}

void TMatchThemUpBoard::StateStep(float delta)
{
    switch (state)
    {
    case TMatchThemUpState::START:
        // The cards grow in face up over 100 ticks.
        timer += 0.01f * delta;
        for (TMatchCard& card : cards)
            card.scaleX = card.scaleY = SmoothStep(0, 1, std::min(timer, 1.0f));
        if (timer >= 1)
        {
            timer = 0;
            state = TMatchThemUpState::WAIT;
        }
        break;
    case TMatchThemUpState::WAIT:
        timer += 0.01f * delta;
        if (timer >= 1)
        {
            // Play opens at once although the cards are still turning; Click refuses each one
            // until its turn ends, because isFaceDown stays 0 until then.
            FlipCards(0);
            state = TMatchThemUpState::NO_CARDS;
        }
        break;
    case TMatchThemUpState::NO_CARDS:
        // Declared once the last pair has finished leaving.
        if (cards.empty())
            due = TMiniGameOutcome::Won;
        break;
    case TMatchThemUpState::TWO_CARDS:
        if (std::none_of(cards.begin(), cards.end(), [](const TMatchCard& card) { return card.showFace != 0; }))
            state = TMatchThemUpState::CHECK;
        break;
    case TMatchThemUpState::CHECK: Check(); break;
    case TMatchThemUpState::RESET:
        // A 50-tick pause before the face-up cards that stay turn back.
        timer -= 0.2f * delta;
        if (timer < 0)
        {
            FlipCards(1);
            state = TMatchThemUpState::NO_CARDS;
        }
        break;
    default: break;
    }
}

void TMatchThemUpBoard::Check()
{
    // Only the face-up cards still in play are compared, and only when there are exactly two of them: a pair
    // still leaving the table is face up too.
    std::vector<TMatchCard*> faceUp;
    for (TMatchCard& card : cards)
        if (card.isFaceDown == 0 && card.remove == 0)
            faceUp.push_back(&card);
    // With any other count nothing is scored or sounded, and the pause below still follows.
    if (faceUp.size() == 2)
    {
        if (faceUp[0]->id == faceUp[1]->id)
        {
            for (TMatchCard* card : faceUp)
            {
                points.Award(card->x, card->y, CardPoints);
                card->remove = 1;
                // The same timer measures turns and exits, and Manage erases a removed card at 1,
                // so the exit has to start from 0.
                card->timer = 0;
            }
            Emit(TMatchThemUpEventKind::PairMatched);
        }
        else
            Emit(TMatchThemUpEventKind::Mismatch);
    }
    // A match pauses as well. New clicks are taken after about 50 ticks, while the matched pair
    // still needs about 100 to leave, so the two can overlap.
    state = TMatchThemUpState::RESET;
    timer = 10;
}

void TMatchThemUpBoard::Manage(float delta, const TMatchThemUpPointer& pointer)
{
    for (TMatchCard& card : cards)
    {
        if (pointer.hit != 0 && Inside(card, pointer.x, pointer.y))
            Click(card);
        if (card.remove == 0)
            ShowFrontOfCard(card, delta);
        else
            Leave(card, delta);
    }
    // Cards that have finished leaving go after the walk over the table.
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [](const TMatchCard& card) { return card.remove != 0 && card.timer >= 1; }),
                cards.end());
}

// Takes a click only on a resting face-down card, and only as the first or second of a try. The
// state moves on at the click, not at the end of the turn, which is what shuts out a third card.
void TMatchThemUpBoard::Click(TMatchCard& card)
{
    if (card.isFaceDown == 0 || card.showFace != 0)
        return;
    if (state == TMatchThemUpState::NO_CARDS)
        state = TMatchThemUpState::ONE_CARD;
    else if (state == TMatchThemUpState::ONE_CARD)
        state = TMatchThemUpState::TWO_CARDS;
    else
        return;
    card.showFace = 1;
    PlayFlipSound();
}

void TMatchThemUpBoard::ShowFrontOfCard(TMatchCard& card, float delta)
{
    // A requested turn runs only from face down to face up; FlipCards sets flipCard directly for
    // the way back.
    if (card.showFace != 0)
        card.flipCard = card.isFaceDown != 0 ? 1 : 0;
    if (card.flipCard == 0)
    {
        card.timer = 0;
        return;
    }
    card.flipSpeed = 0.015f;
    card.timer += card.flipSpeed * delta;
    card.scaleX = card.isFaceDown != 0 ? SmoothStep(-1, 1, std::min(card.timer, 1.0f))
                                       : SmoothStep(1, -1, std::min(card.timer, 1.0f));
    if (card.timer < 1)
        return;
    card.scaleX = card.isFaceDown != 0 ? 1.0f : -1.0f;
    card.scaleY = 1;
    // The side changes only here, at the end of the turn. At 0.015 per tick that is 67 ticks with
    // a delta of 1.
    card.isFaceDown = card.isFaceDown != 0 ? 0 : 1;
    card.timer = 0;
    card.showFace = 0;
    card.flipCard = 0;
}

void TMatchThemUpBoard::Leave(TMatchCard& card, float delta)
{
    // A matched card spins and shrinks away over 100 ticks.
    card.timer += 0.01f * delta;
    const float t = std::min(card.timer, 1.0f);
    card.scaleX = card.scaleY = SmoothStep(1, 0, t);
    card.rotation = SmoothStep(0, 360, t);
}

// Starts a turn for cards still in play, or with onlyFaceUp just for those showing their face. One
// sound covers the whole group, and none plays when no card turns, as after a match.
void TMatchThemUpBoard::FlipCards(int onlyFaceUp)
{
    int any = 0;
    for (TMatchCard& card : cards)
    {
        if (card.remove != 0 || (onlyFaceUp != 0 && card.isFaceDown != 0))
            continue;
        card.flipCard = 1;
        any = 1;
    }
    if (any != 0)
        PlayFlipSound();
}

void TMatchThemUpBoard::PlayFlipSound()
{
    Emit(TMatchThemUpEventKind::CardFlip, random.Float(0.75f, 1.25f));
}

void TMatchThemUpBoard::Emit(TMatchThemUpEventKind kind, float pitch)
{
    events.push_back({kind, pitch, {}});
}

int TMatchThemUpBoard::Inside(const TMatchCard& card, float px, float py) const
{
    // The edges count as inside. At the default size a card at x = 357 takes clicks from 312 to
    // 402, and its neighbour starts at 412, so one click reaches one card.
    return std::fabs(px - card.x) <= setup.cardWidth / 2 && std::fabs(py - card.y) <= setup.cardHeight / 2 ? 1 : 0;
}

void TMatchThemUpBoard::PlaceCards(const std::vector<TMatchCard>& placed, TMatchThemUpState placedState)
{
    cards = placed;
    state = placedState;
    // RESET counts down from 10 and the other timed states count up from 0, so each placed state
    // starts with its full length.
    timer = placedState == TMatchThemUpState::RESET ? 10.0f : 0.0f;
}
