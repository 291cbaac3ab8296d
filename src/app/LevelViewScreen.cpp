#include "app/LevelViewScreen.h"

#include "app/ErrorPath.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/NumberText.h"
#include "game/play/CardBlocker.h"

namespace
{
constexpr float FirstCardSpeed = 0.011f;
constexpr const char* LayoutFile = "gameLayout.xml";
// Star marks of the Casual mode: at a quarter, a half and three quarters of the bar.
constexpr int StarMarks = 3;

std::vector<THolder*> PilesOf(const TLevel& level)
{
    return {level.gameCardPile.get(), level.deck.get(), level.discardPile.get(), level.movingPile.get()};
}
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
    chefHats = 0;
    for (const TCardRef& card : level.gameCardPile->cards)
    {
        if (card->blocker)
            card->blocker->go = 1;
        chefHats += card->chefHat > 0 ? 1 : 0;
    }
    campaignRound = TCampaignRound::Find(Game->DataPrefix + "data/text/levels.xml", levelName);
    LoadLayout();
}

void TLevelViewScreen::LoadLayout()
{
    layout.LoadLayout(LayoutFile);
    barFull = Game->ImageBank->Find("bar_full");
    barStar = Game->ImageBank->Find("barstar");
    tick = Game->ImageBank->Find("tick");
    FillLabels();
}

// Stars a state asks for, as the play screen counts them: one below state 16, two below state 32, else three.
int TLevelViewScreen::StarsNeeded() const
{
    if (campaignRound.state < 16)
        return 1;
    return campaignRound.state < 32 ? 2 : 3;
}

// The values of a round that has just started: no cash yet, the plain multiplier, every hat and star still to
// get, and the stock counter as with the mixer.
void TLevelViewScreen::FillLabels()
{
    const auto set = [this](const std::string& id, const std::string& text) {
        const auto found = layout.labels.find(id);
        if (found != layout.labels.end())
            found->second->Text = text;
    };
    const auto stored = [this](const std::string& id) {
        const auto found = layout.labels.find(id);
        return found != layout.labels.end() ? found->second->textStore : std::string();
    };
    set("CASH_LOCATION", stored("CASH_LOCATION") + " " + NumberText(0, 0, true));
    set("MULTIPLIER_LOCATION", stored("MULTIPLIER_LOCATION") + " x" + NumberText(1.0, 1, false));
    set("LEVELNAME", campaignRound.state > 0
                         ? campaignRound.stateName + " - " + std::to_string(campaignRound.round)
                         : levelName);
    set("CARD_AMOUNTS_LOCATION", stored("CARD_AMOUNTS_LOCATION") + std::to_string(level.deck->Count()));
    set("CHEF_LOCATION", stored("CHEF_LOCATION") + (chefHats > 0 ? std::to_string(chefHats) : ""));
    set("STAR_LOCATION", stored("STAR_LOCATION") + std::to_string(StarsNeeded()));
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
    FillLabels();
}

// The empty star bar with its three unlit marks where the Casual mode puts them: a quarter of the fill's width
// apart, starting a quarter in from its left end.
void TLevelViewScreen::DrawBar() const
{
    const auto bar = layout.layoutImages.find("bar");
    if (bar == layout.layoutImages.end() || !barFull || !barStar)
        return;
    const int width = barFull->w;
    const float left = bar->second->x - static_cast<float>(width) / 2;
    for (int k = 1; k <= StarMarks; ++k)
        barStar->Draw(left + static_cast<float>(k * (width / 4)), bar->second->y, 0);
}

// A goal reached shows a tick where its number would be.
void TLevelViewScreen::DrawTick(const std::string& labelId) const
{
    const auto label = layout.labels.find(labelId);
    if (label == layout.labels.end() || !tick || label->second->Text != label->second->textStore)
        return;
    const float height = label->second->ImageFont ? label->second->CalcHeight() : static_cast<float>(tick->h);
    tick->Draw(label->second->X + static_cast<float>(tick->w) / 2, label->second->Y + height / 2, 0);
}

void TLevelViewScreen::Draw()
{
    level.Draw();
    for (THolder* pile : PilesOf(level))
        pile->Draw();
    for (THolder* pile : PilesOf(level))
        pile->DrawMovingCards();
    for (const auto& sprite : layout.layoutImagesList)
        sprite->Draw();
    DrawBar();
    for (const auto& [id, label] : layout.labels)
        label->Draw(0, 0, 1);
    DrawTick("CHEF_LOCATION");
    ResetDrawState();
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
    for (const char* id : {"LEVELNAME", "CASH_LOCATION", "MULTIPLIER_LOCATION", "CHEF_LOCATION", "STAR_LOCATION"})
    {
        const auto label = layout.labels.find(id);
        state.Add(id, label != layout.labels.end() ? label->second->Text : std::string());
    }
}
