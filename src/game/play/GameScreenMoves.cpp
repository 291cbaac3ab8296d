// The play screen's moves, animated: cards flying to the discard pile, drawing, undo, the tools, the spoon's stir,
// and what flies over the table (the rest of the screen is in GameScreen.cpp and GameScreenView.cpp).

#include "game/play/GameScreen.h"

#include "framework/core/Game.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/resources/ImageBank.h"
#include "framework/widgets/Particle.h"
#include "framework/widgets/ParticleList.h"
#include "game/play/CardBlocker.h"
#include "game/play/RoundTeaching.h"

#include <algorithm>
#include <cmath>

namespace
{
// Set on the discard pile for every card DrewCard deals from the stock, not just for the first one
// of a round.
constexpr float FirstCardSpeed = 0.011f;
// Despite its name this is the rate at which a drawn card flips over; its travel uses the constant
// above.
constexpr float DrawSpeed = 0.0125f;
constexpr float UndoSpeed = 0.015f;
// Progress per tick of what flies over the table.
constexpr float HatSpeed = 0.008f;
// Lower than the hat's rate, so when one played card releases both in PlayedCard, the coin
// advances more slowly along its path.
constexpr float CoinSpeed = 0.0065f;
constexpr float CleaverSpeed = 0.008f;

// The cast is not checked at run time: Game->ParticlesList must be set and must really be a
// TParticleList before any effect is added.
TParticleList& Particles()
{
    return static_cast<TParticleList&>(*Game->ParticlesList);
}

// Gives the image bank name of the picture carried by the pointer. None yields an empty name,
// which SetPointerTool turns into no picture at all.
const char* PointerPicture(TToolKind tool)
{
    switch (tool)
    {
    case TToolKind::Tongs:
        return "mouseTongs";
    case TToolKind::Spray:
        return "mouseSpray";
    case TToolKind::Spatula:
        return "mouseSpatula";
    case TToolKind::Knife:
        return "mouseKnife";
    case TToolKind::None:
        break;
    }
    return "";
}
} // namespace

// Turns one event from the rules into movement, pictures and sound. The rules have already changed
// when this runs, so the handlers read the new state from rules and the old position from the
// sprites.
void TGameScreen::Apply(const TRoundEvent& event)
{
    // Teaching is told of every event, even Nothing, and before the switch below moves any sprite.
    teaching->Apply(event, *rules, player->SaveData);
    switch (event.kind)
    {
    case TRoundEventKind::Nothing:
        break;
    case TRoundEventKind::Shake:
        for (int id : event.cards)
            sprites[static_cast<size_t>(id)]->ShakeCard(0.4f);
        // A negative card means the event names no single card. The test must come before the
        // cast, which would turn -1 into a huge index.
        if (event.card >= 0)
            sprites[static_cast<size_t>(event.card)]->ShakeCard(0.4f);
        Sound("wrongmove");
        break;
    case TRoundEventKind::Played:
        PlayedCard(event);
        break;
    case TRoundEventKind::TookTool:
        ToolTaken(event.card);
        break;
    case TRoundEventKind::UsedTool:
        BlockerTaken(event.card, event.blocker);
        break;
    case TRoundEventKind::ToolDropped:
        ToolDropped(event.card);
        break;
    case TRoundEventKind::Drew:
        DrewCard(event);
        break;
    case TRoundEventKind::Undone:
        flights->Cancel(event.card); // its hat and coin go back with it
        // PlayedCard cleared the sprite's hat when the hat took off, so the face is refreshed from
        // the rules, which already hold the restored card.
        sprites[static_cast<size_t>(event.card)]->chefHat = rules->Card(event.card).chefHat;
        UndoneCard(event);
        break;
    case TRoundEventKind::Cleaver:
    {
        Sound("cleaverThrow");
        float slotX = 0;
        float slotY = 0;
        // Without a cleaver slot on screen the throw starts from the inventory bar's position
        // instead.
        if (!SpotOf("cleaver", slotX, slotY))
        {
            slotX = inventoryX;
            slotY = inventoryY;
        }
        // The card stays on the table while the cleaver flies; Landed cuts it. The hat flag
        // travels with the flight because the hat is only released on impact.
        Launch(TFlightKind::Cleaver, event.card, slotX, slotY, event.hat);
        break;
    }
    case TRoundEventKind::Grinder:
        Sound("pepperMill");
        // The ground card rises from the middle of the screen's bottom edge.
        NewDiscardCard(event.card, static_cast<float>(Game->ScreenWidth) / 2, static_cast<float>(Game->ScreenHeight));
        break;
    case TRoundEventKind::Spoon:
        Sound("spinning");
        MixedCards(event);
        break;
    case TRoundEventKind::WildCards:
    {
        Sound("wildCard");
        // Each wild card leaves from where it rests on the menu board (see DrawWildCards).
        float y = static_cast<float>(Game->ScreenHeight) - 180;
        // On a screen 600 high the cards start at y 420, 400, 380 and so on, the same spots
        // DrawWildCards uses (450 - 30, then 20 less each time). Change both together.
        for (int id : event.cards)
        {
            NewDiscardCard(id, 60, y);
            y -= 20;
        }
        break;
    }
    case TRoundEventKind::SpecialTaken:
        SpecialLeaves();
        break;
    case TRoundEventKind::Ended:
        StartEnding();
        break;
    }
}

