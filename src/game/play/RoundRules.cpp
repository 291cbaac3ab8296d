/*
 * Runs one round as plain state changes, where moves answer with a TRoundEvent that tells the
 * caller what happened. The cards sit in one vector indexed by id; table, stock, discard and
 * removed hold ids only, and the back of stock and discard is the top of the pile. A move first
 * passes a check such as MayAct or ValidPlay, then shifts ids and updates score, star bar, hats
 * and charges to match. FirstDiscard must come before play, since no table card is valid on an
 * empty discard pile. Playing or drawing does not end the round: the caller asks CheckEnd or
 * Finish for that.
 */
#include "game/play/RoundRules.h"

#include "framework/core/Random.h"
#include "game/play/RankRule.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int MoneyCash = 50;
constexpr int CoinCash = 10;
constexpr int StockBonusCash = 50;
constexpr const char* GrinderSuits[] = {"diamonds", "hearts", "spades"};

bool IsSpecialKind(TCardKind kind)
{
    return kind == TCardKind::Money || kind == TCardKind::MiniGame;
}

// Chance in 101 that a money card (or else a mini-game card) joins a campaign stock.
int SpecialCardChance(int gameMode)
{
    switch (gameMode)
    {
    case 2:
        return 30;
    case 3:
        return 25;
    default:
        return 35;
    }
}

TRoundCard SpecialCard(TCardKind kind, TMiniGameKind miniGame)
{
    static constexpr const char* MiniGameSuits[] = {"", "MG_BURGER", "MG_PIPES", "MG_MATCHEM", "MG_MATCH3"};
    TRoundCard card;
    card.kind = kind;
    card.miniGame = miniGame;
    // The suit table is indexed by the number of the mini-game kind, so a new kind needs its entry
    // at the same position.
    card.suit = kind == TCardKind::Money ? "money" : MiniGameSuits[static_cast<int>(miniGame)];
    card.value = 0;
    card.place = TCardPlace::Stock;
    card.cameFrom = TCardPlace::Stock;
    return card;
}

// Hats and blockers count when above 0, tools when set at all; quick play deals no hats.
void Normalise(TRoundCard& card, bool campaign)
{
    card.chefHat = campaign && card.chefHat > 0 ? 1 : 0;
    if (card.tool != TToolKind::None)
        card.kind = TCardKind::Tool;
    // Tests the kind again rather than using else, so a card that arrives as a tool card loses its
    // blocker too.
    if (card.kind == TCardKind::Tool)
        card.blocker = TBlockerKind::None;
}
} // namespace

TRoundRules::TRoundRules(const TRoundSetup& setup, std::vector<TRoundCard> tableCards,
                         std::vector<TRoundCard> stockCards, TRandom& random)
    : setup(setup), random(random)
{
    for (TRoundCard& card : tableCards)
    {
        Normalise(card, setup.Campaign());
        card.place = card.cameFrom = TCardPlace::Table;
        // Table cards must be added before the stock: ReturnToTable relies on their ids being the
        // lowest and in level order.
        table.push_back(AddCard(std::move(card)));
    }
    for (TRoundCard& card : stockCards)
    {
        Normalise(card, setup.Campaign());
        card.place = card.cameFrom = TCardPlace::Stock;
        card.faceUp = 0;
        stock.push_back(AddCard(std::move(card)));
    }
    // Build takes the positions and sizes of the cards, so it runs again only when cards change
    // places, as in UseSpoon. Recover then applies the result to the cards after each change of
    // the table.
    cover.Build(cards, table, setup.cardHalfWidth, setup.cardHalfHeight);
    Recover();
    for (int id : table)
        hats += cards[id].chefHat;

    score = TRoundScore::For(setup.gameMode, setup.Campaign() ? setup.items.microwave : 0);
    // The bar is sized by the cards dealt to the table, tool cards included. Each is worth two
    // halves, which is why the moves add or take 2.
    bar = TStarBar::For(setup.barWidth, static_cast<int>(table.size()), setup.gameMode);
    if (setup.Campaign())
    {
        const int owned[3] = {setup.items.cleaver, setup.items.pepperGrinder, setup.items.woodenspoon};
        for (int tool = 0; tool < 3; ++tool)
        {
            charges.owned[tool] = owned[tool];
            // The amount is the grey part still to be worked off, so 0 means full. The grey height
            // must not be negative, since std::clamp needs its lower bound to be no greater than
            // its upper one.
            charges.greyHeight[tool] = setup.greyHeight[tool];
            // A tool bought since the last round starts full.
            charges.amount[tool] = owned[tool] == 1 ? 0 : std::clamp(setup.toolAmount[tool], 0, setup.greyHeight[tool]);
        }
        undoLeft = setup.items.ladle ? 2 : 1;
        // The list keeps one entry for each board slot: 0 stands for an empty slot, and a filled
        // one gets a random value from 2 to 10.
        if (setup.items.menuboard)
            for (int entry : setup.wildCards)
                wildCards.push_back(entry >= 1 ? random.Int(2, 10) : 0);
    }
}

