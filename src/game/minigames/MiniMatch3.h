#pragma once

#include "framework/core/Random.h"
#include "game/minigames/Match3Level.h"
#include "game/minigames/MiniGameScreen.h"

#include <cstdint>
#include <memory>

// The match-3 overlay: draws the board of sweets, the kinds still to collect and the hint, feeds the rules the
// pointer each tick and turns what they report into sounds, crosses and score numbers.
class TMiniMatch3 : public TMiniGameScreen
{
public:
    TMiniMatch3();
    ~TMiniMatch3() override;

    void Load() override;
    // The next game deals from this seed (scripts and tests); 0 takes a seed from the game's generator.
    void SetSeed(std::uint64_t nextSeed) { seed = nextSeed; }
    // The game under way; none before the first Show.
    const TMatch3Level* Level() const { return level.get(); }

protected:
    void MiniGameInit() override;
    void MiniGameLogic() override;
    void MiniGameDraw() override;
    const TMiniGameClock* GameClock() const override;
    void DescribeGame(TStateWriter& game) const override;
    void ListGameButtons(std::vector<TButtonSpot>& buttons) const override;

private:
    void Apply(const TMatch3Event& event);
    void Cross(float x, float y, float fadeMs, float rotationSpeed, float scale, float scaleSpeed);
    void NoMoreMovesBanner();
    void DrawGrid() const;
    void DrawLollies() const;
    void DrawLolly(int x, int y) const;
    void DrawRequired() const;

    TRandom random;
    std::uint64_t seed = 0;
    std::unique_ptr<TMatch3Level> level;
    int finished = 0;
};