// Starts a flight from the card's present place and hands the card to the discard pile at once,
// before it arrives. Callers pull it out of its old pile first, and set the pile's moveSpeed
// themselves afterwards.
void TGameScreen::FlyToDiscard(const TCardRef& card, float spin)
{
    card->ox = card->x;
    card->oy = card->y;
    card->ex = level.discardPile->x;
    card->ey = level.discardPile->y;
    card->moving = 1;
    card->moveTimer = 0;
    // Clears the mark an earlier undo may have left on this card.
    card->moveBackToOrigin = 0;
    card->Glow = 0;
    // Start and end angles are both kept on the card, because UndoneCard swaps them to turn it
    // back.
    card->oldr = card->Rotation;
    card->newr = spin;
    level.discardPile->PutCard(card);
}

// Moves a table card to the discard pile, then adds the rewards the event reports. Quick play
// shows neither the points nor the coin, but keeps combo, praise, suit bonus and hat.
void TGameScreen::PlayedCard(const TRoundEvent& event)
{
    const TCardRef& card = sprites[static_cast<size_t>(event.card)];
    level.gameCardPile->PullACard(card);
    card->oldHolder = level.gameCardPile;
    // A full turn either way ends looking upright; the side of the pile the card starts on picks
    // the direction.
    FlyToDiscard(card, card->x <= level.discardPile->x ? 360.0f : -360.0f);
    level.gameCardPile->checkOverlap = 1;
    level.discardPile->moveSpeed = THolder::DEFAULT_SPEED;
    // The number is rounded down to a step of five and held between 5 and 50 to name a picture: 37
    // points show particle35, 3 points show particle5 and 72 points show particle50.
    if (request.quick == 0)
        ScoreParticle(card->x, card->y + static_cast<float>(card->h) / 2,
                      "particle" + std::to_string(std::clamp(event.cardPoints / 5 * 5, 5, 50)));
    if (event.combo)
        Sound("comboBonus", event.comboPitch);
    if (event.praise > 0)
    {
        Sound("combo");
        // The praise picture is loaded the first time it is needed and kept in pictures under this
        // name, so later praises of the same number reuse it.
        const std::string praise = "text/praise" + std::to_string(event.praise) + ".png";
        if (!pictures[praise])
            pictures[praise] = TGameImage::Create(Game->ImagePath + praise, -1, 1);
        Particles().Add(TParticle::CreateSpecial(pictures[praise], static_cast<float>(Game->ScreenWidth) / 2,
                                                 static_cast<float>(Game->ScreenHeight) / 2 - 60, 0, -0.2f, 0, 1200,
                                                 0, 0, 0, 0.6f, 0.004f, 1400, 0, ""),
                        0);
    }
    // Starts at the card's top edge while the points start at its bottom edge. Both rise at the
    // same speed, so they stay a card's height apart.
    if (event.suitBonus)
        ScoreParticle(card->x, card->y - static_cast<float>(card->h) / 2, "suitBonus");
    if (event.isolated && request.quick == 0)
        Launch(TFlightKind::Coin, event.card, card->x, card->y);
    if (event.hat)
    {
        Launch(TFlightKind::Hat, event.card, card->x, card->y);
        card->chefHat = 0; // the hat leaves the card's face
    }
    // The random playback rate keeps a run of played cards from sounding identical.
    Sound("card", Game->Random.Float(0.75f, 1.25f));
}

