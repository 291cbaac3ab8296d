/*
 * Sets up a table, deals a level file onto it and runs its piles each tick. LoadLevel first builds
 * fresh piles through SetUpLevel, because Deal takes its ordinary cards from the shuffled stock,
 * then reads the file or its fallback and deals it. Dealt cards belong to the table pile at once
 * but fly there from the stock's position. Manage steps the piles, watches for the end of the deal
 * and asks for regular overlap passes. It needs the piles to exist, so set-up comes first.
 */
#include "game/play/Level.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/resources/ImageBank.h"
#include "game/play/CardBlocker.h"

#include <algorithm>

namespace
{
constexpr float PileCentreX = 527.0f;
constexpr float PileY = 690.0f;
constexpr float DealSpeed = 0.005f;
constexpr int OverlapPassTicks = 75;

std::string LevelPath(const std::string& name)
{
    return Game->DataPrefix + "data/levels/" + name + ".xml";
}

void FaceUp(TCard& card)
{
    // Reverses what SetFaceDown did to the stock: both the flag and the mirrored ScaleX.
    card.isFaceDown = 0;
    card.ScaleX = 1;
}

void AddBlocker(TCard& card, const TGameImageRef& picture, int kind)
{
    card.coverImage = picture;
    // The blocker is created at ox, oy, which must still hold the card's table place; DealCard
    // moves them to the stock only after DressCard.
    card.blocker = TCardBlocker::CreateSpecial(picture, card.ox, card.oy, kind);
    FaceUp(card);
}

void MakeTool(TCard& card, const TGameImageRef& picture)
{
    card.specialImage = picture;
    FaceUp(card);
    card.suit = "special";
}
} // namespace

void TLevel::Trace(const std::string& line) const
{
    if (Log)
        Log(line);
}

int TLevel::CardsMoving(const TLevel& level)
{
    // The piles are null before the first set-up and are then passed over.
    for (const THolder* pile : {static_cast<const THolder*>(level.deck.get()),
                                static_cast<const THolder*>(level.discardPile.get()),
                                static_cast<const THolder*>(level.gameCardPile.get())})
        if (pile && pile->AnyMoving())
            return 1;
    return 0;
}

float TLevel::PileGap(const TGameImageRef& faceAtlas)
{
    const float halfWidth = faceAtlas ? faceAtlas->w2 : 0.0f;
    // A half width of 45.5 gives 55, which puts the stock at x 472 and the discard pile at 582.
    // Without an atlas the gap is 10.
    return static_cast<float>(TruncToInt(halfWidth + 10));
}

void TLevel::SetUpLevel()
{
    Trace("Setting up level...");
    ClearLevel();
    const TGameImageRef faces = Game->ImageBank->Find("cards1");
    deck = TDeck::Create(faces, Game->ImageBank->Find("backcard"));
    gameCardPile = TGameCardPile::Create();
    gameCardPile->checkOverlap = 1;
    discardPile = TDiscardPile::Create();
    movingPile = TMovingCardPile::Create();
    // Each pile gets a copy of Log as it stands now, so Log must be set before the set-up. The
    // hook below captures a plain pointer, since a shared one stored in the pile itself would keep
    // the pile alive for good.
    for (THolder* pile : {static_cast<THolder*>(deck.get()), static_cast<THolder*>(gameCardPile.get()),
                          static_cast<THolder*>(discardPile.get()), static_cast<THolder*>(movingPile.get())})
        pile->Log = Log;
    // A card back on the table by undo changes what covers what.
    gameCardPile->CardReturned = [pile = gameCardPile.get()](TCard&) { pile->CheckAllOverlap(); };
    deck->Shuffle();
    // The sort is stable, so cards of equal z stay in shuffled order.
    deck->zSort();
    const float gap = PileGap(faces);
    deck->SetPosition(PileCentreX - gap, PileY);
    deck->SetFaceDown(1);
    discardPile->SetPosition(PileCentreX + gap, PileY);
}

TLevelFile TLevel::ReadOrFallBack(const std::string& path)
{
    TResult<TLevelFile> file = LoadLevelFile(path);
    if (file)
        return std::move(*file);
    const std::string problem = "!!!!!!!!!!!!Can not load level " + path + " (" + file.Error() + ")";
    Trace(problem);
    // The failure goes to the trace and to the owner's error log, and play continues with the
    // fallback.
    if (LogProblem)
        LogProblem(problem);
    const std::string fallback = LevelPath(FallbackLevel);
    TResult<TLevelFile> fallbackFile = LoadLevelFile(fallback);
    if (!fallbackFile)
        RaiseFatal("Can not load level " + fallback + ": " + fallbackFile.Error());
    return std::move(*fallbackFile);
}

void TLevel::LoadLevel(const std::string& name)
{
    const std::string path = LevelPath(name);
    Trace("Trying to load level " + name);
    // Keeps the requested name, even if the fallback level is the one dealt.
    filename = name + ".xml";
    SetUpLevel();
    const TLevelFile file = ReadOrFallBack(path);
    if (Deal(file) == 0)
        RaiseFatal("Level " + path + " deals no table card: its \"cards\" element holds no card");
    Trace("Done loading level");
}

void TLevel::ClearLevel()
{
    for (THolder* pile : {static_cast<THolder*>(deck.get()), static_cast<THolder*>(gameCardPile.get()),
                          static_cast<THolder*>(discardPile.get()), static_cast<THolder*>(movingPile.get())})
        if (pile)
            pile->cards.clear();
}

