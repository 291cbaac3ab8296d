/*
 * Runs one burger game as a state machine that advances in fixed 5 ms steps. A click acts at once
 * through AddIngredient or RingBell and changes plate, score and state; Update then turns elapsed
 * time into steps that run the clock, the current phase, the moving pieces and the spoil check, in
 * that order. The failing value links both sides: it blocks clicks after a mistake and tells
 * HideBurger and NewBurger whether to keep or replace the order. What happened is queued as events
 * until TakeEvents collects it.
 */
#include "game/minigames/BurgerAssembly.h"

#include <algorithm>

namespace
{
float SmoothStep(float t)
{
    return t * t * (3 - 2 * t);
}

// Squaring the smooth curve slows the start further: at t = 0.5 SmoothStep gives 0.5 and its
// square 0.25, so a quarter of the way is covered at half time.
float EaseIn(float from, float to, float t)
{
    const float s = SmoothStep(t);
    return from + s * s * (to - from);
}

bool IsBuilding(TBurgerState state)
{
    return state == TBurgerState::Start || state == TBurgerState::ShowBurger;
}
} // namespace

// Negative seconds count as zero, and a zero clock ends the game on the first step. The first
// order appears at full size in the Start state, so it does not grow in and queues no NewOrder
// event.
TBurgerAssembly::TBurgerAssembly(TRandom& random, int clockSeconds)
    : random(&random), clockMs(std::max(0, clockSeconds) * 1000)
{
    CreateNewFood(ORDER_SCALE);
}

// The order is stored top bun first but built from its end: two fillings make four pieces,
// building begins at index 3 with the bottom bun, and the index counts down to -1.
void TBurgerAssembly::CreateNewFood(float startScale)
{
    stackHeight = 0;
    order.clear();
    order.push_back({TFoodType::TopBun, 0, startScale});
    const int fillings = random->Int(MIN_FILLINGS, MAX_FILLINGS);
    int previous = -1;
    for (int i = 0; i < fillings; ++i)
    {
        // Two neighbours never match; the same filling may come back further down.
        int filling = random->Int(static_cast<int>(TFoodType::Burger), static_cast<int>(TFoodType::Tomato));
        while (filling == previous)
            filling = random->Int(static_cast<int>(TFoodType::Burger), static_cast<int>(TFoodType::Tomato));
        order.push_back({static_cast<TFoodType>(filling), 0, startScale});
        previous = filling;
    }
    order.push_back({TFoodType::BottomBun, 0, startScale});
    currentFoodIndex = static_cast<int>(order.size()) - 1;
    SetCurrentFoodValue();
}

void TBurgerAssembly::SetCurrentFoodValue()
{
    for (TOrderPiece& piece : order)
        piece.Current = 0;
    // The index runs below zero once the top bun is down: test it before reading the order.
    if (currentFoodIndex < 0)
    {
        state = TBurgerState::Complete;
        // The enlarged top bun must be set back here, because the Start phase that sizes the
        // pieces no longer runs. An order still growing in jumps to full size.
        for (TOrderPiece& piece : order)
            piece.scale = ORDER_SCALE;
        return;
    }
    order[currentFoodIndex].Current = 1;
}

std::optional<TFoodType> TBurgerAssembly::ExpectedFood() const
{
    if (currentFoodIndex < 0 || currentFoodIndex >= static_cast<int>(order.size()))
        return std::nullopt;
    return order[currentFoodIndex].food;
}

// Rounds up: 4001 ms shows 5, 4000 ms shows 4, and 0 appears only when no time is left.
int TBurgerAssembly::ClockSeconds() const
{
    return (clockMs + 999) / 1000;
}

bool TBurgerAssembly::CanAddIngredient() const
{
    // Nothing while a spoilt burger settles, nor while a finished one hides: clicking the top bun then used to
    // complete the burger again and again.
    return failing == 0 && IsBuilding(state) && ExpectedFood().has_value();
}