// Shakes the cards listed by the event, then sends the stock card to the discard pile, flipping as
// it flies.
void TGameScreen::DrewCard(const TRoundEvent& event)
{
    for (int id : event.cards)
        sprites[static_cast<size_t>(id)]->ShakeCard(0.4f);
    const TCardRef& card = sprites[static_cast<size_t>(event.card)];
    level.deck->PullACard(card);
    card->oldHolder = level.deck;
    card->flipCard = 1;
    card->flipSpeed = DrawSpeed;
    // A slight random tilt of up to five degrees either way makes the discard pile look
    // hand-dealt.
    FlyToDiscard(card, Game->Random.Float(-5, 5));
    level.discardPile->moveSpeed = FirstCardSpeed;
    Sound("stockdraw");
}

// Sends the top of the story backwards: the rules have already put the card back, so its place
// there tells whether a draw or a play was undone.
void TGameScreen::UndoneCard(const TRoundEvent& event)
{
    const TCardRef& card = sprites[static_cast<size_t>(event.card)];
    level.discardPile->PullACard(card);
    const TRoundCard& rule = rules->Card(event.card);
    const bool toStock = rule.place == TCardPlace::Stock;
    // The deck and the table pile are different types, so both are cast to their common base to
    // let one variable hold either.
    const std::shared_ptr<THolder> holder =
        toStock ? std::static_pointer_cast<THolder>(level.deck) : std::static_pointer_cast<THolder>(level.gameCardPile);
    card->moveBackToOrigin = 1;
    card->ox = card->x;
    card->oy = card->y;
    // A table card returns to its stored home position, which ManageStir updates after a stir; a
    // stock card returns to the deck itself.
    card->ex = toStock ? level.deck->x : card->firstPosX;
    card->ey = toStock ? level.deck->y : card->firstPosY;
    // Reverses the turn made on the way out: a card that went from 10 to 360 degrees now goes from
    // 360 back to 10.
    std::swap(card->oldr, card->newr);
    // DrewCard flipped the card when it left the stock, so going back needs a second flip. A table
    // card was not flipped and skips this.
    if (toStock)
        card->flipCard = 1;
    card->moving = 1;
    card->moveTimer = 0;
    holder->moveSpeed = UndoSpeed;
    holder->PutCard(card);
    // The card was just added to the pile, so the table must be sorted by depth again to put it
    // back among its neighbours.
    if (!toStock)
        level.gameCardPile->zSort();
    Sound("card");
    Sound("undo");
}

// Called from Landed when the cleaver hits, not when the tool is used. The card drops off the
// table to the left or right.
void TGameScreen::CutCard(int id)
{
    const TCardRef& card = sprites[static_cast<size_t>(id)];
    level.gameCardPile->PullACard(card);
    level.gameCardPile->checkOverlap = 1;
    // The end point lies 200 to one side and 100 below the screen's bottom edge, so the card
    // leaves the view completely.
    FlyOff(card, card->x + (Game->Random.Int(0, 1) == 0 ? -200.0f : 200.0f),
           static_cast<float>(Game->ScreenHeight) + 100, 360);
    Sound("magic" + std::to_string(Game->Random.Int(1, 3)));
}

// A card the rules made (pepper grinder, wild card) flies from where it was made onto the discard pile.
void TGameScreen::NewDiscardCard(int id, float fromX, float fromY)
{
    // Cards made during the round can have ids past the end of the list. Growing it may leave null
    // entries in between, which is why CardJson tests the sprite before using it.
    if (static_cast<size_t>(id) >= sprites.size())
        sprites.resize(static_cast<size_t>(id) + 1);
    TCardRef card = MakeSpecialSprite(rules->Card(id));
    sprites[static_cast<size_t>(id)] = card;
    // The reverse lookup is keyed by the sprite's address, so it has to be filled in whenever a
    // sprite is created.
    idOf[card.get()] = id;
    card->isFaceDown = 0;
    card->fromWildCard = 1;
    card->Alpha = 1;
    card->SetPos(fromX, fromY);
    FlyToDiscard(card, 360);
    level.discardPile->moveSpeed = THolder::DEFAULT_SPEED;
}

