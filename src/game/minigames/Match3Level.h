#pragma once

#include "framework/core/Random.h"
#include "game/minigames/Match3Board.h"
#include "game/minigames/MiniGameClock.h"
#include "game/minigames/MiniGameOutcome.h"
#include "game/minigames/MiniGamePoints.h"

#include <utility>
#include <vector>

// One match-3 game: the board, the swap the player is making, cascades, hints, reshuffles when no move is left,
// the three kinds to collect, the points and the clock. The overlay feeds it the pointer and the time each tick,
// draws what it holds and turns its events into sounds and particles.

// Play states; the two unused numbers are kept so the values stay those scripts read.
enum class TMatch3State
{
    INIT_GEMS = 0, // a new board drops in
    REMOVE_GEMS = 1,
    GEMS_SWAPPING = 2, // a valid swap slides
    WAITING = 3,
    CLICKED = 4,
    GEM_CLICKED = 5, // one sweet is selected
    GEMS_FADING = 6,
    GEMS_FALLING = 7,
    GEMS_SWAPPING_FALSE_1 = 8, // a swap that makes no line slides forward
    GEMS_SWAPPING_FALSE_2 = 9, // ... and back
    UNCLICKED_GEM = 10,        // a selection was just cancelled; short input pause
    CLEAR_BOARD = 11,          // no move left: the board falls away
    SHOW_HINT = 12,
};

enum class TMatch3EventKind
{
    ButtonClick,      // "buttonclick": a click on the board was taken
    Slide,            // "slide": a swap starts
    WrongMatch,       // "wrongmatch": a swap that makes no line turns back
    Thud,             // "thud": the sweets have landed
    CoinCollected,    // "coin-collected": once per match or cascade step
    SweetCleared,     // a small cross at (x, y), a matched sweet's centre
    RequiredAdvanced, // a large cross at (x, y), the icon of a kind still needed that a match advanced
    Match,            // "correctMatch": after the RequiredAdvanced events of a match
    Hint,             // "magic1": the hint starts on HintCoord()
    NoMoreMoves,      // "achievement" and the "nomoremoves" banner: the board is cleared and dealt again
    ClockTick,        // a new second: tick holds the sound and its pitch
};

struct TMatch3Event
{
    TMatch3EventKind kind;
    float x = 0;
    float y = 0;
    TClockTick tick;
};

// The pointer as the overlay sees it this tick, in design coordinates.
struct TMatch3Pointer
{
    float x = -1;
    float y = -1;
    int hit = 0;  // a button went down since the last tick
    int down = 0; // a button is held
};

// A kind to collect and where its icon stands.
struct TRequiredLolly
{
    int typ = 0;
    int amount = 0; // still needed
    float rx = 0;
    float ry = 0;
};

// Where and how one sweet is drawn this frame (top-left of its 80 x 80 cell, before the screen offset).
struct TLollyPose
{
    float x = 0;
    float y = 0;
    float alpha = 1;
    float scale = 1;
    int angle = 0;
};

struct TMatch3Setup
{
    int offsetX = 312;          // the board's top-left on screen
    int offsetY = 224;
    int seconds = 30;           // on the clock at the start
    int nowMs = 0;
    float hintDelayTicks = 1200; // 6 seconds of logic ticks without a click
};

class TMatch3Level
{
public:
    static constexpr int TILE_SIZE = 80;
    static constexpr int RequiredKinds = 3;
    // Phase lengths in animation units; a phase gains 4 units per tick, so L units last L / 800 seconds.
    static constexpr int InitLength = 500;
    static constexpr int SwapLength = 300;
    static constexpr int FadeLength = 150;
    static constexpr int FallLength = 200;
    static constexpr int FalseForwardLength = 200;
    static constexpr int FalseBackLength = 125;
    static constexpr int ClearLength = 600;
    static constexpr int HintLength = 1000;
    static constexpr int UnclickPauseMs = 100;
    static constexpr int SweetPoints = 10;
    static constexpr int RequiredPoints = 50;

    // A freshly dealt board about to drop in, three kinds to collect and a started clock.
    TMatch3Level(TRandom& random, const TMatch3Setup& setup);

    // One tick while the game runs (the overlay stops calling once the end banner shows).
    std::vector<TMatch3Event> Logic(float delta, int nowMs, const TMatch3Pointer& pointer);
    // The end that is due: a win on a settled board with nothing left to collect, or the clock at 0. It stays due
    // until EndAccepted.
    TMiniGameOutcome Outcome() const;
    // The overlay showed the end; the clock stops and no end is due any more.
    void EndAccepted();

    // 0 not a neighbour of the selection, 1 a neighbour and the swap makes a line (the swap starts), 2 a
    // neighbour without a line. Needs a selection.
    int CheckClickedSquare(int x, int y);
    // The cell under a screen point; none off the board.
    TMatch3Coord CellAt(float mx, float my) const;
    TLollyPose Pose(int x, int y) const;

    TMatch3State State() const { return state; }
    const TMatch3Board& Board() const { return board; }
    TMatch3Coord Selected() const { return selectedLolly; }
    TMatch3Coord Next() const { return nextLolly; }
    TMatch3Coord HintCoord() const { return hintCoord; }
    float AnimationStep() const { return animationStep; }
    int AnimationMax() const { return animationMax; }
    const std::vector<TMatch3Coord>& MatchedLollies() const { return matchedLollies; }
    int Matched(int x, int y) const;
    const std::vector<TRequiredLolly>& Required() const { return requiredList; }
    int RequiredLeft() const;
    const TMiniGameClock& Clock() const { return clock; }
    TMiniGamePoints& Points() { return points; }
    int OffsetX() const { return offsetX; }
    int OffsetY() const { return offsetY; }
    int Complete() const { return complete; }

    // Puts a settled board in play, waiting for the player (scripts and tests).
    void PlaceBoard(const TMatch3Board& placed);
    // The kinds to collect, (kind, amount) pairs; their icons are placed in ascending kind order.
    void PlaceRequired(const std::vector<std::pair<int, int>>& kindsAndAmounts);

private:
    void CreateRequiredLollies();
    void Update(float delta, int nowMs, const TMatch3Pointer& pointer);
    int UpdateAnimationStep(float delta, int length);
    void AdvancePhase(float delta);
    void EndPhase();
    void EndFalling();
    void UpdateHint(float delta, int nowMs);
    void RestorePutAside();
    void PointerInput(int nowMs, const TMatch3Pointer& pointer);
    void CalcScore();
    void Emit(TMatch3EventKind kind, float x = 0, float y = 0);
    float CellCentreX(int x) const;
    float CellCentreY(int y) const;

    TRandom& random;
    TMatch3Board board;
    TMatch3State state = TMatch3State::INIT_GEMS;
    int complete = 0;
    TMiniGameOutcome due = TMiniGameOutcome::None;
    int offsetX = 0;
    int offsetY = 0;
    TMatch3Coord selectedLolly;
    TMatch3Coord nextLolly;
    TMatch3Coord hintCoord;
    float animationStep = 0;
    int animationMax = 2000;
    std::vector<TMatch3Coord> matchedLollies;
    int waitTime = 0;
    int preSelectedX = -1;
    int preSelectedY = -1;
    float hintTimer = 0;
    float maxHintTimer = 1200;
    std::vector<TRequiredLolly> requiredList; // ascending kind
    TMiniGameClock clock;
    TMiniGamePoints points;
    std::vector<TMatch3Event> events;
};
