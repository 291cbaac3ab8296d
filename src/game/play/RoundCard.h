#pragma once

#include "game/minigames/MiniGameKind.h"

#include <string>
#include <vector>

// The plain values of one round: a card as the rules see it, the tools and blockers, and what a move reports to
// the screen that animates it. Shared by the round's rules, the game screen, the bot and the level tools.

// The held tool (the game screen's mouse item); the numbers are the ones saved and logged.
enum class TToolKind
{
    None = 0,
    Tongs = 1,
    Spray = 2,
    Spatula = 3,
    Knife = 4
};

enum class TBlockerKind
{
    None = 0,
    Grease = 1,
    Egg = 2,
    Steak = 3,
    Onions = 4
};

// Which tool removes a blocker: spray on grease, spatula on an egg, tongs on steak, knife on onions.
TToolKind ToolFor(TBlockerKind blocker);

enum class TCardKind
{
    Ordinary, // clubs, diamonds, hearts, spades
    Tool,     // "special": a tool card of the level file
    Money,    // "money"
    MiniGame, // "MG_BURGER", "MG_PIPES", "MG_MATCHEM", "MG_MATCH3"
    Pick      // "pick": made by a wild card, takes any card
};


// Who made a card that was not dealt: a wild card of the menu board, or the pepper grinder.
enum class TMadeBy
{
    Deal,
    Pick,
    Grinder
};

enum class TCardPlace
{
    Table,
    Stock,
    Discard,
    Removed
};

enum class TRoundOutcome
{
    None,
    Won,
    Lost
};

struct TRoundCard
{
    int id = -1;
    std::string suit; // "clubs", "diamonds", "hearts", "spades" or a special suit
    int value = 0;    // 1 ace .. 13 king; 0 for money and mini-game cards
    TCardKind kind = TCardKind::Ordinary;
    TMiniGameKind miniGame = TMiniGameKind::None;
    // Place on the table (the level's), kept when the card leaves so undo can send it back.
    float x = 0;
    float y = 0;
    int z = 0;
    float angle = 0;
    int faceUp = 0;   // table: no higher card lies on it; discard: always 1; stock: 0
    int showFace = 0; // a face-down table card whose face shows anyway (frying pan, saucepan)
    int chefHat = 0;  // kept after the hat was collected, so undo re-arms it
    TBlockerKind blocker = TBlockerKind::None;
    TToolKind tool = TToolKind::None; // what a tool card gives
    TMadeBy madeBy = TMadeBy::Deal;
    int isolated = 0; // on the table and touching no other table card
    TCardPlace place = TCardPlace::Table;
    TCardPlace cameFrom = TCardPlace::Table; // where undo sends a discard card back to
};

enum class TRoundEventKind
{
    Nothing,     // the click does not apply
    Shake,       // cards shake: an invalid play, the wrong tool on a blocker, or valid plays hinted at a draw
    Played,      // a table card went to the discard pile
    TookTool,    // a tool card left the table for the hand
    UsedTool,    // the held tool took a blocker off a card
    ToolDropped, // the held tool went back to its card
    Drew,        // the stock's top card went to the discard pile
    Undone,      // the discard pile's top card went back where it came from
    Cleaver,     // a table card was cut away
    Grinder,     // a new card was ground onto the discard pile
    Spoon,       // table cards swapped places
    WildCards,   // pick cards went onto the discard pile
    SpecialTaken, // a money or mini-game card left the discard pile
    Ended        // the outcome was decided
};

// What one move did, for the screen to animate and sound.
struct TRoundEvent
{
    TRoundEventKind kind = TRoundEventKind::Nothing;
    int card = -1;          // the card moved, cut, made, taken or put back
    std::vector<int> cards; // shaken cards, mixed cards (spoon) or new pick cards, in order
    int points = 0;         // cash the move added to the round score (negative for undo)
    int cardPoints = 0;     // the per-card points shown for a played card ("particle" + cardPoints)
    bool suitBonus = false; // same suit as the card below it
    bool isolated = false;  // a coin flies and the tools charge
    bool hat = false;       // a chef's hat flies to the tray
    bool combo = false;     // "COMBO" + comboRun, multiplier +0.1
    int comboRun = 0;
    float comboPitch = 1;
    int praise = 0; // 1..4 when the run reached 1..4 times the combo length
    TMiniGameKind miniGame = TMiniGameKind::None;
    TBlockerKind blocker = TBlockerKind::None; // taken off by the held tool
    TRoundOutcome outcome = TRoundOutcome::None; // Ended
    int stockBonusCards = 0; // stock cards paid at a win (each half a card on the bar and 50)
    bool autoFinished = false; // Ended: the round was won for the player with cards still on the table
};
