#pragma once

#include "framework/core/Random.h"

#include <optional>
#include <vector>

// The rules of assemble the burger: the order, the pieces falling onto the plate and bouncing, the bell, serving
// and spoiling, and the clock. It holds no images, sounds or timers of the application: the burger screen passes
// in the player's clicks and then the milliseconds that went by, draws the values and plays the events.

enum class TFoodType
{
    BottomBun = 0,
    Burger = 1,
    Cheese = 2,
    Ketchup = 3,
    Lettuce = 4,
    Onion = 5,
    Tomato = 6,
    TopBun = 7,
    Bell = 8
};

enum class TBurgerState
{
    Start = 1,      // building the order
    Lose = 3,       // the clock ran out: the game is over
    Complete = 4,   // every piece is on the plate; only the bell counts
    NewBurger = 6,  // the plate is cleared and the next order (or the same one after a spoilt burger) is set
    HideBurger = 7, // a served or spoilt burger shrinks away
    ShowBurger = 8  // a new order grows in; building may go on meanwhile
};

// A piece on the plate, bottom first.
struct TFood
{
    TFoodType food = TFoodType::BottomBun;
    float landingHeight = 0; // design pixels above the plate's first landing line
    int bounce = 0;          // 0 none, 1 squash, 2 stretch back, 3 rest
    int fall = 1;            // dropping from above the screen
    int onPlate = 0;
    int tweengo = 1; // a fall or a bounce runs
    float timer = 0; // 0 to 1 through the fall (eased in) or the bounce stage
    float scale = 1;
    int shrinking = 0; // thrown away or served: scale falls to 0 and the bounce leaves it alone
};

// A piece of the order column, top bun first.
struct TOrderPiece
{
    TFoodType food = TFoodType::TopBun;
    int Current = 0; // the piece expected next
    float scale = 0.6f;
};

enum class TBurgerEventKind
{
    ClockTick,  // value: the seconds now shown
    TimeUp,     // the clock reached zero: the game is over
    RightPiece, // food, plateIndex; value: points
    WrongPiece, // food, plateIndex
    Landed,     // food, plateIndex: the piece hit the stack
    BellRung,
    Served,     // value: points; plateIndex: the top of the stack
    Spoilt,     // the spoilt burger is thrown away
    NewOrder    // a new order grows in
};

struct TBurgerEvent
{
    TBurgerEventKind kind = TBurgerEventKind::ClockTick;
    TFoodType food = TFoodType::BottomBun;
    int value = 0;
    int plateIndex = -1;
};

enum class TIngredientResult
{
    Ignored, // not now: only while building or while a new order grows in
    Right,
    Wrong // the burger is spoilt
};

enum class TBellResult
{
    Ignored, // not now
    Rung,    // an empty plate: only the sound
    Served,  // the burger was complete and paid
    Early    // a partly built burger is spoilt
};

class TBurgerAssembly
{
public:
    static constexpr int TICK_MS = 5; // pieces and scales move in steps of this many milliseconds
    static constexpr int MIN_FILLINGS = 1;
    static constexpr int MAX_FILLINGS = 4;
    static constexpr float FOOD_DIFF_Y = 18; // height each right piece adds to the stack
    static constexpr float TOP_BUN_LIFT = 15;
    static constexpr float FALL_STEP = 0.015f;
    static constexpr float BOUNCE_STEP = 0.05f;
    static constexpr float BOUNCE_SCALE = 1.02f;
    static constexpr float PLATE_SHRINK_STEP = 0.05f;
    static constexpr float ORDER_SCALE = 0.6f;
    static constexpr float CURRENT_ORDER_SCALE = 0.7f;
    static constexpr float ORDER_SCALE_STEP = 0.02f;
    static constexpr int PIECE_POINTS = 10;
    static constexpr int SERVE_POINTS = 100;

    // A fresh game with its first order; the clock holds clockSeconds. The generator must outlive the game.
    TBurgerAssembly(TRandom& random, int clockSeconds);

    bool CanAddIngredient() const;
    // Drops a piece of that food on the plate: the expected one scores, any other spoils the burger.
    TIngredientResult AddIngredient(TFoodType food);
    bool CanRingBell() const;
    TBellResult RingBell();
    // Runs the clock, the falls, bounces and phases for this many milliseconds, then judges the time. Give the
    // clicks of a frame before its time, so that a click in the last moment still counts.
    void Update(int elapsedMs);
    // The events since the last call, oldest first.
    std::vector<TBurgerEvent> TakeEvents();

    TBurgerState State() const { return state; }
    bool IsOver() const { return state == TBurgerState::Lose; }
    // 0 normal; 1 spoilt and still settling; 2 being thrown away.
    int Failing() const { return failing; }
    const std::vector<TOrderPiece>& Order() const { return order; }
    // Index in the order of the expected piece; -1 once all are on the plate.
    int CurrentFoodIndex() const { return currentFoodIndex; }
    // None once the burger is complete.
    std::optional<TFoodType> ExpectedFood() const;
    const std::vector<TFood>& Plate() const { return plate; }
    int ClockMs() const { return clockMs; }
    // The seconds the clock shows: a started second counts whole.
    int ClockSeconds() const;
    int Score() const { return score; }

private:
    void CreateNewFood(float startScale);
    void SetCurrentFoodValue();
    void DropPiece(TFoodType food);
    void Serve();
    void Step();
    void RunClock();
    void RunPhase();
    void HideBurger();
    void NewBurger();
    void ShowBurger();
    void AnimatePlate();
    bool AnimatePiece(TFood& piece, int index);
    void CheckFailing();
    void Emit(TBurgerEventKind kind, TFoodType food = TFoodType::BottomBun, int value = 0, int plateIndex = -1);

    TRandom* random;
    TBurgerState state = TBurgerState::Start;
    int failing = 0;
    std::vector<TOrderPiece> order;
    int currentFoodIndex = 0;
    std::vector<TFood> plate;
    float stackHeight = 0; // where the next right piece lands, above the first landing line
    int clockMs = 0;
    int pendingMs = 0; // milliseconds not yet run as a whole step
    int score = 0;
    std::vector<TBurgerEvent> events;
};