// The spoon's stir, first leg: the mixed cards gather in the middle, each spinning a full turn.
void TGameScreen::MixedCards(const TRoundEvent& event)
{
    const float centreX = static_cast<float>(Game->ScreenWidth) / 2;
    const float centreY = static_cast<float>(Game->ScreenHeight) / 2;
    for (int id : event.cards)
    {
        const TCardRef& card = sprites[static_cast<size_t>(id)];
        card->ox = card->x;
        card->oy = card->y;
        card->ex = centreX;
        card->ey = centreY;
        card->oldr = card->Rotation;
        // Cards at or right of the centre turn backwards and the others forwards. A card at 30
        // degrees on the right ends at -330, which looks the same as before.
        card->newr = card->x >= centreX ? card->Rotation - 360 : card->Rotation + 360;
        card->moving = 1;
        card->moveTimer = 0;
    }
    // Remembers which cards ManageStir has to send out again. Until then their new places exist
    // only in the rules.
    stirring = event.cards;
    level.gameCardPile->moveSpeed = THolder::DEFAULT_SPEED;
    // A ring of sparkles bursts from the middle, with two flashes.
    if (const TGameImageRef sparkle = Game->ImageBank->Find("sparkle"))
    {
        // Steps of six degrees give 60 sparkles, each moving outwards at speed 3: at 0 degrees
        // along x, at 90 degrees along y.
        for (int degrees = 0; degrees < 360; degrees += 6)
        {
            const float radians = static_cast<float>(degrees) * 3.14159265f / 180;
            auto particle = TParticle::CreateSpecial(sparkle, centreX, centreY, 3 * std::cos(radians),
                                                     3 * std::sin(radians), 0, 600, 1, 0, 0, 0.8f, 0, 700, 0, "");
            particle->Color = TColor{Game->Random.Int(150, 255), Game->Random.Int(150, 255), 255, 1.0f};
            Particles().Add(particle, 0);
        }
        for (const float scale : {3.0f, 5.0f})
            Particles().Add(TParticle::CreateSpecial(sparkle, centreX, centreY, 0, 0, 0, 400, 1, 1, 2, scale, 0.01f,
                                                     450, 0, ""),
                            0);
    }
}

// Second leg, once every mixed card has reached the middle: each flies to the place the rules gave it.
void TGameScreen::ManageStir()
{
    if (stirring.empty())
        return;
    // One card still on its way holds back all of them, so the stack leaves the middle together.
    for (int id : stirring)
        if (sprites[static_cast<size_t>(id)]->moving)
            return;
    for (int id : stirring)
    {
        const TRoundCard& rule = rules->Card(id);
        const TCardRef& card = sprites[static_cast<size_t>(id)];
        card->ox = card->x;
        card->oy = card->y;
        // The home position is replaced along with the target, so that a later undo returns the
        // card to its stirred place and not to the old one.
        card->ex = card->firstPosX = rule.x;
        card->ey = card->firstPosY = rule.y;
        card->z = rule.z;
        card->oldr = card->Rotation;
        card->newr = card->firstRotation = rule.angle;
        card->showFace = rule.showFace;
        card->moving = 1;
        card->moveTimer = 0;
    }
    // Emptying the list keeps the next call from starting this leg again while the cards are still
    // flying out.
    stirring.clear();
    level.gameCardPile->moveSpeed = THolder::DEFAULT_SPEED;
    // Must follow the loop, since the order depends on the z values just taken from the rules.
    level.gameCardPile->zSort();
    level.gameCardPile->checkOverlap = 1;
}

// Finds where a named thing sits, looking at layout sprites before inventory slots. On failure it
// returns false and leaves x and y as they were, so callers need a fallback or preset values.
bool TGameScreen::SpotOf(const std::string& id, float& x, float& y) const
{
    if (const auto sprite = layout.layoutImages.find(id); sprite != layout.layoutImages.end())
    {
        x = sprite->second->x;
        y = sprite->second->y;
        return true;
    }
    for (const TSlotSpot& slot : Slots())
        if (slot.id == id)
        {
            x = slot.x;
            y = slot.y;
            return true;
        }
    return false;
}