// The new id is the index the card lands on, and cards are never erased from the vector, so ids
// stay valid all round. Growing the vector can move its elements: do not hold a reference to a
// card across this call.
int TRoundRules::AddCard(TRoundCard card)
{
    card.id = static_cast<int>(cards.size());
    cards.push_back(std::move(card));
    return cards.back().id;
}

void TRoundRules::Recover()
{
    cover.Apply(cards, table);
}

// --- Dealing -------------------------------------------------------------------------------------------------

void TRoundRules::AddItemsToDeck()
{
    if (!setup.Campaign())
        return;
    // A special card must never be drawn first, so a stock without an ordinary card takes none.
    const bool ordinaryInStock = std::any_of(stock.begin(), stock.end(),
                                             [this](int id) { return cards[id].kind == TCardKind::Ordinary; });
    if (!ordinaryInStock)
        return;
    const int chance = SpecialCardChance(setup.gameMode);
    bool added = false;
    // Int includes both ends, so a chance of 30 is met by 0 to 29, which is 30 of 101 values. The
    // mini-game card is rolled for only after the money card failed: with 30 that makes 71/101
    // times 30/101, about 21 in 100. In developer mode both cards join.
    if (random.Int(0, 100) < chance || setup.developer)
    {
        stock.push_back(AddCard(SpecialCard(TCardKind::Money, TMiniGameKind::None)));
        added = true;
    }
    if (!added || setup.developer)
    {
        if (random.Int(0, 100) < chance || setup.developer)
        {
            const TMiniGameKind miniGame = ChooseMiniGameKind(setup.statesBought, random);
            stock.push_back(AddCard(SpecialCard(TCardKind::MiniGame, miniGame)));
            added = true;
        }
    }
    if (!added)
        return;
    // The new card was pushed on top, so at least one shuffle follows. The check for an ordinary
    // card above is what lets this loop end.
    while (cards[stock.back()].kind != TCardKind::Ordinary)
        ShuffleStock();
}

void TRoundRules::ShuffleStock()
{
    for (int i = static_cast<int>(stock.size()) - 1; i > 0; --i)
        std::swap(stock[i], stock[random.Int(0, i)]);
}

// The share is taken of all face-down cards, but only those without a blocker and not yet shown
// can be picked. With 25 face down and 0.1, the product 2.5 is cut to 2; a small table may give 0.
void TRoundRules::ShowFaceUpCards(float fraction)
{
    std::vector<int> candidates;
    int faceDown = 0;
    for (int id : table)
    {
        if (cards[id].faceUp)
            continue;
        ++faceDown;
        if (cards[id].blocker == TBlockerKind::None && !cards[id].showFace)
            candidates.push_back(id);
    }
    int wanted = std::min(static_cast<int>(faceDown * fraction), static_cast<int>(candidates.size()));
    // Goes over the candidates again and again, showing each with a chance of 20 in 101, until
    // enough are shown. The cap at the number of candidates lets the loop end.
    while (wanted > 0)
        for (int id : candidates)
            if (wanted > 0 && !cards[id].showFace && random.Int(0, 100) > 80)
            {
                cards[id].showFace = 1;
                --wanted;
            }
}