int TLevel::Deal(const TLevelFile& file)
{
    const int before = gameCardPile->Count();
    for (const TPlacedCard& placed : file.cards)
        DealCard(placed);
    dealLanding = true;
    // Counts the pile instead of the file's entries, because DealCard leaves a card out when the
    // stock has run dry.
    return gameCardPile->Count() - before;
}

TCardRef TLevel::TakeCardFor(const TPlacedCard& placed)
{
    // Tools are made new and use up no stock: a level of 30 cards with 2 tools pulls 28. They
    // start with Alpha 0.
    if (placed.IsTool())
    {
        auto card = TCard::CreateCard("clubs", 1, 1, deck->image, deck->backImg);
        card->currentHolder = deck;
        card->specialCard = 1;
        card->Alpha = 0;
        return card;
    }
    if (deck->Count() == 0)
    {
        Trace("Level places more ordinary cards than the deck holds; card left out");
        return nullptr;
    }
    // GetCard counts from 1 at the bottom, so Count() is the top card.
    return deck->PullCard(deck->Count());
}

void TLevel::DressCard(TCard& card, const TPlacedCard& placed)
{
    card.chefHat = placed.chef;
    card.steak = placed.steak;
    card.tongs = placed.tongs;
    card.friedEgg = placed.friedEgg;
    card.spatula = placed.spatula;
    card.grease = placed.grease;
    card.spray = placed.spray;
    card.knife = placed.knife;
    card.onion = placed.onion;
    // A card has one blocker and one special image, so the later test wins: with both steak and
    // onion set, the onions remain. Hats and blockers need a value above 0, tools any value but 0.
    if (card.chefHat > 0)
    {
        Trace("Found a chef hat, adding chefimage...");
        card.specialImage = card.chefImage;
    }
    if (card.steak > 0)
        AddBlocker(card, card.steakImage, TCardBlocker::STEAK);
    if (card.tongs != 0)
        MakeTool(card, card.tongsImage);
    if (card.friedEgg > 0)
        AddBlocker(card, card.friedEggImage, TCardBlocker::EGG);
    if (card.spatula != 0)
        MakeTool(card, card.spatulaImage);
    if (card.grease > 0)
        AddBlocker(card, card.greaseImage, TCardBlocker::GREASE);
    if (card.spray != 0)
        MakeTool(card, card.sprayImage);
    if (card.knife != 0)
        MakeTool(card, card.knifeImage);
    if (card.onion > 0)
        AddBlocker(card, card.onionImage, TCardBlocker::ONIONS);
}

void TLevel::DealCard(const TPlacedCard& placed)
{
    const TCardRef card = TakeCardFor(placed);
    if (!card)
        return;
    card->SetPos(placed.x, placed.y);
    // ox and oy hold the table place only until DressCard has run; firstPosX and firstPosY keep it
    // and become the flight's target below.
    card->ox = card->firstPosX = placed.x;
    card->oy = card->firstPosY = placed.y;
    card->z = placed.z;
    card->Rotation = card->startRotation = card->oldr = card->firstRotation = placed.angle;
    if (card->poly)
        card->poly->SetAngle(placed.angle);
    card->showFace = placed.showFace;
    card->oldHolder = gameCardPile;
    DressCard(*card, placed);

    // The deal flight: every card leaves the stock spinning and lands on its place.
    card->SetPos(deck->x, deck->y);
    card->ox = deck->x;
    card->oy = deck->y;
    card->ex = card->firstPosX;
    card->ey = card->firstPosY;
    card->newr = placed.angle;
    // The card turns from a random start to its placed angle: drawn 400 and placed at 10, it turns
    // through 390.
    card->oldr = static_cast<float>(Game->Random.Int(1, 720));
    card->moving = 1;
    gameCardPile->PutCard(card);
    // PutCard adds on top, so the pile is sorted again by z; cards of equal z stay in file order.
    gameCardPile->zSort();
    // At 0.005 a flight takes about 200 ticks with Delta 1. EndMove puts the default speed back.
    gameCardPile->moveSpeed = DealSpeed;
}

void TLevel::Manage()
{
    deck->Manage();
    gameCardPile->Manage();
    discardPile->Manage();
    movingPile->Manage();
    checkOverlapTimer = TruncToInt(static_cast<float>(checkOverlapTimer) + Delta());
    // Tested after the piles have moved, so the last landing is noticed in its own tick.
    const bool dealLanded = dealLanding && std::none_of(gameCardPile->cards.begin(), gameCardPile->cards.end(),
                                                        [](const TCardRef& card) { return card->moving != 0; });
    if (dealLanded)
    {
        // At once, so the table never looks at rest for a tick before its free cards start turning.
        dealLanding = false;
        gameCardPile->CheckAllOverlap();
    }
    // With Delta 1 this is reached on the 76th tick. It only raises the flag; the table pile does
    // the pass.
    if (checkOverlapTimer > OverlapPassTicks)
    {
        checkOverlapTimer = 0;
        gameCardPile->checkOverlap = 1;
    }
}

void TLevel::Draw()
{
    if (backgroundImg)
    {
        SetBlend(TBlend::Solid);
        SetColor(200, 200, 200);
        backgroundImg->Draw(static_cast<float>(Game->ScreenWidth) / 2, static_cast<float>(Game->ScreenHeight) / 2);
    }
    // Puts back full colour and alpha blending for whatever is drawn after the background.
    SetColor(255, 255, 255);
    SetBlend(TBlend::Alpha);
}
