#pragma once

#include "framework/resources/GameImage.h"
#include "game/play/Deck.h"
#include "game/play/DiscardPile.h"
#include "game/play/GameCardPile.h"
#include "game/play/LevelFile.h"
#include "game/play/MovingCardPile.h"

#include <functional>
#include <string>

// One solitaire table: the shuffled stock, the cards dealt from a level file onto the table, the discard pile,
// the pile of special cards in flight and the background picture. The play screen owns one and draws its piles.
class TLevel
{
public:
    // The level every unreadable level file falls back to.
    static constexpr const char* FallbackLevel = "5peaks";

    std::string filename;
    std::string levelName;
    int checkOverlapTimer = 0;
    // Set by the deal: the cards' faces are worked out as soon as the last dealt card lands, not at the next
    // regular pass.
    bool dealLanding = false;
    TDeckRef deck;
    std::shared_ptr<TDiscardPile> discardPile;
    std::shared_ptr<TGameCardPile> gameCardPile;
    std::shared_ptr<TMovingCardPile> movingPile;
    TGameImageRef backgroundImg;
    std::string backgroundFileName;

    // Debug trace lines; dropped when not set.
    std::function<void(const std::string&)> Log;
    // Problems the level recovered from (a level file that could not be read); the owner sends them to the
    // error log. Dropped when not set.
    std::function<void(const std::string&)> LogProblem;

    // 1 while a card of the stock, discard pile or table moves (special cards in flight do not count).
    static int CardsMoving(const TLevel& level);
    void SetUpLevel();
    // Deals the level file name + ".xml"; an unreadable or foreign file falls back to the fallback level, and a
    // fallback that cannot be read or a level that deals no table card is fatal.
    void LoadLevel(const std::string& name);
    void ClearLevel();
    void Manage();
    void Draw();

    // Deals the cards of a level file onto the table of a set-up level; answers the number dealt.
    int Deal(const TLevelFile& file);
    // The stock's and the discard pile's centres: either side of x 527, gap = half a card + 10 apart.
    static float PileGap(const TGameImageRef& faceAtlas);

private:
    void Trace(const std::string& line) const;
    TLevelFile ReadOrFallBack(const std::string& path);
    void DealCard(const TPlacedCard& placed);
    TCardRef TakeCardFor(const TPlacedCard& placed);
    void DressCard(TCard& card, const TPlacedCard& placed);
};
