#pragma once

#include "framework/core/Random.h"
#include "game/minigames/MiniGameScreen.h"
#include "game/minigames/PipeLevel.h"
#include "game/minigames/PipesView.h"

#include <cstdint>
#include <memory>
#include <optional>

// The fix-the-pipes overlay: hands the rules the player's clicks on the grid and the time, draws the grid, the
// queue and the water, and turns what the rules report into the thud, twist, gurgle and splash sounds, the leak's
// drops and the points of each pipe the water enters.
class TMiniFixThePipes : public TMiniGameScreen
{
public:
    // Drops flying out of a leaking pipe.
    static constexpr int LEAK_DROPS = 41;

    TMiniFixThePipes();
    ~TMiniFixThePipes() override;

    void Load() override;
    // The next game deals from this seed (scripts and tests); 0 takes a seed from the game's generator.
    void SetSeed(std::uint64_t nextSeed) { seed = nextSeed; }
    // The game under way; none before the first Show.
    const TPipeLevel* Level() const { return level.get(); }

protected:
    void MiniGameInit() override;
    void MiniGameLogic() override;
    void MiniGameDraw() override;
    const TMiniGameClock* GameClock() const override;
    void DescribeGame(TStateWriter& game) const override;
    void ListGameButtons(std::vector<TButtonSpot>& buttons) const override;

private:
    float GridX() const;
    float GridY() const;
    std::optional<TPipeCell> PointerCell() const;
    void Apply(const TPipeEvent& event);
    void Leak(const TPipeEvent& event);
    // Shows the rules' seconds on the frame's clock; answers the tick the new second plays.
    TClockTick ShowSeconds(int seconds);
    // The whole milliseconds of this tick for the rules; a paused game (tutorial page) gives them none.
    int TickMilliseconds();

    TRandom random;
    std::uint64_t seed = 0;
    std::unique_ptr<TPipeLevel> level;
    TPipesView view;
    TMiniGameClock clock;
    float carriedMs = 0; // part of a millisecond not yet given to the rules
    int finished = 0;
};