// Builds a flight of the given kind from the start point. Hat and coin head for their trays, while
// a cleaver heads for the card itself.
void TGameScreen::Launch(TFlightKind kind, int card, float fromX, float fromY, bool carriesHat)
{
    TFlight flight;
    flight.kind = kind;
    flight.card = card;
    flight.fromX = fromX;
    flight.fromY = fromY;
    flight.carriesHat = carriesHat;
    const char* picture = "coin";
    switch (kind)
    {
    case TFlightKind::Hat:
        picture = "chefhat_particle";
        flight.speed = HatSpeed;
        SpotOf("chefhat", flight.toX, flight.toY);
        // The hat is tossed: its path bows upwards, mirrored when it starts right of the tray.
        flight.bend = fromX > flight.toX ? -120.0f : 120.0f;
        break;
    case TFlightKind::Coin:
        flight.speed = CoinSpeed;
        SpotOf("coins", flight.toX, flight.toY);
        flight.bend = fromX > flight.toX ? -90.0f : 90.0f; // bowing upwards as well
        // Two full turns on the way to the tray.
        flight.spin = 720;
        break;
    case TFlightKind::Cleaver:
    {
        picture = "cleaver";
        flight.speed = CleaverSpeed;
        const TCardRef& target = sprites[static_cast<size_t>(card)];
        // Scattering both ends by up to 10 keeps repeated throws from following exactly the same
        // line.
        flight.fromX += Game->Random.Float(-10, 10);
        flight.fromY += Game->Random.Float(-10, 10);
        flight.toX = target->x + Game->Random.Float(-10, 10);
        flight.toY = target->y + Game->Random.Float(-10, 10);
        flight.bend = 60;
        // Three full turns, backwards.
        flight.spin = -1080;
        break;
    }
    }
    // The picture may be missing from the bank; Landed tests for that before using it again.
    flight.picture = Game->ImageBank->Find(picture);
    flights->Add(flight);
}

// Plays the effect at the end of a flight. Hat and coin only give sparkle and sound, but a landing
// cleaver also changes the table by cutting its card.
void TGameScreen::Landed(const TFlight& flight)
{
    // Leaves the flown picture standing at the landing spot for a moment, so that it does not
    // vanish abruptly.
    const auto fade = [](const TGameImageRef& picture, float x, float y) {
        if (picture)
            Particles().Add(TParticle::CreateSpecial(picture, x, y, 0, 0, 0, 300, 0, 0, 0, 1, 0, 300, 0, ""), 0);
    };
    switch (flight.kind)
    {
    case TFlightKind::Hat:
        fade(flight.picture, flight.toX, flight.toY);
        if (const TGameImageRef cross = Game->ImageBank->Find("cross_particle"))
            Particles().Add(TParticle::CreateSpecial(cross, flight.toX, flight.toY, 0, 0, 0, 500, 1, 1, 3, 1.2f, 0.004f,
                                                     600, 0, ""),
                            0);
        Sound("coin");
        break;
    case TFlightKind::Coin:
        fade(flight.picture, flight.toX, flight.toY);
        Sound("coin");
        break;
    case TFlightKind::Cleaver:
    {
        fade(flight.picture, flight.X(), flight.Y());
        const TCardRef& card = sprites[static_cast<size_t>(flight.card)];
        if (const TGameImageRef sparkle = Game->ImageBank->Find("sparkle"))
            for (int i = 0; i < 12; ++i)
                Particles().Add(TParticle::CreateSpecial(sparkle, card->x + Game->Random.Float(-40, 40),
                                                         card->y + Game->Random.Float(-60, 60),
                                                         Game->Random.Float(-1, 1), Game->Random.Float(-1.5f, 0.5f), 0,
                                                         500, 1, 0, 0, 0.7f, 0, 600, 0, ""),
                                0);
        // The hat must take off before CutCard sends the card away, so that it starts from where
        // the card lay.
        if (flight.carriesHat)
        {
            Launch(TFlightKind::Hat, flight.card, card->x, card->y);
            card->chefHat = 0;
        }
        CutCard(flight.card);
        break;
    }
    }
}

// The lowered alpha is more than a look: BlockerTaken finds used tool cards by an alpha below 1.
void TGameScreen::ToolTaken(int id)
{
    const TCardRef& card = sprites[static_cast<size_t>(id)];
    // The tool card fades where it lies; it stays in the pile (faded) so a dropped tool can come back.
    card->Alpha = 0.25f;
    card->canClickOn = 0;
    level.gameCardPile->checkOverlap = 1;
    // The rules already hold the tool, so the pointer simply mirrors them.
    SetPointerTool(rules->HeldTool());
    Sound("cardMove");
}

