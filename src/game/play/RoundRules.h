#pragma once

#include "game/play/RoundCard.h"
#include "game/play/RoundSetup.h"
#include "game/play/TableCover.h"

#include <string>
#include <vector>

class TRandom;

// The rules of one round over plain values: which table card may be played, what a click on the table, the
// stock, a tool slot or the menu board does, scoring, combos, the star bar, hats and the outcome. It holds no
// images, sounds or ticks: the game screen animates what it reports, and the bot and the tools play on it alone.
class TRoundRules
{
public:
    // table: the level's cards in level order; stock: bottom first. Ids are given here (table first, then
    // stock) and never change. The generator is kept by reference and must outlive the rules.
    TRoundRules(const TRoundSetup& setup, std::vector<TRoundCard> table, std::vector<TRoundCard> stock,
                TRandom& random);

    // --- Dealing (in this order, once, campaign only where said) -----------------------------------------
    // A money card or a mini-game card may join the stock (campaign only), never as the card drawn first.
    void AddItemsToDeck();
    // Frying pan 0.1, saucepan 0.3: shows the faces of that share of the face-down, unblocked table cards.
    void ShowFaceUpCards(float fraction);
    // The stock's top card goes to the discard pile.
    TRoundEvent FirstDiscard();

    // --- What the player may do -------------------------------------------------------------------------
    // The play rule: a table card on the discard pile's top card (0 when it is not on the table, covered by a
    // higher card or a blocker, or a tool is held).
    bool ValidPlay(int id) const;
    // A card may be clicked at all: on the table, face up (no higher card lies on it).
    bool Clickable(int id) const;
    bool CanDraw() const;         // the stock holds a card, the table is not empty and no tool is held
    bool CanUndo() const;         // campaign, uses left, a card that may go back is on top of the discard pile
    bool CanFinish() const;       // the stock is empty and no tool is held: FINISH is offered
    bool CanUseWildCards() const; // the menu board is owned and holds wild cards, the table has cards, no tool held
    // The valid plays, in level order.
    std::vector<int> ValidPlays() const;
    // A money or mini-game card lies on top of the discard pile and waits to fly off: until
    // TakeSpecialFromDiscard, nothing else may be done.
    bool SpecialWaiting() const;
    // The charged tool (cleaver, grinder, spoon) is owned, full and may be used now (it may still find no target).
    bool CanUseTool(TChargedTool tool) const;
    // The face-down table cards that would turn face up once this table card left: what a player reads off the
    // layout.
    std::vector<int> Frees(int id) const;
    // The table cards this table card lies on, as the layout shows them.
    std::vector<int> LiesOn(int id) const;

    // --- Moves --------------------------------------------------------------------------------------------
    // What a left click on a table card does: plays it, takes its tool, uses the held tool on it, or shakes it.
    TRoundEvent ClickTable(int id);
    // Draws the stock's top card onto the discard pile; ends the run.
    TRoundEvent Draw();
    TRoundEvent Undo();
    // Right click or Escape with a tool in hand: the tool card goes back to its place on the table.
    TRoundEvent DropHeldTool();
    // The charged tools. Each keeps its charge and reports Nothing when it finds no target.
    TRoundEvent UseCleaver();
    TRoundEvent UseGrinder();
    TRoundEvent UseSpoon();
    // Every wild card on the menu board becomes a pick card on the discard pile.
    TRoundEvent UseWildCards();
    // A money or mini-game card on top of the discard pile leaves it (after its wait on screen). Money pays
    // 50 in the campaign; a mini-game card reports its kind in the event.
    TRoundEvent TakeSpecialFromDiscard();
    // Points a mini-game earned, added to the round score (campaign).
    void AddMiniGamePoints(int points);
    // The FINISH button.
    TRoundEvent Finish();
    // Ends the round if it is over by itself: the table is cleared, or (campaign, auto-finish on) every hat is
    // collected and the stars are met while no special card waits on the discard pile. The screen asks once
    // nothing moves any more; the outcome, once decided, never changes.
    TRoundEvent CheckEnd();
    // Developer keys: space clears the table (ends the round won), "1" fills the bar and takes every hat.
    TRoundEvent DeveloperClear();
    void DeveloperFillBar();

    // --- What the player sees -----------------------------------------------------------------------------
    const std::vector<TRoundCard>& Cards() const { return cards; } // indexed by id
    const TRoundCard& Card(int id) const;
    const std::vector<int>& Table() const { return table; }     // level order
    const std::vector<int>& Stock() const { return stock; }     // bottom first
    const std::vector<int>& Discard() const { return discard; } // bottom first
    const std::vector<int>& Removed() const { return removed; } // cut by the cleaver, taken tool cards
    int DiscardTop() const; // -1 when empty
    const TRoundSetup& Setup() const { return setup; }
    const TRoundScore& Score() const { return score; }
    const TStarBar& Bar() const { return bar; }
    const TToolCharges& Charges() const { return charges; }
    TToolKind HeldTool() const { return heldTool; }
    int HeldToolCard() const { return heldToolCard; } // -1 when none
    int Hats() const { return hats; }                 // hats on the table plus hats not yet collected
    int UndoLeft() const { return undoLeft; }
    int WildCardsLeft() const;
    const std::vector<int>& WildCardValues() const { return wildCards; }
    TRoundOutcome Outcome() const { return outcome; }
    bool Perfect() const { return outcome == TRoundOutcome::Won && table.empty(); }
    // Stars lit on the bar now (0 in quick play).
    int Stars() const;
    int StarsNeeded() const { return setup.starsNeeded; }

private:
    bool OnTable(int id) const;
    bool MayAct() const; // the round is on, no special card waits
    bool ValidOn(const TRoundCard& card, const TRoundCard& top) const;
    TRoundEvent Play(int id);
    TRoundEvent TakeTool(int id);
    TRoundEvent UseHeldTool(int id);
    void LeaveTable(int id, TCardPlace to);
    void ReturnToTable(int id);
    void ToDiscard(int id, TCardPlace from);
    int AddCard(TRoundCard card);
    void Recover();
    void ShuffleStock();
    TRoundEvent Decide(TRoundOutcome result);
    void PayStockBonus(TRoundEvent& event);

    TRoundSetup setup;
    TRandom& random;
    std::vector<TRoundCard> cards;
    std::vector<int> table;
    std::vector<int> stock;
    std::vector<int> discard;
    std::vector<int> removed;
    std::vector<int> wildCards;
    TRoundScore score;
    TStarBar bar;
    TToolCharges charges;
    TToolKind heldTool = TToolKind::None;
    int heldToolCard = -1;
    int hats = 0;
    int undoLeft = 0;
    TRoundOutcome outcome = TRoundOutcome::None;
    TTableCover cover;
};
