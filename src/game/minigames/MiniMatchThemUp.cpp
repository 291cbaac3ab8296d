/*
 * Runs one pair-matching card game as an overlay on the mini-game screen. MiniGameInit seeds the
 * generator and builds a new board from the screen and card sizes. On each tick MiniGameLogic
 * gives the board the pointer and the time, plays the sounds for the events it returns, pays the
 * points and offers the outcome until it is accepted. Drawing and automation read the same card
 * list, so a card's place in that list is its number in both automation outputs.
 */
#include "game/minigames/MiniMatchThemUp.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"

#include <algorithm>
#include <string>

namespace
{
// The board is set up with this size and ListGameButtons reports it as the click area, so both
// must use the same constants.
constexpr int CardWidth = 90;
constexpr int CardHeight = 130;

const char* StateName(TMatchThemUpState state)
{
    switch (state)
    {
    case TMatchThemUpState::NO_CARDS: return "NO_CARDS";
    case TMatchThemUpState::ONE_CARD: return "ONE_CARD";
    case TMatchThemUpState::TWO_CARDS: return "TWO_CARDS";
    case TMatchThemUpState::RESET: return "RESET";
    case TMatchThemUpState::CHECK: return "CHECK";
    case TMatchThemUpState::START: return "START";
    case TMatchThemUpState::REMOVE: return "REMOVE";
    case TMatchThemUpState::WAIT: return "WAIT";
    case TMatchThemUpState::FINISH: return "FINISH";
    }
    return "?";
}
} // namespace

TMiniMatchThemUp::TMiniMatchThemUp() : TMiniGameScreen(TMiniGameKind::MatchThemUp)
{
    name = "matchthemup";
}

TMiniMatchThemUp::~TMiniMatchThemUp() = default;

void TMiniMatchThemUp::Load()
{
    TMiniGameScreen::Load();
    // Ids start at 1 and end at the number of pairs, because the two cards of a pair share one
    // face picture.
    for (int id = 1; id <= TMatchThemUpBoard::Pairs; ++id)
        Picture("match" + std::to_string(id));
    Picture("matchBack");
    Picture("particle50");
    showKey = 87; // W
    tutorialNumber = 21;
}

void TMiniMatchThemUp::MiniGameInit()
{
    // A seed set beforehand is used as it is; otherwise one is drawn and made odd, so it can't be
    // 0. It must be planted before the board is built below, or the deal would not repeat for the
    // same seed.
    random.Seed(seed != 0 ? seed : Game->Random.Next() | 1u);
    seed = 0;
    TMatchThemUpSetup setup;
    setup.screenWidth = Game->ScreenWidth;
    setup.screenHeight = Game->ScreenHeight;
    setup.cardWidth = CardWidth;
    setup.cardHeight = CardHeight;
    setup.seconds = StartSeconds();
    setup.nowMs = NowMs();
    board = std::make_unique<TMatchThemUpBoard>(random, setup);
    finished = 0;
    HeaderLoad("text/HeaderMiniGameMatch", static_cast<float>(Game->ScreenWidth) / 2, 90, 1);
}

void TMiniMatchThemUp::MiniGameLogic()
{
    if (!board || finished)
        return;
    TMatchThemUpPointer pointer;
    pointer.x = PointerX();
    pointer.y = PointerY();
    pointer.hit = PointerHit();
    for (const TMatchThemUpEvent& event : board->Logic(Delta(), NowMs(), pointer))
        Apply(event);
    // Paid before the end is offered, since an accepted end makes every later tick return at the
    // top.
    PayAwards(board->Points());
    // The rules keep the end due until the frame takes it; a refused end is offered again next tick.
    if (OfferEnd(board->Outcome()))
    {
        board->EndAccepted();
        finished = 1;
    }
}

void TMiniMatchThemUp::Apply(const TMatchThemUpEvent& event)
{
    switch (event.kind)
    {
    case TMatchThemUpEventKind::CardFlip: Sound("card", event.pitch); break;
    case TMatchThemUpEventKind::PairMatched: Sound("correctMatch"); break;
    case TMatchThemUpEventKind::Mismatch: Sound("wrongmatch"); break;
    case TMatchThemUpEventKind::ClockTick: ClockSound(event.tick); break;
    }
}

const TMiniGameClock* TMiniMatchThemUp::GameClock() const
{
    // Null before the first game. The pointer belongs to the current board, so fetch it again
    // after each MiniGameInit.
    return board ? &board->Clock() : nullptr;
}

// ---- drawing ----

void TMiniMatchThemUp::MiniGameDraw()
{
    if (!board)
        return;
    // Cards are drawn in list order, so a later card covers an earlier one where they overlap.
    for (const TMatchCard& card : board->Cards())
        DrawCard(card);
    ResetDrawState();
}

// The face shows while scaleX > 0; otherwise the back, squeezed by -scaleX, so a turn reads as a flip.
void TMiniMatchThemUp::DrawCard(const TMatchCard& card) const
{
    // A scaleX of 0.4 gives the face at 0.4 of its width and -0.4 gives the back at 0.4. At
    // exactly 0 the back is picked with no width, so the change of picture can't be seen.
    const bool face = card.scaleX > 0;
    const TGameImageRef image = Picture(face ? card.FaceImage() : "matchBack");
    if (!image)
        return;
    SetAlpha(GetMiniGameAlpha(1));
    SetScale(face ? card.scaleX : -card.scaleX, card.scaleY);
    SetRotation(card.rotation);
    image->Draw(card.x, card.y, 0);
    // Scale and turn are put back for each card; alpha is the same for all of them and waits for
    // ResetDrawState in MiniGameDraw.
    SetScale(1, 1);
    SetRotation(0);
}

// ---- automation ----

void TMiniMatchThemUp::DescribeGame(TStateWriter& game) const
{
    if (!board)
        return;
    game.Add("state", StateName(board->State()));
    std::vector<std::string> cards;
    int number = 0;
    for (const TMatchCard& card : board->Cards())
    {
        TStateWriter entry;
        // Counts in the same order as ListGameButtons, so n = 4 here is the button "card_4" there.
        entry.Add("n", number++);
        entry.Add("id", card.id);
        entry.Add("face", card.isFaceDown ? "down" : "up");
        entry.AddBool("leaving", card.remove != 0);
        // True in either phase, so a script can wait for it to clear before it reads which side is
        // up.
        entry.AddBool("turning", card.flipCard != 0 || card.showFace != 0);
        entry.Add("x", static_cast<int>(card.x));
        entry.Add("y", static_cast<int>(card.y));
        cards.push_back(entry.Json());
    }
    game.AddArray("cards", cards);
}

// Each card on the table as "card_<n>", n its place in the list; the id of a face-down card is not shown.
void TMiniMatchThemUp::ListGameButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!board)
        return;
    int number = 0;
    for (const TMatchCard& card : board->Cards())
    {
        TButtonSpot spot;
        spot.id = "card_" + std::to_string(number++);
        spot.caption = card.isFaceDown ? "" : std::to_string(card.id);
        // A card's x and y are its centre, and the spot needs the top left corner: a card at 200,
        // 300 gives 155, 235.
        spot.x = card.x - CardWidth / 2.0f;
        spot.y = card.y - CardHeight / 2.0f;
        spot.w = CardWidth;
        spot.h = CardHeight;
        // A leaving card stays listed but disabled, so the numbers of the cards after it don't
        // shift while it goes.
        spot.enabled = card.remove == 0;
        buttons.push_back(spot);
    }
}