// Restoring the full alpha also takes the card out of reach of BlockerTaken's search for used
// tools.
void TGameScreen::ToolDropped(int id)
{
    const TCardRef& card = sprites[static_cast<size_t>(id)];
    card->Alpha = 1;
    level.gameCardPile->checkOverlap = 1;
    SetPointerTool(TToolKind::None);
}

// The id is the card that was blocked. The event does not name the tool card here, so it is
// searched for among the table's sprites.
void TGameScreen::BlockerTaken(int id, TBlockerKind blocker)
{
    const TCardRef& card = sprites[static_cast<size_t>(id)];
    if (card->blocker)
    {
        card->blocker->state = TCardBlocker::REMOVE;
        card->blocker->playerRemoved = 1;
    }
    // All four flags are cleared without asking which one was set.
    card->grease = card->friedEgg = card->steak = card->onion = 0;
    // The tool card that gave the tool leaves the table for good.
    for (const TCardRef& sprite : level.gameCardPile->cards)
        if (sprite->specialCard && sprite->Alpha < 1)
        {
            // Fading alone does not prove the tool was spent, so the rules must also list the card
            // as removed.
            const auto found = idOf.find(sprite.get());
            if (found != idOf.end() && rules->Card(found->second).place == TCardPlace::Removed)
            {
                sprite->fadeOut = 1;
                sprite->remove = 1;
                // Start and end are the same point, so the card counts as moving yet fades where
                // it lies.
                sprite->ox = sprite->ex = sprite->x;
                sprite->oy = sprite->ey = sprite->y;
                sprite->moving = 1;
            }
        }
    // Indexed by the numeric value of TToolKind, so the entries must stay in the order of that
    // enum.
    static constexpr const char* ToolSounds[] = {"", "tongs", "spray", "spatula", "chop"};
    Sound(ToolSounds[static_cast<int>(ToolFor(blocker))]);
    SetPointerTool(TToolKind::None);
    Sound("blockerRemoved");
}

void TGameScreen::SpecialLeaves()
{
    if (level.discardPile->cards.empty())
        return;
    // Copied, not taken by reference: PullACard removes the entry from this very list, and a
    // reference to it would dangle.
    const TCardRef card = level.discardPile->cards.back();
    level.discardPile->PullACard(card);
    // Straight up and out over the top edge, with almost a full turn.
    FlyOff(card, card->x, -150, 358);
    if (card->suit == "money")
        Sound("coinsFalling");
}

void TGameScreen::SetPointerTool(TToolKind tool)
{
    const std::string picture = PointerPicture(tool);
    Game->Mouse->Image2 = picture.empty() ? nullptr : Game->ImageBank->FindTImage(picture);
}

// Does nothing when there is no sound bank or the name is not found, so callers need no checks of
// their own.
void TGameScreen::Sound(const std::string& name, float rate) const
{
    if (!Game->SoundBank)
        return;
    if (const auto sound = Game->SoundBank->Find(name))
        Game->Channels->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f, rate);
}

// Lets a picture rise from the given point. A name without a picture is skipped silently.
void TGameScreen::ScoreParticle(float x, float y, const std::string& picture)
{
    const TGameImageRef image = Game->ImageBank->Find(picture);
    if (!image)
        return;
    Particles().Add(TParticle::CreateSpecial(image, x, y, 0, -0.6f, 0, 900, 0, 0, 0, 1, 0, 1000, 0, ""), 0);
}


// A card leaves the table for good: it flies from where it is to (toX, toY), turning to the angle, and is dropped
// once off the screen.
void TGameScreen::FlyOff(const TCardRef& card, float toX, float toY, float toRotation)
{
    card->ox = card->x;
    card->oy = card->y;
    card->ex = toX;
    card->ey = toY;
    card->oldr = card->Rotation;
    card->newr = toRotation;
    card->moving = 1;
    card->moveTimer = 0;
    card->deleteWhenOffScreen = 1;
    // The speed belongs to the pile, so it is set again for each card that leaves.
    level.movingPile->moveSpeed = 0.009f;
    // The moving pile now keeps the card and the view goes on drawing it. Callers must have pulled
    // it from its former pile first.
    level.movingPile->PutCard(card);
}