// Does nothing once the discard pile holds a card. Unlike Draw it needs no card on the table and
// leaves the run alone.
TRoundEvent TRoundRules::FirstDiscard()
{
    TRoundEvent event;
    if (!discard.empty() || stock.empty())
        return event;
    const int id = stock.back();
    stock.pop_back();
    ToDiscard(id, TCardPlace::Stock);
    event.kind = TRoundEventKind::Drew;
    event.card = id;
    return event;
}

// --- What the player may do ----------------------------------------------------------------------------------

bool TRoundRules::OnTable(int id) const
{
    return id >= 0 && id < static_cast<int>(cards.size()) && cards[id].place == TCardPlace::Table;
}

// Asks for two cards, so that taking the special card away still leaves one to play on.
bool TRoundRules::SpecialWaiting() const
{
    return discard.size() >= 2 && IsSpecialKind(cards[discard.back()].kind);
}

bool TRoundRules::MayAct() const
{
    return outcome == TRoundOutcome::None && !SpecialWaiting();
}

// The order of the tests matters. A pick card takes anything, tool cards included; the developer
// setting comes after the refusals, so even then nothing goes on a special card. A tool card needs
// no matching rank.
bool TRoundRules::ValidOn(const TRoundCard& card, const TRoundCard& top) const
{
    if (IsSpecialKind(top.kind))
        return false;
    if (top.kind == TCardKind::Pick)
        return true;
    if (top.kind == TCardKind::Tool)
        return false;
    if (setup.developer)
        return true;
    if (card.kind == TCardKind::Ordinary && RankGoesOn(card.value, top.value, setup.KingAceWraps()))
        return true;
    return card.kind == TCardKind::Tool;
}

// Needs no test for a waiting special card, because ValidOn refuses every card on top of one.
bool TRoundRules::ValidPlay(int id) const
{
    if (!OnTable(id) || discard.empty() || heldTool != TToolKind::None || outcome != TRoundOutcome::None)
        return false;
    const TRoundCard& card = cards[id];
    if (!card.faceUp || card.blocker != TBlockerKind::None)
        return false;
    return ValidOn(card, cards[discard.back()]);
}

bool TRoundRules::Clickable(int id) const
{
    return OnTable(id) && cards[id].faceUp != 0;
}

bool TRoundRules::CanDraw() const
{
    return MayAct() && !stock.empty() && !table.empty() && heldTool == TToolKind::None;
}

// At least one card must stay on the discard pile, so the first discard cannot be undone. Only
// dealt cards go back: a pick or grinder card on top also bars the way to the cards under it.
bool TRoundRules::CanUndo() const
{
    if (!setup.Campaign() || undoLeft <= 0 || !MayAct() || heldTool != TToolKind::None || discard.size() < 2)
        return false;
    const TRoundCard& top = cards[discard.back()];
    return top.faceUp && top.madeBy == TMadeBy::Deal && top.kind != TCardKind::Pick;
}

bool TRoundRules::CanFinish() const
{
    return MayAct() && stock.empty() && heldTool == TToolKind::None;
}

bool TRoundRules::CanUseWildCards() const
{
    return setup.Campaign() && setup.items.menuboard && WildCardsLeft() > 0 && !table.empty() &&
           heldTool == TToolKind::None && MayAct();
}

// Says nothing about targets: the tools look for one themselves and return before emptying the
// charge when there is none.
bool TRoundRules::CanUseTool(TChargedTool tool) const
{
    return setup.Campaign() && charges.Ready(static_cast<int>(tool)) && heldTool == TToolKind::None && MayAct() &&
           !table.empty();
}

std::vector<int> TRoundRules::ValidPlays() const
{
    std::vector<int> plays;
    for (int id : table)
        if (ValidPlay(id))
            plays.push_back(id);
    return plays;
}

std::vector<int> TRoundRules::Frees(int id) const
{
    if (!OnTable(id))
        return {};
    return cover.FreedBy(cards, id);
}

std::vector<int> TRoundRules::LiesOn(int id) const
{
    if (!OnTable(id))
        return {};
    return cover.LiesOn(cards, id);
}

