#pragma once

#include "framework/core/Random.h"
#include "game/minigames/BurgerAssembly.h"
#include "game/minigames/BurgerView.h"
#include "game/minigames/MiniGameScreen.h"

#include <cstdint>
#include <memory>

// The assemble-the-burger overlay: hands the rules the clicks on the ingredient buttons and the bell and the time,
// draws the plate, the order, the arrow and the buttons, and turns what the rules report into landing sounds, the
// bell, the spoilt burger's sound and the points of each right piece and served burger.
class TMiniAssembleBurger : public TMiniGameScreen
{
public:
    TMiniAssembleBurger();
    ~TMiniAssembleBurger() override;

    void Load() override;
    // The next game deals from this seed (scripts and tests); 0 takes a seed from the game's generator.
    void SetSeed(std::uint64_t nextSeed) { seed = nextSeed; }
    // The game under way; none before the first Show.
    const TBurgerAssembly* Assembly() const { return game.get(); }

protected:
    void MiniGameInit() override;
    void MiniGameLogic() override;
    void MiniGameDraw() override;
    const TMiniGameClock* GameClock() const override;
    void DescribeGame(TStateWriter& state) const override;
    void ListGameButtons(std::vector<TButtonSpot>& buttons) const override;

private:
    void Controls();
    void Apply(const TBurgerEvent& event);
    TClockTick ShowSeconds(int seconds);
    // The whole milliseconds of this tick for the rules; a paused game (tutorial page) gives them none.
    int TickMilliseconds();

    TRandom random;
    std::uint64_t seed = 0;
    std::unique_ptr<TBurgerAssembly> game;
    TBurgerView view;
    TMiniGameClock clock;
    float carriedMs = 0; // part of a millisecond not yet given to the rules
    int finished = 0;
};
