#include "app/LevelViewScreen.h"

#include "app/ErrorPath.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/StateWriter.h"
#include "game/play/CardBlocker.h"

namespace
{
constexpr float FirstCardSpeed = 0.011f;
} // namespace

void TLevelViewScreen::Load()
{
    level.LogProblem = [](const std::string& problem) { LogError(problem); };
    level.LoadLevel(levelName);
    if (!Game->BackgroundFiles.empty())
    {
        level.backgroundFileName = Game->BackgroundFiles.front() + ".jpg";
        level.backgroundImg = TGameImage::Create(Game->ImagePath + "backgrounds/" + level.backgroundFileName, -1, 1);
    }
    // The play screen fades the cards in and holds blockers back until its intro; here everything shows at once.
    level.deck->SetAlpha(1);
    level.gameCardPile->SetAlpha(1);
    for (const TCardRef& card : level.gameCardPile->cards)
        if (card->blocker)
            card->blocker->go = 1;
}

void TLevelViewScreen::Start()
{
    TScreen::Start();
    TurnFirstCard();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

// The stock's top card turns over onto the discard pile, as at the start of a round.
void TLevelViewScreen::TurnFirstCard()
{
    const TCardRef card = level.deck->PullCard(level.deck->Count());
    if (!card)
        return;
    card->flipCard = 1;
    card->moving = 1;
    card->ex = level.discardPile->x;
    card->ey = level.discardPile->y;
    card->newr = 0;
    level.discardPile->moveSpeed = FirstCardSpeed;
    level.discardPile->PutCard(card);
}

void TLevelViewScreen::Logic()
{
    level.Manage();
}

void TLevelViewScreen::Draw()
{
    level.Draw();
    for (THolder* pile : {static_cast<THolder*>(level.gameCardPile.get()), static_cast<THolder*>(level.deck.get()),
                          static_cast<THolder*>(level.discardPile.get()),
                          static_cast<THolder*>(level.movingPile.get())})
        pile->Draw();
    for (THolder* pile : {static_cast<THolder*>(level.gameCardPile.get()), static_cast<THolder*>(level.deck.get()),
                          static_cast<THolder*>(level.discardPile.get()),
                          static_cast<THolder*>(level.movingPile.get())})
        pile->DrawMovingCards();
}

void TLevelViewScreen::DescribeState(TStateWriter& state) const
{
    state.Add("level", level.filename);
    state.Add("tableCards", level.gameCardPile->Count());
    state.Add("stockCards", level.deck->Count());
    state.Add("discardCards", level.discardPile->Count());
    int clickable = 0;
    for (const TCardRef& card : level.gameCardPile->cards)
        clickable += card->canClickOn;
    state.Add("clickableCards", clickable);
    state.AddBool("cardsMoving", TLevel::CardsMoving(level) != 0);
}
