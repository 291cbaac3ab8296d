/*
 * Connects the burger rules to the screen: clicks and elapsed milliseconds go into the assembly,
 * and the events it returns become sounds, rising points and clock updates. Each tick runs in a
 * fixed order of clicks, time, events, view animation and finally the offer of the end. The
 * assembly keeps the real countdown, while the clock member is only a face rebuilt from its
 * seconds. The automation methods at the end report the same rules and view positions that play
 * uses.
 */
#include "game/minigames/MiniAssembleBurger.h"

#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"

#include <array>
#include <string>

namespace
{
const char* StateName(TBurgerState state)
{
    switch (state)
    {
    case TBurgerState::Start: return "START";
    case TBurgerState::Lose: return "LOSE";
    case TBurgerState::Complete: return "COMPLETE";
    case TBurgerState::NewBurger: return "NEW_BURGER";
    case TBurgerState::HideBurger: return "HIDE_BURGER";
    case TBurgerState::ShowBurger: return "SHOW_BURGER";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new state is not named here.
    return "?";
}

// The picture of each food type, in type order; scripts read these names in the state output.
constexpr std::array<const char*, 9> FoodNames = {"bottombun", "burger", "cheese", "ketchup", "lettuce",
                                                  "slicedOnions", "tomato", "topbun", "bell"};

// The enumerator's value is the index, so it must lie between 0 and 8, and a new or moved food
// type needs the same change in FoodNames.
std::string FoodName(TFoodType food)
{
    return FoodNames[static_cast<size_t>(food)];
}

// The sound of a piece landing on the stack.
const char* LandingSound(TFoodType food)
{
    switch (food)
    {
    case TFoodType::Ketchup: return "splat";
    case TFoodType::Lettuce: return "lettuce";
    case TFoodType::Burger: return "burger";
    default: return "bread";
    }
}

// Changes only the letters A to Z, so the result does not depend on the locale and digits or other
// signs pass through unchanged.
std::string LowerId(const char* id)
{
    std::string lower(id);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
} // namespace

TMiniAssembleBurger::TMiniAssembleBurger() : TMiniGameScreen(TMiniGameKind::Burger)
{
    name = "burger";
}

TMiniAssembleBurger::~TMiniAssembleBurger() = default;

void TMiniAssembleBurger::Load()
{
    TMiniGameScreen::Load();
    for (const char* picture : {"particle10", "particle100"})
        Picture(picture);
    // The view gets its pictures through this screen's own Picture, so it needs no loader of its
    // own.
    view.Load([this](const std::string& pictureName) { return Picture(pictureName); });
    showKey = 82; // R
    tutorialNumber = 20;
}

void TMiniAssembleBurger::MiniGameInit()
{
    // A seed that was set is used exactly as given. Otherwise the drawn number has its lowest bit
    // set, so 6 becomes 7, and the generator is never seeded with 0.
    random.Seed(seed != 0 ? seed : Game->Random.Next() | 1u);
    // A set seed serves one game only; the next start draws its own unless SetSeed is called
    // again.
    seed = 0;
    // The generator is seeded before the rules receive it, so whatever they draw while being built
    // already follows the seed. Assigning here also destroys the previous game.
    game = std::make_unique<TBurgerAssembly>(random, StartSeconds());
    // The play area in the middle of the screen (the frame works its corner out again each tick).
    const int areaX = Game->ScreenWidth / 2 - minigamew / 2;
    const int areaY = Game->ScreenHeight / 2 - minigameh / 2;
    view.Place(static_cast<float>(areaX), static_cast<float>(areaY), static_cast<float>(minigamew),
               static_cast<float>(minigameh), static_cast<float>(Game->ScreenWidth));
    view.Reset(*game);
    // A fraction left over from the last game must not count towards this one.
    carriedMs = 0;
    finished = 0;
    // The returned tick is dropped, so the opening value appears without a sound.
    ShowSeconds(game->ClockSeconds());
    HeaderLoad("text/HeaderMiniGameBurger", static_cast<float>(Game->ScreenWidth) / 2, 90, 1);
}

// Puts the rules' seconds on the clock face. For a value of 10 it makes a clock of 11 and moves it
// on by 1000 ms, so it shows 10 and reports the tick that belongs to 10. Callers that want silence
// ignore the result.
TClockTick TMiniAssembleBurger::ShowSeconds(int seconds)
{
    // A clock one second ahead, counted down once: it then shows the rules' value with its hand and warning,
    // and says which tick that second plays.
    clock = TMiniGameClock::CreateMiniGameClock(seconds + 1, NowMs());
    return clock.Manage(NowMs() + 1000);
}

void TMiniAssembleBurger::MiniGameLogic()
{
    if (!game || finished)
        return;
    // The clicks first, then the time: a bell rung in the last moment is paid before the time is judged.
    Controls();
    game->Update(TickMilliseconds());
    for (const TBurgerEvent& event : game->TakeEvents())
        Apply(event);
    view.Animate(*game, PointerX(), PointerY(), Delta());
    // The end is offered again on each tick until OfferEnd accepts it; finished then stops input
    // and time, while drawing goes on.
    if (game->IsOver() && OfferEnd(TMiniGameOutcome::TimeUp))
        finished = 1;
}

// The ingredient buttons are asked first, so a point that lies on both a button and the bell
// counts for the button alone.
void TMiniAssembleBurger::Controls()
{
    if (!PointerHit())
        return;
    const float x = PointerX();
    const float y = PointerY();
    if (const std::optional<TFoodType> food = view.ButtonAt(x, y))
    {
        // Any result but Ignored clicks, so the sound confirms that the piece was taken, not that
        // it was right. The bell has no sound here because its BellRung event brings one.
        if (game->AddIngredient(*food) != TIngredientResult::Ignored)
            Sound("buttonclick");
        return;
    }
    if (view.OverBell(x, y))
        game->RingBell();
}

void TMiniAssembleBurger::Apply(const TBurgerEvent& event)
{
    const std::vector<TFood>& plate = game->Plate();
    // An event may carry an index outside the plate, so it is checked before use; without a piece
    // the height falls back to that of the bell.
    const bool onPlate = event.plateIndex >= 0 && event.plateIndex < static_cast<int>(plate.size());
    const float pieceY = onPlate ? view.PieceY(plate[static_cast<size_t>(event.plateIndex)]) : view.BellY();
    switch (event.kind)
    {
    case TBurgerEventKind::ClockTick: ClockSound(ShowSeconds(event.value)); break;
    // Sets the face to 0 without playing the tick.
    case TBurgerEventKind::TimeUp: ShowSeconds(0); break;
    case TBurgerEventKind::RightPiece:
        // The points rise from where the piece will land.
        if (onPlate)
            AddScoreParticle(view.PieceX(), view.LandingY(plate[static_cast<size_t>(event.plateIndex)].landingHeight),
                             event.value);
        break;
    case TBurgerEventKind::WrongPiece: break;
    case TBurgerEventKind::Landed: Sound(LandingSound(event.food)); break;
    case TBurgerEventKind::BellRung:
        view.PressBell();
        Sound("bell");
        break;
    case TBurgerEventKind::Served: AddScoreParticle(view.PieceX(), pieceY, event.value); break;
    case TBurgerEventKind::Spoilt: Sound("wrong_answer"); break;
    case TBurgerEventKind::NewOrder: break;
    }
}

// The rules take whole milliseconds, so the fraction is carried over: steps of 5.4 ms give 5, 5
// and then 6. Each call uses up the carried part, so it must run just once per tick.
int TMiniAssembleBurger::TickMilliseconds()
{
    carriedMs += Delta() * 1000.0f / static_cast<float>(Game->CalcAnimLength(1000));
    const int whole = static_cast<int>(carriedMs);
    carriedMs -= static_cast<float>(whole);
    return whole;
}

// The address stays the same through a game, since ShowSeconds assigns a new value to the same
// member.
const TMiniGameClock* TMiniAssembleBurger::GameClock() const
{
    return game ? &clock : nullptr;
}

void TMiniAssembleBurger::MiniGameDraw()
{
    if (game)
        view.Draw(*game, GetMiniGameAlpha(1));
}

// ---- automation ----

void TMiniAssembleBurger::DescribeGame(TStateWriter& state) const
{
    if (!game)
        return;
    state.Add("state", StateName(game->State()));
    state.Add("failing", game->Failing());
    state.Add("clockSeconds", game->ClockSeconds());
    state.Add("score", game->Score());
    std::vector<std::string> order;
    for (size_t i = 0; i < game->Order().size(); ++i)
    {
        const TOrderPiece& piece = game->Order()[i];
        TStateWriter entry;
        entry.Add("food", FoodName(piece.food));
        entry.AddBool("current", piece.Current != 0);
        entry.Add("x", static_cast<int>(view.OrderX()));
        entry.Add("y", static_cast<int>(view.OrderY(static_cast<int>(i))));
        order.push_back(entry.Json());
    }
    state.AddArray("order", order);
    state.Add("currentFoodIndex", game->CurrentFoodIndex());
    const std::optional<TFoodType> expected = game->ExpectedFood();
    // With no food expected the entry is still written, as an empty string, so scripts always find
    // the key.
    state.Add("expected", expected ? FoodName(*expected) : std::string());
    std::vector<std::string> plate;
    for (const TFood& piece : game->Plate())
    {
        TStateWriter entry;
        entry.Add("food", FoodName(piece.food));
        entry.AddBool("landed", piece.onPlate != 0);
        entry.Add("x", static_cast<int>(view.PieceX()));
        entry.Add("y", static_cast<int>(view.PieceY(piece)));
        plate.push_back(entry.Json());
    }
    state.AddArray("plate", plate);
    state.Add("arrowX", static_cast<int>(view.ArrowX()));
    state.Add("arrowY", static_cast<int>(view.ArrowY()));
}

// The eight ingredient buttons by their names in lower case ("bttopbun" ...) and the "bell"; each is enabled
// while a click on it counts.
void TMiniAssembleBurger::ListGameButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!game)
        return;
    for (const TFoodButtonSpot& button : view.Buttons())
    {
        TButtonSpot spot;
        spot.id = LowerId(button.id);
        spot.caption = FoodName(button.food);
        spot.x = button.x;
        spot.y = button.y;
        spot.w = static_cast<int>(button.w);
        spot.h = static_cast<int>(button.h);
        // Every ingredient button shares this one answer, which says whether a piece can be added
        // now, not whether it is the right one.
        spot.enabled = game->CanAddIngredient();
        buttons.push_back(spot);
    }
    TButtonSpot bell;
    bell.id = "bell";
    bell.caption = "bell";
    bell.x = view.BellX();
    bell.y = view.BellY();
    bell.w = static_cast<int>(view.BellWidth());
    bell.h = static_cast<int>(view.BellHeight());
    bell.enabled = game->CanRingBell();
    buttons.push_back(bell);
}