// --- Moving cards ----------------------------------------------------------------------------------------------

void TRoundRules::LeaveTable(int id, TCardPlace to)
{
    table.erase(std::find(table.begin(), table.end(), id));
    cards[id].place = to;
    cards[id].isolated = 0;
    if (to == TCardPlace::Removed)
        removed.push_back(id);
    Recover();
}

// Serves both an undone play and a dropped tool. Only the tool card is in the removed list; for a
// played card that erase finds nothing.
void TRoundRules::ReturnToTable(int id)
{
    removed.erase(std::remove(removed.begin(), removed.end(), id), removed.end());
    cards[id].place = TCardPlace::Table;
    // Table cards were given the lowest ids in level order, so the id keeps the level order.
    table.insert(std::lower_bound(table.begin(), table.end(), id), id);
    Recover();
}

void TRoundRules::ToDiscard(int id, TCardPlace from)
{
    cards[id].place = TCardPlace::Discard;
    cards[id].cameFrom = from;
    cards[id].faceUp = 1;
    discard.push_back(id);
}

// --- Moves -------------------------------------------------------------------------------------------------------

TRoundEvent TRoundRules::ClickTable(int id)
{
    if (!MayAct() || !Clickable(id))
        return {};
    // The held tool is asked first, since ValidPlay is false for every card while a tool is held.
    if (heldTool != TToolKind::None)
        return UseHeldTool(id);
    if (ValidPlay(id))
        return cards[id].kind == TCardKind::Tool ? TakeTool(id) : Play(id);
    TRoundEvent event;
    event.kind = TRoundEventKind::Shake;
    event.card = id;
    event.cards = {id};
    return event;
}

TRoundEvent TRoundRules::Play(int id)
{
    // The suit below and the isolated mark are read before the card moves: afterwards the pile's
    // top is this card and LeaveTable has cleared the mark.
    const int below = discard.empty() ? -1 : discard.back();
    const bool sameSuit = below >= 0 && cards[below].suit == cards[id].suit;
    const bool wasIsolated = cards[id].isolated != 0;
    LeaveTable(id, TCardPlace::Discard);
    ToDiscard(id, TCardPlace::Table);
    bar.Add(2);

    const TPlayScore played = score.Play(sameSuit, setup.gameMode, setup.Campaign());
    TRoundEvent event;
    event.kind = TRoundEventKind::Played;
    event.card = id;
    event.points = played.points;
    event.cardPoints = played.cardPoints;
    event.suitBonus = played.suitBonus;
    event.combo = played.combo;
    event.comboRun = played.comboRun;
    event.comboPitch = played.comboPitch;
    event.praise = played.praise;
    event.hat = cards[id].chefHat != 0;
    hats -= cards[id].chefHat;
    if (wasIsolated && setup.Campaign())
    {
        // The coin's cash is booked here; the screen pays it out when the coin lands.
        event.isolated = true;
        score.Add(CoinCash);
        event.points += CoinCash;
        charges.ChargeAll(setup.items.blender != 0);
    }
    return event;
}

TRoundEvent TRoundRules::TakeTool(int id)
{
    // The tool card goes to the removed list, not the discard pile, so the top card to play on
    // stays the same and Undo cannot reach it. DropHeldTool is the way back.
    LeaveTable(id, TCardPlace::Removed);
    // A tool card is a table card too: taking it fills its share, so a cleared table fills the bar exactly.
    bar.Add(2);
    heldTool = cards[id].tool;
    heldToolCard = id;
    TRoundEvent event;
    event.kind = TRoundEventKind::TookTool;
    event.card = id;
    return event;
}

TRoundEvent TRoundRules::UseHeldTool(int id)
{
    TRoundEvent event;
    event.card = id;
    TRoundCard& card = cards[id];
    // A card without a blocker, or with one that needs another tool, only shakes; the tool stays
    // in hand.
    if (card.blocker == TBlockerKind::None || ToolFor(card.blocker) != heldTool)
    {
        event.kind = TRoundEventKind::Shake;
        event.cards = {id};
        return event;
    }
    event.kind = TRoundEventKind::UsedTool;
    event.blocker = card.blocker;
    // The card stays on the table and takes another click to be played. The tool is used up: with
    // heldToolCard at -1 it can no longer be dropped back.
    card.blocker = TBlockerKind::None;
    heldTool = TToolKind::None;
    heldToolCard = -1;
    return event;
}