TIngredientResult TBurgerAssembly::AddIngredient(TFoodType food)
{
    // This test comes first because the dereference below needs an expected food. Without the Bell
    // check, a bell passed in would count as a wrong piece.
    if (!CanAddIngredient() || food == TFoodType::Bell)
        return TIngredientResult::Ignored;
    if (food != *ExpectedFood())
    {
        // The wrong piece lands on the stack, but stackHeight and the index stay put, since the
        // whole burger is about to go.
        DropPiece(food);
        failing = 1;
        Emit(TBurgerEventKind::WrongPiece, food, 0, static_cast<int>(plate.size()) - 1);
        return TIngredientResult::Wrong;
    }
    // The lift is added before the drop so that it raises the top bun itself: with one filling the
    // pieces land at 0, 18 and 36 + 15 = 51.
    if (food == TFoodType::TopBun)
        stackHeight += TOP_BUN_LIFT;
    DropPiece(food);
    score += PIECE_POINTS;
    Emit(TBurgerEventKind::RightPiece, food, PIECE_POINTS, static_cast<int>(plate.size()) - 1);
    stackHeight += FOOD_DIFF_Y;
    --currentFoodIndex;
    SetCurrentFoodValue();
    return TIngredientResult::Right;
}

void TBurgerAssembly::DropPiece(TFoodType food)
{
    TFood piece;
    piece.food = food;
    piece.landingHeight = stackHeight;
    plate.push_back(piece);
}

bool TBurgerAssembly::CanRingBell() const
{
    return failing == 0 && (IsBuilding(state) || state == TBurgerState::Complete);
}

TBellResult TBurgerAssembly::RingBell()
{
    if (!CanRingBell())
        return TBellResult::Ignored;
    Emit(TBurgerEventKind::BellRung);
    if (state == TBurgerState::Complete)
    {
        Serve();
        return TBellResult::Served;
    }
    // With nothing on the plate there is nothing to spoil, so failing stays 0 and building goes
    // on.
    if (plate.empty())
        return TBellResult::Rung;
    failing = 1;
    return TBellResult::Early;
}

void TBurgerAssembly::Serve()
{
    // Paid at once, so a bell in the clock's last moment is never judged as time up first.
    score += SERVE_POINTS;
    Emit(TBurgerEventKind::Served, TFoodType::TopBun, SERVE_POINTS, static_cast<int>(plate.size()) - 1);
    // The flag stops a running bounce from writing the scale that HideBurger brings down. Failing
    // is still 0 here, which makes the order shrink away too.
    for (TFood& piece : plate)
        piece.shrinking = 1;
    state = TBurgerState::HideBurger;
}

void TBurgerAssembly::Update(int elapsedMs)
{
    // The remainder carries over: 16 ms runs three steps and leaves 1 ms for the next call.
    pendingMs += std::max(0, elapsedMs);
    while (pendingMs >= TICK_MS)
    {
        pendingMs -= TICK_MS;
        Step();
    }
}

std::vector<TBurgerEvent> TBurgerAssembly::TakeEvents()
{
    std::vector<TBurgerEvent> taken;
    taken.swap(events);
    return taken;
}

void TBurgerAssembly::Step()
{
    RunClock();
    // The state test lets TimeUp fire once. Lose is set before the phase runs, so a burger being
    // hidden or shown stops there, while AnimatePlate still lets falling pieces land.
    if (clockMs == 0 && state != TBurgerState::Lose)
    {
        Emit(TBurgerEventKind::TimeUp);
        state = TBurgerState::Lose;
    }
    RunPhase();
    AnimatePlate();
    CheckFailing();
}

void TBurgerAssembly::RunClock()
{
    if (clockMs == 0)
        return;
    const int shownBefore = ClockSeconds();
    clockMs = std::max(0, clockMs - TICK_MS);
    // From 10000 ms the first tick comes at 9000 with value 9; the last, with value 0, comes just
    // before TimeUp.
    if (ClockSeconds() != shownBefore)
        Emit(TBurgerEventKind::ClockTick, TFoodType::BottomBun, ClockSeconds());
}

void TBurgerAssembly::RunPhase()
{
    switch (state)
    {
    case TBurgerState::Start:
        for (TOrderPiece& piece : order)
            piece.scale = piece.Current ? CURRENT_ORDER_SCALE : ORDER_SCALE;
        break;
    case TBurgerState::HideBurger:
        HideBurger();
        break;
    case TBurgerState::NewBurger:
        NewBurger();
        break;
    case TBurgerState::ShowBurger:
        ShowBurger();
        break;
    case TBurgerState::Complete:
    case TBurgerState::Lose:
        break;
    }
}

