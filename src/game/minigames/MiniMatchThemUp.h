#pragma once

#include "framework/core/Random.h"
#include "game/minigames/MatchThemUpBoard.h"
#include "game/minigames/MiniGameScreen.h"

#include <cstdint>
#include <memory>

// The match-them-up overlay: draws the twelve cards turning and leaving, feeds the rules the pointer each tick
// and turns what they report into the card, match and mismatch sounds.
class TMiniMatchThemUp : public TMiniGameScreen
{
public:
    TMiniMatchThemUp();
    ~TMiniMatchThemUp() override;

    void Load() override;
    // The next game deals from this seed (scripts and tests); 0 takes a seed from the game's generator.
    void SetSeed(std::uint64_t nextSeed) { seed = nextSeed; }
    // The game under way; none before the first Show.
    const TMatchThemUpBoard* Board() const { return board.get(); }

protected:
    void MiniGameInit() override;
    void MiniGameLogic() override;
    void MiniGameDraw() override;
    const TMiniGameClock* GameClock() const override;
    void DescribeGame(TStateWriter& game) const override;
    void ListGameButtons(std::vector<TButtonSpot>& buttons) const override;

private:
    void Apply(const TMatchThemUpEvent& event);
    void DrawCard(const TMatchCard& card) const;

    TRandom random;
    std::uint64_t seed = 0;
    std::unique_ptr<TMatchThemUpBoard> board;
    int finished = 0;
};
