// The play screen's bot: it chooses on what a player sees and clicks where a player would click, through the same
// controls (the rest of the screen is in GameScreen.cpp and GameScreenView.cpp).

#include "game/play/GameScreen.h"

#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "game/campaign/LevelCompleteScreen.h"
#include "game/play/RoundBot.h"
#include "game/play/RoundTeaching.h"

namespace
{
constexpr float BotThinkTicks = 8; // the bot's pause between clicks, so its rounds can be watched
} // namespace

void TGameScreen::BotTick()
{
    // Done once its rounds are booked (a quick round the bot dealt anew is booked at once, before any end).
    if (botRoundsPlayed >= botRounds)
    {
        if (BotFinished)
            BotFinished();
        BotFinished = nullptr; // once
        return;
    }
    if (phase == TPhase::Ended)
    {
        if (results->Active)
            BotPress("ok");
        return;
    }
    if (!TableSettled() || (!player->canClick && !teaching->isTutOrObjShowing()))
        return;
    botWait -= Delta();
    if (botWait > 0)
        return;
    botWait = BotThinkTicks;
    if (teaching->isTutOrObjShowing())
    {
        BotPress("ok");
        return;
    }
    const TBotMove move = TRoundBot::Choose(*rules);
    switch (move.kind)
    {
    case TBotMoveKind::Click:
    {
        const TCardRef& card = sprites[static_cast<size_t>(move.card)];
        BotClick(card->x, card->y, 1);
        break;
    }
    case TBotMoveKind::Draw:
        if (!level.deck->cards.empty())
            BotClick(level.deck->cards.back()->x, level.deck->cards.back()->y, 1);
        break;
    case TBotMoveKind::DropTool:
        BotClick(static_cast<float>(Game->Mouse->GetX()), static_cast<float>(Game->Mouse->GetY()), 2);
        break;
    case TBotMoveKind::WildCards:
        BotPress("menuboard");
        break;
    case TBotMoveKind::Grinder:
        BotPress("grinder");
        break;
    case TBotMoveKind::Cleaver:
        BotPress("cleaver");
        break;
    case TBotMoveKind::Finish:
        // Quick play has no FINISH: a player deals a new table instead.
        BotPress(request.quick != 0 ? "reset" : "finish");
        break;
    case TBotMoveKind::TakeSpecial: // the screen sends it off after its wait
    case TBotMoveKind::None:
        break;
    }
}

void TGameScreen::BotPress(const std::string& id)
{
    std::vector<TButtonSpot> buttons;
    ListButtons(buttons);
    // The topmost enabled button of that id, as a script's press finds it.
    for (auto spot = buttons.rbegin(); spot != buttons.rend(); ++spot)
        if (spot->id == id && spot->enabled)
        {
            BotClick(spot->x + static_cast<float>(spot->w) / 2, spot->y + static_cast<float>(spot->h) / 2, 1);
            return;
        }
}

// Puts the pointer there with a button hit for this tick, as the input step does for a real click.
void TGameScreen::BotClick(float x, float y, int button)
{
    Game->Mouse->x = static_cast<int>(x) + (Game->WideScreen ? (Game->WideWidth - Game->NormalWidth) / 2 : 0);
    Game->Mouse->y = static_cast<int>(y);
    if (button == 2)
        Game->Mouse->h2 = 1;
    else
        Game->Mouse->h1 = 1;
}