TRoundEvent TRoundRules::DropHeldTool()
{
    TRoundEvent event;
    if (heldTool == TToolKind::None || heldToolCard < 0 || outcome != TRoundOutcome::None)
        return event;
    const int id = heldToolCard;
    ReturnToTable(id);
    // Takes back the two halves TakeTool added, so taking and dropping a tool repeatedly gains
    // nothing on the bar.
    bar.Add(-2);
    heldTool = TToolKind::None;
    heldToolCard = -1;
    event.kind = TRoundEventKind::ToolDropped;
    event.card = id;
    return event;
}

TRoundEvent TRoundRules::Draw()
{
    TRoundEvent event;
    if (!CanDraw())
        return event;
    // The valid plays the player missed shake as a hint; the draw goes ahead.
    event.cards = ValidPlays();
    const int id = stock.back();
    stock.pop_back();
    ToDiscard(id, TCardPlace::Stock);
    score.EndRun();
    event.kind = TRoundEventKind::Drew;
    event.card = id;
    return event;
}

TRoundEvent TRoundRules::Undo()
{
    TRoundEvent event;
    if (!CanUndo())
        return event;
    const int id = discard.back();
    discard.pop_back();
    TRoundCard& card = cards[id];
    // A drawn card goes back on top of the stock face down, so the next draw brings the same card.
    // Neither the bar nor the score changes in this case.
    if (card.cameFrom == TCardPlace::Stock)
    {
        card.place = TCardPlace::Stock;
        card.faceUp = 0;
        stock.push_back(id);
    }
    else
    {
        ReturnToTable(id);
        bar.Add(-2);
        // Undo costs the current card points, which may differ from what the card earned.
        event.points = -score.cardPoints;
        score.Add(event.points);
        // Play took this hat off the count, so it has to be collected again.
        hats += card.chefHat;
        event.hat = card.chefHat != 0;
    }
    --undoLeft;
    event.kind = TRoundEventKind::Undone;
    event.card = id;
    return event;
}

// --- Charged tools and the menu board ----------------------------------------------------------------------------

TRoundEvent TRoundRules::UseCleaver()
{
    TRoundEvent event;
    if (!CanUseTool(TChargedTool::Cleaver))
        return event;
    std::vector<int> candidates;
    for (int id : table)
        if (cards[id].faceUp && cards[id].kind != TCardKind::Tool && cards[id].blocker == TBlockerKind::None)
            candidates.push_back(id);
    if (candidates.empty())
        return event;
    // Picks evenly among the open cards without a blocker. The list must not be empty here, or the
    // upper bound would be -1.
    const int id = candidates[random.Int(0, static_cast<int>(candidates.size()) - 1)];
    LeaveTable(id, TCardPlace::Removed);
    bar.Add(2);
    // A hat on the cut card counts as collected, as in a play. The score's Play is not called, so
    // the cut pays the current card points without suit bonus or combo step.
    event.hat = cards[id].chefHat != 0;
    hats -= cards[id].chefHat;
    if (setup.Campaign())
    {
        event.points = score.cardPoints;
        score.Add(event.points);
    }
    charges.Empty(static_cast<int>(TChargedTool::Cleaver));
    event.kind = TRoundEventKind::Cleaver;
    event.card = id;
    return event;
}