void TBurgerAssembly::HideBurger()
{
    bool hidden = true;
    for (TFood& piece : plate)
    {
        // Clamping gives exactly 0, which the equality test relies on. A full-size piece is gone
        // after about 20 steps, or 100 ms.
        piece.scale = std::max(0.0f, piece.scale - PLATE_SHRINK_STEP);
        hidden = hidden && piece.scale == 0;
    }
    // A spoilt burger keeps its order; a served one takes its order away with it.
    if (failing == 0)
        for (TOrderPiece& piece : order)
        {
            piece.scale = std::max(0.0f, piece.scale - ORDER_SCALE_STEP);
            hidden = hidden && piece.scale == 0;
        }
    if (hidden)
        state = TBurgerState::NewBurger;
}

void TBurgerAssembly::NewBurger()
{
    plate.clear();
    // A served burger arrives with failing 0 and gets a new order; a spoilt one arrives with 2 and
    // restarts the same order from the bottom bun.
    if (failing == 0)
    {
        CreateNewFood(0);
        state = TBurgerState::ShowBurger;
        Emit(TBurgerEventKind::NewOrder);
        return;
    }
    failing = 0;
    stackHeight = 0;
    currentFoodIndex = static_cast<int>(order.size()) - 1;
    state = TBurgerState::Start;
    SetCurrentFoodValue();
}

void TBurgerAssembly::ShowBurger()
{
    bool shown = true;
    for (TOrderPiece& piece : order)
    {
        // The clamp makes the comparison with ORDER_SCALE exact; growing from 0 takes about 30
        // steps, or 150 ms.
        piece.scale = std::min(ORDER_SCALE, piece.scale + ORDER_SCALE_STEP);
        shown = shown && piece.scale == ORDER_SCALE;
    }
    if (shown)
        state = TBurgerState::Start;
}

void TBurgerAssembly::AnimatePlate()
{
    bool landed = false;
    // The call stands left of the || so that a moving piece still gets its step after another one
    // has landed.
    for (size_t i = 0; i < plate.size(); ++i)
        if (plate[i].tweengo)
            landed = AnimatePiece(plate[i], static_cast<int>(i)) || landed;
    if (!landed)
        return;
    // The whole stack squashes together; a piece still in the air keeps falling.
    for (TFood& piece : plate)
        if (piece.onPlate)
        {
            piece.bounce = 1;
            piece.timer = 0;
            piece.tweengo = 1;
        }
}

// One step of a piece's fall or bounce; true when it has just landed.
bool TBurgerAssembly::AnimatePiece(TFood& piece, int index)
{
    // A fall takes 67 steps, or 335 ms, as 66 * 0.015 is only 0.99; a bounce stage takes about 20.
    const bool falling = piece.bounce == 0 && piece.fall;
    piece.timer = std::min(1.0f, piece.timer + (falling ? FALL_STEP : BOUNCE_STEP));
    if (!piece.shrinking && piece.bounce == 1)
        piece.scale = EaseIn(1, BOUNCE_SCALE, piece.timer);
    if (!piece.shrinking && piece.bounce == 2)
        piece.scale = EaseIn(BOUNCE_SCALE, 1, piece.timer);
    if (piece.timer < 1)
        return false;
    piece.timer = 0;
    if (falling)
    {
        piece.fall = 0;
        piece.onPlate = 1;
        Emit(TBurgerEventKind::Landed, piece.food, 0, index);
        return true;
    }
    if (piece.bounce == 0)
    {
        // Neither falling nor bouncing: nothing left to run.
        piece.tweengo = 0;
        return false;
    }
    // Stages run 1, 2, 3 and back to 0. Stage 3 changes no scale but keeps tweengo set, so a
    // spoilt burger also waits out this pause.
    piece.bounce = piece.bounce == 3 ? 0 : piece.bounce + 1;
    piece.tweengo = piece.bounce != 0 ? 1 : 0;
    return false;
}

void TBurgerAssembly::CheckFailing()
{
    if (failing != 1 || state == TBurgerState::Lose)
        return;
    // A spoilt burger stays until its falls and bounces end, so the wrong piece is seen to land.
    if (std::any_of(plate.begin(), plate.end(), [](const TFood& piece) { return piece.tweengo != 0; }))
        return;
    // Moving on to 2 keeps this block from running again for the same burger.
    failing = 2;
    for (TFood& piece : plate)
        piece.shrinking = 1;
    Emit(TBurgerEventKind::Spoilt);
    state = TBurgerState::HideBurger;
}

void TBurgerAssembly::Emit(TBurgerEventKind kind, TFoodType food, int value, int plateIndex)
{
    TBurgerEvent event;
    event.kind = kind;
    event.food = food;
    event.value = value;
    event.plateIndex = plateIndex;
    events.push_back(event);
}
