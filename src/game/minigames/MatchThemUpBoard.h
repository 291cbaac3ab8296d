#pragma once

#include "framework/core/Random.h"
#include "game/minigames/MiniGameClock.h"
#include "game/minigames/MiniGameOutcome.h"
#include "game/minigames/MiniGamePoints.h"

#include <string>
#include <vector>

// One match-them-up game: twelve cards in six pairs shown, turned face down, and turned two at a time by the
// player; a pair leaves the table and scores. The overlay feeds it the pointer and the time each tick, draws the
// cards from their plain values and turns its events into sounds.

// One card on the table. Its face shows while scaleX > 0; with scaleX <= 0 the back shows at (-scaleX, scaleY),
// so a turn that runs scaleX from 1 to -1 reads as the card flipping about its upright axis.
struct TMatchCard
{
    int id = 0;          // picture 1 to 6; two cards share each
    int isFaceDown = 0;
    int shuffleorder = 0;
    int showFace = 0;    // the player asked to turn it face up
    int flipCard = 0;    // a turn is running
    float timer = 0;     // progress of the turn or of the leaving, 0 to 1
    float flipSpeed = 0.02f;
    int remove = 0;      // leaving the table
    float x = 0;         // centre on screen
    float y = 0;
    float scaleX = 0;
    float scaleY = 0;
    float rotation = 0;  // degrees, while leaving

    // "match" + id
    std::string FaceImage() const;
};

enum class TMatchThemUpState
{
    NO_CARDS = 0,  // waiting for the first card
    ONE_CARD = 1,
    TWO_CARDS = 2, // waiting for both turns to end
    RESET = 3,     // pause before the turned cards go back
    CHECK = 4,
    START = 5,     // the cards grow in
    REMOVE = 6,
    WAIT = 7,      // the cards are shown face up before they turn
    FINISH = 8,
};

enum class TMatchThemUpEventKind
{
    CardFlip,    // "card" at pitch
    PairMatched, // "correctMatch"
    Mismatch,    // "wrongmatch"
    ClockTick,   // a new second: tick holds the sound and its pitch
};

struct TMatchThemUpEvent
{
    TMatchThemUpEventKind kind;
    float pitch = 1.0f;
    TClockTick tick;
};

struct TMatchThemUpPointer
{
    float x = -1;
    float y = -1;
    int hit = 0; // a button went down since the last tick
};

struct TMatchThemUpSetup
{
    int screenWidth = 1024;
    int screenHeight = 768;
    float cardWidth = 90; // the face picture's size, for clicks
    float cardHeight = 130;
    int seconds = 20;
    int nowMs = 0;
};

class TMatchThemUpBoard
{
public:
    static constexpr int Pairs = 6;
    static constexpr int Columns = 4;
    static constexpr int Rows = 3;
    static constexpr int CardPoints = 50; // per card of a pair

    // A fresh table growing in face up, and a started clock.
    TMatchThemUpBoard(TRandom& random, const TMatchThemUpSetup& setup);

    // One tick while the game runs (the overlay stops calling once the end banner shows).
    std::vector<TMatchThemUpEvent> Logic(float delta, int nowMs, const TMatchThemUpPointer& pointer);
    // The end that is due: every pair gone, or the clock at 0. It stays due until EndAccepted.
    TMiniGameOutcome Outcome() const;
    void EndAccepted();

    // Where the card of a column and row lies.
    float SlotX(int column) const;
    float SlotY(int row) const;

    TMatchThemUpState State() const { return state; }
    float Timer() const { return timer; }
    // The cards on the table, column by column, top to bottom.
    const std::vector<TMatchCard>& Cards() const { return cards; }
    const TMiniGameClock& Clock() const { return clock; }
    TMiniGamePoints& Points() { return points; }

    // Puts cards on the table in a given state (scripts and tests).
    void PlaceCards(const std::vector<TMatchCard>& placed, TMatchThemUpState placedState);

private:
    void CreateCards();
    void StateStep(float delta);
    void Check();
    void Manage(float delta, const TMatchThemUpPointer& pointer);
    void Click(TMatchCard& card);
    static void ShowFrontOfCard(TMatchCard& card, float delta);
    static void Leave(TMatchCard& card, float delta);
    void FlipCards(int onlyFaceUp);
    void PlayFlipSound();
    void Emit(TMatchThemUpEventKind kind, float pitch = 1.0f);
    int Inside(const TMatchCard& card, float px, float py) const;

    TRandom& random;
    TMatchThemUpSetup setup;
    std::vector<TMatchCard> cards;
    TMatchThemUpState state = TMatchThemUpState::START;
    TMiniGameOutcome due = TMiniGameOutcome::None;
    float timer = 0;
    TMiniGameClock clock;
    TMiniGamePoints points;
    std::vector<TMatchThemUpEvent> events;
};