TRoundEvent TRoundRules::UseGrinder()
{
    TRoundEvent event;
    if (!CanUseTool(TChargedTool::Grinder))
        return event;
    // Takes the first open, unblocked card in level order as its target, not a random one.
    const auto target = std::find_if(table.begin(), table.end(), [this](int id) {
        return cards[id].faceUp && cards[id].kind != TCardKind::Tool && cards[id].blocker == TBlockerKind::None;
    });
    if (target == table.end())
        return event;
    const int value = cards[*target].value;
    TRoundCard made;
    // The new card is one step from the target: a 7 gives 6 or 8, while the ends have one choice
    // each, 13 giving 12 and 1 giving 2.
    made.value = value == 13 ? 12 : value == 1 ? 2 : value + (random.Int(0, 1) == 0 ? -1 : 1);
    made.suit = GrinderSuits[random.Int(0, 2)];
    made.madeBy = TMadeBy::Grinder;
    const int id = AddCard(std::move(made));
    // Entered as coming from the table though it never lay there; CanUndo refuses it by its maker,
    // so Undo never tries to put it back.
    ToDiscard(id, TCardPlace::Table);
    charges.Empty(static_cast<int>(TChargedTool::Grinder));
    event.kind = TRoundEventKind::Grinder;
    event.card = id;
    return event;
}

TRoundEvent TRoundRules::UseSpoon()
{
    TRoundEvent event;
    if (!CanUseTool(TChargedTool::Spoon))
        return event;
    std::vector<int> mixed;
    // Blocked cards, hats and tool cards keep their places; face-down cards are mixed along with
    // open ones. Fewer than two cards leave nothing to swap, and the charge is kept.
    for (int id : table)
        if (cards[id].blocker == TBlockerKind::None && !cards[id].chefHat && cards[id].kind != TCardKind::Tool)
            mixed.push_back(id);
    if (mixed.size() < 2)
        return event;
    std::vector<int> order(mixed.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
        std::swap(order[i], order[random.Int(0, i)]);
    struct TSlot
    {
        float x, y, angle;
        int z, faceUp, showFace;
    };
    // All places are copied before any is handed out, since the cards are overwritten one by one.
    // With the order 2, 0, 1 the first card gets the third card's place, the second the first's
    // and the third the second's.
    std::vector<TSlot> slots;
    for (int id : mixed)
        slots.push_back({cards[id].x, cards[id].y, cards[id].angle, cards[id].z, cards[id].faceUp,
                         cards[id].showFace});
    for (size_t i = 0; i < mixed.size(); ++i)
    {
        TRoundCard& card = cards[mixed[i]];
        const TSlot& slot = slots[order[i]];
        card.x = slot.x;
        card.y = slot.y;
        card.angle = slot.angle;
        card.z = slot.z;
        // Being face up belongs to the place, not to the card, so it moves with the position.
        card.faceUp = slot.faceUp;
        card.showFace = slot.showFace;
    }
    // The cards have new positions, so the cover is built anew before it is applied. Ids and the
    // table list stay as they were, and level order still holds.
    cover.Build(cards, table, setup.cardHalfWidth, setup.cardHalfHeight);
    Recover();
    charges.Empty(static_cast<int>(TChargedTool::Spoon));
    event.kind = TRoundEventKind::Spoon;
    event.cards = mixed;
    return event;
}

int TRoundRules::WildCardsLeft() const
{
    return static_cast<int>(std::count_if(wildCards.begin(), wildCards.end(), [](int value) { return value >= 1; }));
}

TRoundEvent TRoundRules::UseWildCards()
{
    TRoundEvent event;
    if (!CanUseWildCards())
        return event;
    for (int& value : wildCards)
    {
        if (value < 1)
            continue;
        TRoundCard pick;
        pick.suit = "pick";
        pick.kind = TCardKind::Pick;
        pick.value = value;
        pick.madeBy = TMadeBy::Pick;
        const int id = AddCard(std::move(pick));
        // The cards are laid in board order, so the last filled slot ends on top.
        ToDiscard(id, TCardPlace::Discard);
        event.cards.push_back(id);
        // An emptied slot stays in the list as 0, which WildCardsLeft does not count.
        value = 0;
    }
    event.kind = TRoundEventKind::WildCards;
    return event;
}

TRoundEvent TRoundRules::TakeSpecialFromDiscard()
{
    TRoundEvent event;
    // MayAct cannot serve as the check here: it is false exactly while a special card waits.
    if (!SpecialWaiting() || outcome != TRoundOutcome::None)
        return event;
    const int id = discard.back();
    discard.pop_back();
    cards[id].place = TCardPlace::Removed;
    removed.push_back(id);
    if (cards[id].kind == TCardKind::Money && setup.Campaign())
    {
        event.points = MoneyCash;
        score.Add(MoneyCash);
    }
    // A mini-game card pays nothing at this point; its points come later through
    // AddMiniGamePoints. For a money card the kind is None.
    event.miniGame = cards[id].miniGame;
    event.kind = TRoundEventKind::SpecialTaken;
    event.card = id;
    return event;
}

void TRoundRules::AddMiniGamePoints(int points)
{
    if (setup.Campaign())
        score.Add(points);
}

// --- The end -------------------------------------------------------------------------------------------------------

TRoundEvent TRoundRules::Finish()
{
    if (!CanFinish())
        return {};
    // An empty table wins in either mode. With cards left, only the campaign can win, with every
    // hat collected and enough stars.
    const bool won = table.empty() || (setup.Campaign() && hats == 0 && Stars() >= setup.starsNeeded);
    return Decide(won ? TRoundOutcome::Won : TRoundOutcome::Lost);
}

TRoundEvent TRoundRules::CheckEnd()
{
    if (outcome != TRoundOutcome::None)
        return {};
    // A tool still in hand does not hold this up: taking the last table card as a tool clears the
    // table as well.
    if (table.empty())
        return Decide(TRoundOutcome::Won);
    // The stars are read before Decide pays for the stock, so cards still in the stock cannot help
    // to reach the number needed.
    const bool autoFinish = setup.Campaign() && setup.autoFinish && hats == 0 && Stars() >= setup.starsNeeded &&
                            heldTool == TToolKind::None && !SpecialWaiting();
    if (autoFinish)
    {
        TRoundEvent event = Decide(TRoundOutcome::Won);
        event.autoFinished = true;
        return event;
    }
    return {};
}

TRoundEvent TRoundRules::DeveloperClear()
{
    if (!setup.developer || outcome != TRoundOutcome::None)
        return {};
    // Pays the stock bonus in the campaign like any other win. The table keeps its cards, so
    // Perfect is true only if it was already empty.
    return Decide(TRoundOutcome::Won);
}

void TRoundRules::DeveloperFillBar()
{
    if (!setup.developer || outcome != TRoundOutcome::None)
        return;
    // Two halves for each table card is a full bar: 20 cards make 40.
    bar.halves = 2 * bar.tableCards;
    // The marks go together with the count; otherwise playing one of these cards later would bring
    // the count below 0.
    for (int id : table)
        cards[id].chefHat = 0;
    hats = 0;
}

// The callers make sure no outcome is set yet, so the stock bonus is paid at most once. Setting
// the outcome makes MayAct false and so closes the round to further moves.
TRoundEvent TRoundRules::Decide(TRoundOutcome result)
{
    TRoundEvent event;
    event.kind = TRoundEventKind::Ended;
    if (result == TRoundOutcome::Won && setup.Campaign())
        PayStockBonus(event);
    heldTool = TToolKind::None;
    outcome = result;
    event.outcome = result;
    return event;
}

void TRoundRules::PayStockBonus(TRoundEvent& event)
{
    // Every card left in the stock flies off at a win: half a card on the bar and cash each. They count before
    // the stars are read, so the stars of a won round include them.
    event.stockBonusCards = static_cast<int>(stock.size());
    for (int id : stock)
    {
        cards[id].place = TCardPlace::Removed;
        removed.push_back(id);
        bar.Add(1);
        score.Add(StockBonusCash);
        event.points += StockBonusCash;
    }
    stock.clear();
}

// --- What the player sees ------------------------------------------------------------------------------------------

const TRoundCard& TRoundRules::Card(int id) const
{
    // An unknown id throws std::out_of_range here.
    return cards.at(static_cast<size_t>(id));
}

int TRoundRules::DiscardTop() const
{
    return discard.empty() ? -1 : discard.back();
}

int TRoundRules::Stars() const
{
    return setup.Campaign() ? bar.StarsLit() : 0;
}
