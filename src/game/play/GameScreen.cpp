/*
 * Runs one round of the card game, from loading the level to booking its result. TRoundRules
 * decides what happens, while the sprites, bar and labels show it; a card's rule id is its index
 * in sprites, and idOf maps back. Load builds both sides, Start resets the round, and Logic then
 * moves it through Intro, Playing, Ending and Ended. Menu, story, mini-games and tutorial pages
 * can each hold the table. Player actions go to the rules, and the events that come back pass
 * through Apply.
 */
#include "game/play/GameScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/GameSound.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/Profile.h"
#include "framework/resources/NumberText.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Particle.h"
#include "framework/widgets/ParticleList.h"
#include "game/play/CardBlocker.h"
#include "game/campaign/LevelCompleteScreen.h"
#include "game/play/CoverRules.h"
#include "game/minigames/MiniAssembleBurger.h"
#include "game/minigames/MiniFixThePipes.h"
#include "game/minigames/MiniMatch3.h"
#include "game/minigames/MiniMatchThemUp.h"
#include "game/play/PlayOverlay.h"
#include "game/play/RoundBot.h"
#include "game/play/RoundTeaching.h"
#include "game/campaign/StoryShow.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* LayoutFile = "gameLayout.xml";
constexpr const char* MenuFile = "inGameMenu.xml";
constexpr const char* QuickMenuFile = "minigameMenu.xml"; // quick play: "reset" and "menu"
// The most the drawn bar moves per tick at Delta 1: a gap of 60 closes in 100 ticks, or in 75 once
// the round is won.
constexpr float BarStep = 0.6f;
constexpr float BarStepWon = 0.8f;
constexpr float IntroLength = 100;     // ticks before the first click (the intro's 500 ms)
constexpr float EndLength = 360;       // ticks of the end effects before the panel
constexpr float SpecialWaitTicks = 50; // a money or mini-game card rests this long on the discard pile
constexpr int CoinCash = 10; // what a coin adds on landing (the rules booked it already)

// Gives the image bank name for a card that has no suit picture. Match3 also serves a mini-game
// card whose game is None, so such a card still gets a face.
const char* SpecialPicture(const TRoundCard& card)
{
    switch (card.kind)
    {
    case TCardKind::Money:
        return "moneycard1";
    case TCardKind::Pick:
        return "wild1";
    case TCardKind::MiniGame:
        switch (card.miniGame)
        {
        case TMiniGameKind::Burger:
            return "burgercard";
        case TMiniGameKind::Pipes:
            return "pipescard";
        case TMiniGameKind::MatchThemUp:
            return "matchemcard";
        case TMiniGameKind::Match3:
        case TMiniGameKind::None:
            return "match3card";
        }
        break;
    case TCardKind::Ordinary:
    case TCardKind::Tool:
        break;
    }
    return "";
}

// The order of this list is part of the frame formula in MakeSpecialSprite, so it has to follow
// the face atlas. An answer of -1 marks a card that isn't of an ordinary suit.
int SuitIndex(const std::string& suit)
{
    static constexpr const char* Suits[] = {"clubs", "diamonds", "hearts", "spades"};
    for (int i = 0; i < 4; ++i)
        if (suit == Suits[i])
            return i;
    return -1;
}

// The first match wins, in the order grease, egg, steak, onions, so a card with several counters
// set reports just one blocker. ToolOf below works the other way round, with the last match
// winning.
TBlockerKind BlockerOf(const TCard& card)
{
    if (card.grease > 0)
        return TBlockerKind::Grease;
    if (card.friedEgg > 0)
        return TBlockerKind::Egg;
    if (card.steak > 0)
        return TBlockerKind::Steak;
    if (card.onion > 0)
        return TBlockerKind::Onions;
    return TBlockerKind::None;
}

// A card naming several tools gives the last of tongs, knife, spatula, spray.
TToolKind ToolOf(const TCard& card)
{
    TToolKind tool = TToolKind::None;
    if (card.tongs != 0)
        tool = TToolKind::Tongs;
    if (card.knife != 0)
        tool = TToolKind::Knife;
    if (card.spatula != 0)
        tool = TToolKind::Spatula;
    if (card.spray != 0)
        tool = TToolKind::Spray;
    return tool;
}
} // namespace

// The order of registration is also the order in which ActiveMiniGame searches for an open game.
TGameScreen::TGameScreen()
{
    name = "game";
    miniGames.emplace_back(TMiniGameKind::Burger, std::make_unique<TMiniAssembleBurger>());
    miniGames.emplace_back(TMiniGameKind::Pipes, std::make_unique<TMiniFixThePipes>());
    miniGames.emplace_back(TMiniGameKind::MatchThemUp, std::make_unique<TMiniMatchThemUp>());
    miniGames.emplace_back(TMiniGameKind::Match3, std::make_unique<TMiniMatch3>());
    results = std::make_unique<TLevelCompleteScreen>();
    teaching = std::make_unique<TRoundTeaching>();
    story = std::make_unique<TStoryShow>();
    flights = std::make_unique<TPlayFlights>();
}

TGameScreen::~TGameScreen() = default;

// ---------------------------------------------------------------------------------------------------------------
// Loading

std::string TGameScreen::ChooseLevel()
{
    // Quick variants 1 and 3 have a fixed table and variant 2 draws a random round; any other
    // request plays the level it names.
    if (request.quick == 1)
        return "3peaks";
    if (request.quick == 3)
        return "5peaks";
    if (request.quick == 2)
    {
        // A random unlocked round of a bought state.
        TResult<TXmlDocument> states = TXmlDocument::Load(Game->DataPrefix + "data/text/levels.xml");
        std::vector<std::string> rounds;
        if (states)
        {
            // Counts the states in file order, which is how levelBought and roundUnlocked are
            // indexed.
            int index = 0;
            for (const TXmlElement& state : states->Root().Children())
            {
                const std::string file = ToLowerAscii(state.Attribute("filename"));
                const bool bought = index < static_cast<int>(player->SaveData.levelBought.size()) &&
                                    player->SaveData.levelBought[static_cast<size_t>(index)] != 0;
                // The first state is offered even when it isn't marked as bought.
                for (int round = 1; round <= 10 && (bought || index == 0); ++round)
                {
                    // Ten rounds per state in one flat list: round 3 of the state with index 2 is
                    // entry 22. Round 1 of an offered state needs no unlock, and a save with too
                    // short a list counts the missing rounds as locked.
                    const size_t flat = static_cast<size_t>(index * 10 + round - 1);
                    if (round == 1 || (flat < player->SaveData.roundUnlocked.size() &&
                                       player->SaveData.roundUnlocked[flat] != 0))
                        rounds.push_back(file + "-" + std::to_string(round));
                }
                ++index;
            }
        }
        // Also reached when the level list can't be loaded.
        if (rounds.empty())
            return "3peaks";
        return rounds[static_cast<size_t>(Game->Random.Int(0, static_cast<int>(rounds.size()) - 1))];
    }
    return request.level;
}

// The order matters: the level and pictures come before BuildRules, which reads the card sprites,
// the deck's image and the picture sizes. The sprite ids have to be set by then too, because
// BuildRules ends by syncing the stock through them.
void TGameScreen::Load()
{
    levelFile = ChooseLevel();
    campaignRound = TCampaignRound::Find(Game->DataPrefix + "data/text/levels.xml", levelFile);
    // Moves the player to the chosen campaign round before MakeSetup works out the stars needed
    // from player->Level. Quick play leaves the campaign position alone.
    if (request.quick == 0 && campaignRound.state > 0)
    {
        player->Level = campaignRound.state;
        player->SaveData.round = campaignRound.round;
    }
    level.LogProblem = LogProblem;
    level.LoadLevel(levelFile);
    LoadBackground();
    layout.LoadLayout(LayoutFile);
    Menu = LoadMenuFile(request.quick != 0 ? QuickMenuFile : MenuFile);
    // FINISH starts hidden; Controls fades it in when the rules allow finishing.
    if (const auto finish = Menu->FindButton("FINISH"))
    {
        finish->Alpha = 0;
        finish->visible = 0;
    }
    if (request.quick == 0)
    {
        // A throw-away player is never written to a profile, and a failed write is only logged, so
        // play goes on.
        results->SaveProgress = [this] {
            if (!throwAwayPlayer && Game->CurrentProfile)
                if (const TStatus saved = player->WriteProfile(Game->CurrentProfile.get()); !saved && LogProblem)
                    LogProblem("The round could not be saved: " + saved.Error());
        };
        results->LogProblem = LogProblem;
        // The results' own page opens over them once per profile with the tutorial on; they wait while it shows.
        results->OpenTutorial = [this](int number, const std::string& titleKey) {
            return teaching->OpenPage(number, titleKey, player->SaveData.tutorial);
        };
        results->TutorialShowing = [this] { return teaching->isTutOrObjShowing(); };
        results->Load();
    }
    if (menuOverlay)
        menuOverlay->Load(request.quick);
    LoadPictures();
    level.gameCardPile->HatGlowShown = [this] { return player->SaveData.gameMode != 3; };
    level.discardPile->CardArrived = [this](TCard& card) {
        if (card.suit == "money")
            Sound("coinsFalling");
        else if (card.suit.rfind("MG_", 0) == 0)
            Sound("miniGame");
        else
            Sound("cardtopile");
    };
    // Ids run through the table first and then the stock, the order in which BuildRules hands the
    // cards to the rules. With 28 table cards and 52 in the stock, ids 0 to 27 are the table and
    // 28 to 79 the stock. Changing one order without the other would attach the rules' cards to
    // the wrong sprites.
    sprites.clear();
    idOf.clear();
    for (const TCardRef& card : level.gameCardPile->cards)
        sprites.push_back(card);
    for (const TCardRef& card : level.deck->cards)
        sprites.push_back(card);
    for (size_t id = 0; id < sprites.size(); ++id)
        idOf[sprites[id].get()] = static_cast<int>(id);
    BuildRules();
    LoadMiniGames();
    teaching->LogProblem = LogProblem;
    teaching->Load(throwAwayPlayer ? nullptr : Game->CurrentProfile.get());
    story->Prepare(campaignRound.state > 0 ? player->SaveData.GetNoOfLevelsComplete() : 0, player->SaveData.round,
                   request.quick);
    StartMusic();
}

void TGameScreen::LoadMiniGames()
{
    for (auto& [kind, overlay] : miniGames)
    {
        TMiniGameScreen* self = overlay.get();
        // Looks up rules when points are awarded, not now, so it works with whichever rules object
        // the screen holds then.
        overlay->AwardPoints = [this](int points, float, float) { rules->AddMiniGamePoints(points); };
        overlay->LogProblem = LogProblem;
        overlay->HotKeysAllowed = [this] { return player->IsDeveloper(player->Name) && phase == TPhase::Playing; };
        // Leaves the asking game out, so an overlay learns only whether a different one is open.
        overlay->OtherGameActive = [this, self] {
            const TMiniGameScreen* active = ActiveMiniGame();
            return active != nullptr && active != self;
        };
        // The game's own page opens over it once per profile with the tutorial on; the game waits while it shows.
        overlay->OpenTutorial = [this](int number, const std::string& titleKey) {
            return teaching->OpenPage(number, titleKey, player->SaveData.tutorial);
        };
        overlay->TutorialShowing = [this] { return teaching->isTutOrObjShowing(); };
        overlay->EggTimerOwned = player->SaveData.eggtimer != 0 ? 1 : 0;
        overlay->EggTimerAmount = player->SaveData.eggTimerAmount;
        overlay->Load();
    }
}

bool TGameScreen::MiniGamesLogic()
{
    // Each overlay gets its tick, open or not. The answer is worked out afterwards, so a game that
    // opened or closed during this tick is already counted correctly.
    for (auto& entry : miniGames)
        entry.second->Logic();
    return ActiveMiniGame() != nullptr;
}

TMiniGameScreen* TGameScreen::ActiveMiniGame() const
{
    for (const auto& entry : miniGames)
        if (entry.second->Active)
            return entry.second.get();
    return nullptr;
}

void TGameScreen::ShowMiniGame(TMiniGameKind kind)
{
    // A kind with no registered overlay, such as None, opens nothing.
    for (auto& entry : miniGames)
        if (entry.first == kind)
        {
            entry.second->Show(1);
            return;
        }
}

void TGameScreen::LoadBackground()
{
    if (Game->BackgroundFiles.empty())
        return;
    const int count = static_cast<int>(Game->BackgroundFiles.size());
    // Steps to the next background and wraps round. The clamp catches a saved index beyond the
    // list: with 5 files, 4 and 9 both lead to 0, while 1 leads to 2.
    const int next = (std::clamp(player->SaveData.lastBgVal, 0, count - 1) + 1) % count;
    player->SaveData.lastBgVal = next;
    level.backgroundFileName = Game->BackgroundFiles[static_cast<size_t>(next)] + ".jpg";
    level.backgroundImg = TGameImage::Create(Game->ImagePath + "backgrounds/" + level.backgroundFileName, -1, 1);
}

void TGameScreen::LoadPictures()
{
    // Each name gets a map entry whatever Find returns, which lets MakeSetup use pictures.at
    // without throwing and test just for an empty picture.
    for (const char* picture :
         {"bar_full", "barstar", "tick", "hintArrow", "inventory", "undo-button", "undo-button_disabled",
          "cleaver_btn", "cleaver_btn-grey", "cleaver_btn_disabled", "pepperGrinder_btn", "pepperGrinder_btn-grey",
          "pepperGrinder_btn_disabled", "spoon_btn", "spoon_btn-grey", "spoon_btn_disabled", "menuboard", "wild1",
          "GO"})
        pictures[picture] = Game->ImageBank->Find(picture);
    // Pictures the screen loads itself, by file.
    for (const char* file : {"text/welldone.png", "text/nostars.png", "text/perfect.png", "gui/dialog.png"})
        if (!pictures[file])
            pictures[file] = TGameImage::Create(Game->ImagePath + file, -1, 1);
    LoadInventory();
}

// Reads where the undo button and tool slots go. A file that can't be read, has another root or
// places fewer than three tools ends in a fatal error, since the three tools need their slots.
void TGameScreen::LoadInventory()
{
    const std::string path = Game->DataPrefix + "data/xml/game/inventory.xml";
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load file: " + path);
    const TXmlElement root = document->Root();
    if (ToLowerAscii(root.Name()) != "inventory")
        RaiseFatal("Not a inventory file!");
    inventoryX = ReadFloat(root.Attribute("x"));
    inventoryY = ReadFloat(root.Attribute("y"));
    // Cleared first, so a second Load doesn't append the slots again.
    toolPlaces.clear();
    for (const TXmlElement& element : root.Children())
    {
        const std::string kind = ToLowerAscii(element.Name());
        if (kind == "items")
        {
            // x is taken as it stands, but y is relative to the inventory's own y.
            undoX = ReadFloat(element.Attribute("x"));
            undoY = inventoryY + ReadFloat(element.Attribute("y"));
        }
        else if (kind == "characters")
            for (const TXmlElement& place : element.Children())
                toolPlaces.emplace_back(ReadFloat(place.Attribute("x")), ReadFloat(place.Attribute("y")));
    }
    if (toolPlaces.size() < 3)
        RaiseFatal(path + " places " + std::to_string(toolPlaces.size()) +
                   " tool slots; the cleaver, pepper grinder and wooden spoon need three");
}

// Turns the saved player and the loaded pictures into the plain values the rules work with. It
// needs LoadPictures and the level to have run.
TRoundSetup TGameScreen::MakeSetup() const
{
    const TSaveData& save = player->SaveData;
    TRoundSetup setup;
    // The range 1 to 3 is relied on later, when SettleRound uses gameMode - 1 as an index into
    // three mode names.
    setup.gameMode = std::clamp(save.gameMode, 1, 3);
    setup.quick = request.quick;
    setup.starsNeeded = TRoundSetup::StarsNeededFor(std::max(1, player->Level));
    setup.statesBought = save.GetNoOfRestaurantsBought();
    setup.barWidth = pictures.at("bar_full") ? pictures.at("bar_full")->w : 400;
    setup.developer = player->IsDeveloper(player->Name) ? 1 : 0;
    setup.autoFinish = save.autoFinish;
    // Filled by position, so the order of the items is significant.
    setup.items = {save.menuboard, save.microwave, save.mixer,    save.goggles,       save.frypan,     save.saucepan,
                   save.ladle,     save.blender,   save.cleaver, save.pepperGrinder, save.woodenspoon};
    if (save.menuboard != 0)
        setup.wildCards = save.wildCards;
    // Slots 0, 1 and 2 are cleaver, pepper grinder and spoon; SettleRound writes the remaining
    // charges back in the same order.
    setup.toolAmount[0] = save.cleaverAmount;
    setup.toolAmount[1] = save.pepperGrinderAmount;
    setup.toolAmount[2] = save.spoonAmount;
    const char* greys[3] = {"cleaver_btn-grey", "pepperGrinder_btn-grey", "spoon_btn-grey"};
    for (int i = 0; i < 3; ++i)
        if (const TGameImageRef& grey = pictures.at(greys[i]))
            setup.greyHeight[i] = grey->h;
    // The halves use whole-number division, so a picture 103 wide gives 51.
    if (const TGameImageRef face = level.deck->image)
    {
        // Half the picture, as the table's cards take it: the covering shape takes its inset off itself.
        setup.cardHalfWidth = static_cast<float>(face->w / 2);
        setup.cardHalfHeight = static_cast<float>(face->h / 2);
    }
    return setup;
}

void TGameScreen::BuildRules()
{
    std::vector<TRoundCard> table;
    std::vector<TRoundCard> stock;
    // Copies the table in pile order, because a card's place in this list becomes its id. The suit
    // of a special card is replaced by "special", with the tool it carries given separately.
    for (const TCardRef& sprite : level.gameCardPile->cards)
    {
        TRoundCard card;
        card.suit = sprite->specialCard ? "special" : sprite->suit;
        card.value = sprite->value;
        card.kind = sprite->specialCard ? TCardKind::Tool : TCardKind::Ordinary;
        card.x = sprite->firstPosX;
        card.y = sprite->firstPosY;
        card.z = sprite->z;
        card.angle = sprite->firstRotation;
        card.showFace = sprite->showFace;
        card.chefHat = sprite->chefHat > 0 ? 1 : 0;
        card.blocker = BlockerOf(*sprite);
        card.tool = ToolOf(*sprite);
        table.push_back(card);
    }
    for (const TCardRef& sprite : level.deck->cards)
    {
        TRoundCard card;
        card.suit = sprite->suit;
        card.value = sprite->value;
        card.place = TCardPlace::Stock;
        stock.push_back(card);
    }
    // The rules take over both lists and use the game's shared random source.
    rules = std::make_unique<TRoundRules>(MakeSetup(), std::move(table), std::move(stock), Game->Random);
    if (request.quick == 0)
    {
        // Items go in before the frypan and saucepan turn cards up. Those two are separate calls,
        // so a player with both gets the 0.1 and the 0.3 share in turn.
        rules->AddItemsToDeck();
        if (player->SaveData.frypan != 0)
            rules->ShowFaceUpCards(0.1f);
        if (player->SaveData.saucepan != 0)
            rules->ShowFaceUpCards(0.3f);
    }
    // The rules may have added cards to the stock or reordered it, so the deck is rebuilt from
    // their list before anything is shown.
    SyncStock();
    for (int id : rules->Table())
    {
        sprites[static_cast<size_t>(id)]->showFace = rules->Card(id).showFace;
        // Quick play's surprise tables are dealt without hats.
        sprites[static_cast<size_t>(id)]->chefHat = rules->Card(id).chefHat;
    }
    // Quick play shows the stock count without the mixer.
    level.deck->showAmount = player->SaveData.mixer != 0 || request.quick != 0 ? 1 : 0;
    if (const auto amount = layout.layoutImages.find("amount"); amount != layout.layoutImages.end())
        amount->second->Alpha = level.deck->showAmount ? 1.0f : 0.0f;
    if (const auto board = layout.layoutImages.find("menuboard"); board != layout.layoutImages.end())
        board->second->Alpha = player->SaveData.menuboard != 0 && request.quick == 0 ? 1.0f : 0.0f;
    level.deck->showNextCard = player->SaveData.goggles != 0 ? 1 : 0;
}

// The stock's sprites in the rules' order, with sprites for the special cards the rules added.
void TGameScreen::SyncStock()
{
    // Emptying the deck loses no card, since sprites still holds a reference to each.
    level.deck->cards.clear();
    for (int id : rules->Stock())
    {
        // An added card can have an id past the end. Resizing may leave empty entries in between,
        // so code that walks sprites has to allow for them, as ResetCardImages does.
        if (static_cast<size_t>(id) >= sprites.size())
            sprites.resize(static_cast<size_t>(id) + 1);
        if (!sprites[static_cast<size_t>(id)])
        {
            sprites[static_cast<size_t>(id)] = MakeSpecialSprite(rules->Card(id));
            idOf[sprites[static_cast<size_t>(id)].get()] = id;
        }
        level.deck->PutCard(sprites[static_cast<size_t>(id)]);
    }
    // Places depend on the index in the deck, so the fan is laid out again for the new order.
    level.deck->SetPosition(level.deck->x, level.deck->y);
    level.deck->SetFaceDown(1);
}

// Makes the sprite for a card the rules added after the deal. A suited card takes its frame from
// the face atlas: the five of hearts has suit index 2, so 5 + 26 - 1 gives frame 30. Any other
// card uses a picture of its own from the image bank.
TCardRef TGameScreen::MakeSpecialSprite(const TRoundCard& card)
{
    const int suit = SuitIndex(card.suit);
    TCardRef sprite;
    if (suit >= 0)
        sprite = TCard::CreateCard(card.suit, card.value, card.value + suit * 13 - 1, level.deck->image,
                                   level.deck->backImg);
    else
        sprite = TCard::CreateCard(card.suit, card.value, 0, Game->ImageBank->Find(SpecialPicture(card)),
                                   level.deck->backImg);
    sprite->currentHolder = level.deck;
    return sprite;
}

void TGameScreen::StartMusic()
{
    if (Game->GameMusicFiles.empty())
        return;
    const int count = static_cast<int>(Game->GameMusicFiles.size());
    // On a repeat the pick moves on by 1 to count - 1 places, which can't come back to itself.
    // With 4 tunes and a last pick of 2, the choice falls on 3, 0 or 1.
    int pick = Game->Random.Int(0, count - 1);
    // Never the same tune twice running.
    if (count > 1 && pick == Game->GameMusicLast)
        pick = (pick + 1 + Game->Random.Int(0, count - 2)) % count;
    Game->GameMusicLast = pick;
    Game->MusicLoad("game/" + Game->GameMusicFiles[static_cast<size_t>(pick)], 1);
    Game->MusicPlay(1, 0, 0);
}

// Resets what belongs to a single round, because the same screen object is used again for the next
// one. The bar and stars start at zero and climb to the rules' values in ManageBar.
void TGameScreen::Start()
{
    TScreen::Start();
    phase = TPhase::Intro;
    introTicks = IntroLength;
    introTotal = IntroLength;
    endShownTicks = 0;
    endTicks = 0;
    barMeter = 0;
    starsShown = 0;
    specialWait = 0;
    finishAsked = false;
    roundBooked = false;
    quickLeaving = false;
    flights->Clear();
    stirring.clear();
    roundTotal = 0;
    hintCard = -1;
    // The hint arrow waits below the bottom edge and glides in from there.
    hintX = static_cast<float>(Game->ScreenWidth) / 2;
    hintY = static_cast<float>(Game->ScreenHeight) + 50;
    endMessage.clear();
    player->NewLevelStats();
    // Stays 0 until Logic finds the cards at rest.
    player->canClick = 0;
    // A throw-away player sees the objective box only when it asked for the tutorial.
    teaching->Begin(*rules, request.quick == 0 ? player->SaveData.round : 0,
                    !throwAwayPlayer || player->SaveData.tutorial != 0);
    // Releases the blockers, which hold their arrival until go is set.
    for (const TCardRef& card : level.gameCardPile->cards)
        if (card->blocker)
            card->blocker->go = 1;
    level.deck->SetAlpha(1);
    level.gameCardPile->SetAlpha(1);
    // A story chapter opens first; the intro waits for it to close.
    if (story->Due())
        story->Start();
    else
        Sound("levelStart");
    // The first discard is applied after both piles have been made visible, so its flight can be
    // seen.
    Apply(rules->FirstDiscard());
    FillLabels();
}

void TGameScreen::CoreStart()
{
    TScreen::CoreStart();
    ResetStops();
    // On a return from the store the results are still open, and Escape has to be held off before
    // the first Logic call does so itself.
    if (results->Active)
        Game->IgnoreEscapeKey = 1;
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

// Closes the overlays and gives back what is shared with other screens: the Escape setting, the
// tool pointer and the particle list. The base class comes last.
void TGameScreen::Kill()
{
    story->Kill();
    teaching->Kill();
    for (auto& entry : miniGames)
        entry.second->Kill();
    results->Kill();
    if (menuOverlay)
        menuOverlay->Kill();
    Game->IgnoreEscapeKey = 0;
    SetPointerTool(TToolKind::None);
    flights->Clear();
    stirring.clear();
    Game->ParticlesList->Clear();
    TScreen::Kill();
}

int TGameScreen::SetEscDestination()
{
    // Not reached while the screen runs: it reads Escape itself (Logic).
    return TScreen::SetEscDestination();
}

// ---------------------------------------------------------------------------------------------------------------
// One tick

void TGameScreen::Logic()
{
    // Escape returns a held tool or opens the in-game menu; it never leaves the round.
    Game->IgnoreEscapeKey = 1;
    // An open menu freezes everything below it, flights and particles included.
    if (MenuOpen())
    {
        menuOverlay->Logic();
        return;
    }
    if (StoryLogic())
        return;
    // Cards and flights move before canClick is worked out, so the answer fits this tick's
    // positions and a landing frees the table at once.
    level.Manage();
    Game->ParticlesList->Manage();
    for (const TFlight& flight : flights->Update(Delta()))
        Landed(flight);
    ManageStir();
    // A thrown cleaver holds the table until it has cut its card.
    player->canClick = CardsBusy() || flights->Count(TFlightKind::Cleaver) > 0 ? 0 : 1;
    // The bar compared here was drawn last tick, since ManageBar runs at the end. The tolerance
    // allows for float rounding. CheckEnd and TableSettled both wait for this flag.
    settled = player->canClick && std::fabs(barMeter - rules->Bar().Fill()) < 0.001f;
    CheckAchievements(0);
    teaching->UpdatePopups();
    // While a mini-game is open the table waits (its points still move the bar's labels).
    if (MiniGamesLogic())
    {
        teaching->ManageOpen(); // a page the game opened over itself
        DropEscape();
        FillLabels();
        return;
    }
    switch (phase)
    {
    case TPhase::Intro:
        // The intro lasts at least its full length and longer if cards are still flying, so a slow
        // deal can't be interrupted by a click.
        introTicks -= Delta();
        if (introTicks <= 0 && player->canClick)
            phase = TPhase::Playing;
        break;
    case TPhase::Playing:
        // A tutorial page or the objective box holds the table; the bot closes it as a player would.
        if (botRounds > 0 && teaching->isTutOrObjShowing())
            BotTick();
        if (teaching->Manage(TeachMoment()))
            break;
        // Runs before the controls, so a special card that has just landed starts its wait and
        // blocks clicks in the same tick.
        ManageSpecialOnDiscard();
        if (botRounds > 0)
            BotTick();
        Controls();
        CheckEnd();
        player->TimeTaken += Delta();
        break;
    case TPhase::Ending:
        if (botRounds > 0 && teaching->isTutOrObjShowing())
            BotTick();
        if (teaching->Manage(TeachMoment()))
            break;
        endShownTicks += Delta();
        ManageEnding();
        break;
    case TPhase::Ended:
        // The bot keeps running after the round, as the results need presses too.
        if (botRounds > 0)
            BotTick();
        if (results->Active)
        {
            teaching->ManageOpen(); // a page the results opened over themselves
            results->Logic();
            FollowResults();
        }
        // Quick play shows no results: the table fades out and a new one of the same variant is dealt.
        else if (request.quick != 0 && !quickLeaving && (botRounds == 0 || botRoundsPlayed < botRounds))
            QuickNewDeal();
        break;
    }
    // Comes after the phase switch, so the bar follows plays made in this tick. A break for an
    // open page still reaches this point, and the bar moves on behind it.
    ManageBar();
    FillLabels();
    // While playing, Controls reads Escape itself.
    if (phase != TPhase::Playing)
        DropEscape();
}

// The story chapter holds everything, the first card's flight and the intro too, until it closes; then the intro
// starts with its sound.
bool TGameScreen::StoryLogic()
{
    if (!story->Showing())
        return false;
    if (botRounds > 0 && story->Settled())
        BotPress("ok");
    // Reaching the lines below means the story has just closed; the table gets its first tick in
    // this same call.
    if (story->Manage())
        return true;
    Sound("levelStart");
    return false;
}

// An Escape nothing took (in the intro, over a mini-game, at the round's end) must not open the menu later.
void TGameScreen::DropEscape()
{
    // Reading the key takes the pending press, so the result isn't needed.
    KeyHit(Key::Escape);
}

// A card flies, waits to fly (the deal) or turns over: the player waits, and so does a script's settle.
bool TGameScreen::CardsBusy() const
{
    // Looks through all four piles, since a card in flight may belong to any of them. A delay that
    // hasn't run out counts as busy, which keeps clicks out between two cards of a deal.
    for (const THolder* pile :
         {static_cast<const THolder*>(level.gameCardPile.get()), static_cast<const THolder*>(level.deck.get()),
          static_cast<const THolder*>(level.discardPile.get()), static_cast<const THolder*>(level.movingPile.get())})
        for (const TCardRef& card : pile->cards)
            if (card->moving || card->moveDelay != 0 || card->flipCard)
                return true;
    return !stirring.empty();
}

bool TGameScreen::Settled() const
{
    // Flights don't count while the menu or a mini-game covers the table. The menu stops them from
    // updating, so waiting for them to end would never finish.
    if (MenuOpen() || ActiveMiniGame() != nullptr)
        return TableSettled();
    return TableSettled() && flights->Empty();
}

bool TGameScreen::TableSettled() const
{
    // Asks whatever lies on top first: menu, story, mini-game, results, page, and the bare table
    // last. What lies beneath a covering screen may be stopped, so its state mustn't decide the
    // answer.
    if (MenuOpen())
        return menuOverlay->Settled();
    if (story->Showing())
        return story->Settled();
    if (const TMiniGameScreen* active = ActiveMiniGame())
        return teaching->isTutOrObjShowing() ? teaching->Settled(TeachMoment()) : active->Settled();
    if (phase == TPhase::Ended && !results->Settled())
        return false;
    // Cards may still be turning behind an open page.
    if (teaching->isTutOrObjShowing())
        return settled && teaching->Settled(TeachMoment());
    // The intro and the ending pass by themselves, so neither counts as settled; nor does a
    // special card still resting on the discard pile.
    return settled && phase != TPhase::Intro && phase != TPhase::Ending && specialWait <= 0 &&
           teaching->Settled(TeachMoment());
}

TTeachMoment TGameScreen::TeachMoment() const
{
    TTeachMoment moment;
    // still means a table the player could click right now. The objective box needs that, while
    // tutorial pages may also open during the ending.
    const bool still = phase == TPhase::Playing && player->canClick && ActiveMiniGame() == nullptr && !MenuOpen();
    moment.objective = still;
    moment.pages = still || phase == TPhase::Ending;
    moment.roundScore = rules->Score().roundScore;
    moment.tutorial = player->SaveData.tutorial;
    return moment;
}

std::vector<int> TGameScreen::CheckAchievements(int levelcomplete)
{
    return teaching->CheckAchievements(*player, *rules, TRoundCoach::PerfectThisRound(*rules, roundBooked),
                                       levelcomplete);
}

// Overlays take precedence over the phase beneath them. During play a tutorial page is asked about
// before a mini-game, so a page over an open game reads "paused".
std::string TGameScreen::PhaseName() const
{
    if (MenuOpen())
        return "menu";
    if (story->Showing())
        return "story";
    switch (phase)
    {
    case TPhase::Intro:
        return "intro";
    case TPhase::Playing:
        if (teaching->isTutOrObjShowing())
            return "paused";
        return ActiveMiniGame() != nullptr ? "minigame" : "playing";
    case TPhase::Ending:
        return "ending";
    case TPhase::Ended:
        return "ended";
    }
    return "playing";
}

// ---------------------------------------------------------------------------------------------------------------
// Input

int TGameScreen::CardUnderMouse() const
{
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    // Half sizes of 1 less the inset of 3 give -2, so the corners come out at 2 and -2: a square
    // of side 4 turned half round, with its corners still clockwise. The pointer therefore reaches
    // 2 units each way.
    auto pointer = CreateCardPolygon(1, 1);
    PlaceCardPolygon(*pointer, mouseX, mouseY, 0);
    // One click plays at most one card: the topmost resting, face-up card under the pointer.
    int best = -1;
    int bestZ = 0;
    for (const TCardRef& card : level.gameCardPile->cards)
    {
        if (card->moving || card->isFaceDown || !card->poly || !card->poly->Collide(*pointer))
            continue;
        const auto found = idOf.find(card.get());
        if (found == idOf.end())
            continue;
        // On equal z the later card in the pile wins.
        if (best < 0 || card->z >= bestZ)
        {
            best = found->second;
            bestZ = card->z;
        }
    }
    return best;
}

// Tests the upright box of the top card only, so the fanned cards count just where that box covers
// them. An empty stock is never hit.
bool TGameScreen::MouseOverStock() const
{
    const TCardRef top = level.deck->cards.empty() ? nullptr : level.deck->cards.back();
    if (!top)
        return false;
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    return std::fabs(mouseX - top->x) <= static_cast<float>(top->w) / 2 &&
           std::fabs(mouseY - top->y) <= static_cast<float>(top->h) / 2;
}

// Handles one tick of input in a fixed order: held tool, Escape, developer keys, menu buttons,
// then a click on a slot, a table card or the stock. Each click returns after its first taker, so
// one press can't do two things.
void TGameScreen::Controls()
{
    if (Game->Fading())
        return;
    const bool left = Game->Mouse->h1 > 0;
    const bool right = Game->Mouse->h2 > 0;
    // Read once and kept, because reading takes the press and two branches need it.
    const bool escapeHit = KeyHit(Key::Escape) != 0;
    // A held tool goes back to its card with a right click or Escape, so no round can lock up with it.
    if (rules->HeldTool() != TToolKind::None && (right || escapeHit))
    {
        Apply(rules->DropHeldTool());
        return;
    }
    if (escapeHit)
    {
        OpenMenu();
        return;
    }
    if (player->IsDeveloper(player->Name))
    {
        if (KeyHit(Key::Space))
            Apply(rules->DeveloperClear());
        if (KeyHit(49)) // "1"
            rules->DeveloperFillBar();
    }
    // While cards are busy nothing is hovered, and passing -1 on also clears an earlier glow.
    const int hovered = player->canClick ? CardUnderMouse() : -1;
    ManageGlow(hovered);
    ManageHintArrow();
    if (Menu)
    {
        // FINISH fades in once the stock is empty and is gone while it holds cards.
        if (const auto finish = Menu->FindButton("FINISH"))
        {
            // The button can be clicked as soon as finishing is allowed, but takes about 100 ticks
            // to fade in fully.
            const bool offered = rules->CanFinish();
            finish->Alpha = std::clamp(finish->Alpha + (offered ? 0.01f : -0.01f) * Delta(), 0.0f, 1.0f);
            finish->Active = offered ? 1 : 0;
            finish->visible = finish->Alpha > 0 ? 1 : 0;
        }
        Menu->Manage(0, 0);
        // FINISH only records the wish in finishAsked; CheckEnd carries it out once the bar, hats
        // and special cards have settled.
        if (request.quick != 0)
        {
            QuickPlayButtons();
            // The table is about to be replaced, so the click mustn't reach it as well.
            if (quickLeaving)
                return;
        }
        else if (Menu->Clicked("FINISH") && rules->CanFinish() && player->canClick)
            finishAsked = true;
        if (request.quick == 0 && Menu->Clicked("MENU"))
        {
            OpenMenu();
            return;
        }
    }
    // A special card waiting on the discard pile blocks clicks, as it is about to be taken off.
    if (!left || !player->canClick || specialWait > 0)
        return;
    // Slots are tested before cards, so a button wins where the two overlap.
    for (const TSlotSpot& slot : Slots())
        if (std::fabs(static_cast<float>(Game->Mouse->GetX()) - slot.x) <= static_cast<float>(slot.w) / 2 &&
            std::fabs(static_cast<float>(Game->Mouse->GetY()) - slot.y) <= static_cast<float>(slot.h) / 2)
        {
            ClickSlot(slot.id);
            return;
        }
    if (hovered >= 0)
    {
        Apply(rules->ClickTable(hovered));
        return;
    }
    if (MouseOverStock() && rules->CanDraw())
        Apply(rules->Draw());
}

void TGameScreen::OpenMenu()
{
    // The menu opens only over a table at rest with no tool in hand. Otherwise the request is
    // dropped, not kept for later.
    if (!menuOverlay || phase != TPhase::Playing || !player->canClick || rules->HeldTool() != TToolKind::None ||
        ActiveMiniGame() != nullptr)
        return;
    menuOverlay->Show(1);
}

bool TGameScreen::MenuOpen() const
{
    return menuOverlay != nullptr && menuOverlay->IsActive();
}

// The cards keep the pictures they were dealt with; those that showed the old designs take the new ones.
void TGameScreen::ResetCardImages()
{
    const TGameImageRef faces = Game->ImageBank->Find("cards1");
    const TGameImageRef back = Game->ImageBank->Find("backcard");
    for (const TCardRef& card : sprites)
    {
        if (!card)
            continue;
        if (card->image == level.deck->image)
            card->image = faces;
        if (card->cardBackImage == level.deck->backImg)
            card->cardBackImage = back;
    }
    // The deck's pictures are replaced last because the loop compares each card against the old
    // ones. Cards with a picture of their own, such as money, don't match and keep it.
    level.deck->image = faces;
    level.deck->backImg = back;
}

// A disabled slot gives neither sound nor action. The sound comes first, before anything Apply may
// play.
void TGameScreen::ClickSlot(const std::string& id)
{
    if (!SlotEnabled(id))
        return;
    Sound("buttonclick");
    if (id == "undo")
        Apply(rules->Undo());
    else if (id == "cleaver")
        Apply(rules->UseCleaver());
    else if (id == "grinder")
        Apply(rules->UseGrinder());
    else if (id == "spoon")
        Apply(rules->UseSpoon());
    else if (id == "menuboard")
        Apply(rules->UseWildCards());
}

void TGameScreen::ManageGlow(int hovered)
{
    for (const TCardRef& card : level.gameCardPile->cards)
    {
        const auto found = idOf.find(card.get());
        // ValidPlay is asked only about the hovered card, since the earlier tests stop the rest.
        // With hovered at -1 no id matches and each card's glow goes out.
        const bool glow = found != idOf.end() && found->second == hovered && rules->ValidPlay(hovered);
        card->Glow = glow ? 1 : 0;
    }
}

// The hint arrow points at a valid play, else at the stock; only with the tutorial on.
void TGameScreen::ManageHintArrow()
{
    // While cards move the arrow stays where it is, so it doesn't chase a card in flight.
    if (player->SaveData.tutorial == 0 || !player->canClick)
        return;
    const std::vector<int> plays = rules->ValidPlays();
    // With no valid play and an empty stock this target stands, and the arrow leaves through the
    // bottom edge.
    float targetX = static_cast<float>(Game->ScreenWidth) / 2;
    float targetY = static_cast<float>(Game->ScreenHeight) + 50;
    hintCard = -1;
    if (!plays.empty())
    {
        hintCard = plays.front();
        const TCardRef& card = sprites[static_cast<size_t>(hintCard)];
        targetX = card->x;
        targetY = card->y + static_cast<float>(card->h) / 2 + 30;
    }
    else if (!level.deck->cards.empty())
    {
        const TCardRef& top = level.deck->cards.back();
        targetX = top->x;
        targetY = top->y - static_cast<float>(top->h) / 2 - 30;
    }
    // Glides a tenth of the way each tick.
    hintX += (targetX - hintX) * 0.1f * Delta();
    hintY += (targetY - hintY) * 0.1f * Delta();
}

// ---------------------------------------------------------------------------------------------------------------
// The special card on the discard pile, the bar and the end of the round

void TGameScreen::ManageSpecialOnDiscard()
{
    // A money or mini-game card is taken off only with at least one other card in the pile, so a
    // card in play remains.
    const int top = rules->DiscardTop();
    const bool waiting = top >= 0 && rules->Discard().size() >= 2 &&
                         (rules->Card(top).kind == TCardKind::Money || rules->Card(top).kind == TCardKind::MiniGame);
    if (!waiting)
    {
        specialWait = 0;
        return;
    }
    // The wait is counted only with the table at rest, so the card's flight onto the pile isn't
    // part of it.
    if (!player->canClick)
        return;
    // Zero or less means no wait is running, so the first tick at rest starts it.
    if (specialWait <= 0)
        specialWait = SpecialWaitTicks;
    specialWait -= Delta();
    if (specialWait <= 0)
    {
        const TRoundEvent event = rules->TakeSpecialFromDiscard();
        // The event is shown before the mini-game opens, because the game covers the table from
        // then on.
        Apply(event);
        if (event.miniGame != TMiniGameKind::None)
            ShowMiniGame(event.miniGame);
        specialWait = 0;
    }
}

// The drawn bar follows the rules' fill by at most its step a tick, so it lands exactly.
void TGameScreen::ManageBar()
{
    const float target = rules->Bar().Fill();
    const float step = (rules->Outcome() == TRoundOutcome::Won ? BarStepWon : BarStep) * Delta();
    // A gap smaller than the step is closed exactly: at 10 with a target of 10.4 and a step of
    // 0.6, the bar moves 0.4.
    barMeter += std::clamp(target - barMeter, -step, step);
    if (request.quick != 0)
        return;
    int lit = 0;
    // A star lights only when the rules have reached it and the drawn bar has got to its mark, so
    // the star and its sound keep time with the picture. The margin covers float rounding.
    for (int star = 0; star < 3; ++star)
        if (barMeter >= static_cast<float>(rules->Bar().marks[star]) - 0.001f && rules->Bar().Reached(star))
            lit = star + 1;
    // Two stars passed in one tick give just the higher one's sound, and a bar that falls back
    // gives none.
    if (lit > starsShown)
        Sound("star" + std::to_string(lit));
    starsShown = lit;
}

void TGameScreen::CheckEnd()
{
    // A hat counts as collected when it reaches the tray: the round is judged after that.
    if (!settled || specialWait > 0 || flights->HatsInFlight() > 0)
        return;
    // The request survives ticks in which the table was busy. It is cleared before Finish so that
    // it acts once, and the ordinary end check waits for a later tick.
    if (finishAsked)
    {
        finishAsked = false;
        Apply(rules->Finish());
        return;
    }
    Apply(rules->CheckEnd());
}

// Freezes play and sets up the end effects. The round isn't booked here; SettleRound does that
// when ManageEnding finds the effects over.
void TGameScreen::StartEnding()
{
    phase = TPhase::Ending;
    endTicks = EndLength;
    player->canClick = 0;
    SetPointerTool(TToolKind::None);
    const bool won = rules->Outcome() == TRoundOutcome::Won;
    endMessage = won ? (rules->Perfect() ? "text/perfect.png" : "text/welldone.png") : "text/nostars.png";
    Sound(won ? "tada" : "levelFailed");
    // Won rounds pay the stock: its cards fly off one after another.
    if (won)
    {
        // Starts with the top card and sends one off every 7 ticks, so a full stock of 52 has its
        // last card leaving at 357, just inside the 360 ticks of EndLength. Targets keep 102 units
        // from the sides and 146 from the top and bottom.
        float delay = 0;
        for (auto card = level.deck->cards.rbegin(); card != level.deck->cards.rend(); ++card)
        {
            (*card)->moveDelay = 1;
            (*card)->moveDelayTimer = delay;
            (*card)->moveDelayAmount = 1;
            (*card)->ox = (*card)->x;
            (*card)->oy = (*card)->y;
            (*card)->ex = Game->Random.Float(102, static_cast<float>(Game->ScreenWidth) - 102);
            (*card)->ey = Game->Random.Float(146, static_cast<float>(Game->ScreenHeight) - 146);
            (*card)->tweenType = 4;
            (*card)->fadeOut = 1;
            delay += 7;
        }
        level.deck->moveSpeed = 0.004f;
    }
    for (const TCardRef& card : level.gameCardPile->cards)
        card->Glow = 0;
}

void TGameScreen::ManageEnding()
{
    endTicks -= Delta();
    const bool won = rules->Outcome() == TRoundOutcome::Won;
    // About one tick in four drops a piece of confetti from just above the screen.
    if (won && Game->Random.Int(0, 3) == 0)
    {
        if (const TGameImageRef confetti = Game->ImageBank->Find("confetti"))
        {
            const int life = Game->Random.Int(800, 2000);
            auto particle = TParticle::CreateSpecial(
                confetti, Game->Random.Float(0, static_cast<float>(Game->ScreenWidth)), -20,
                Game->Random.Float(-0.5f, 0.5f), Game->Random.Float(1.0f, 2.5f), 0, static_cast<float>(life), 0, 1,
                Game->Random.Float(-3, 3), 1, 0, life, 0, "");
            particle->Color = TColor{Game->Random.Int(50, 255), Game->Random.Int(50, 255), Game->Random.Int(50, 255), 1.0f};
            static_cast<TParticleList&>(*Game->ParticlesList).Add(particle, 0);
        }
    }
    // Both have to be over: the time alone would cut off cards that left late.
    if (endTicks > 0 || TLevel::CardsMoving(level))
        return;
    // Booked before the phase changes, because the Ended branch of Logic expects the results to be
    // open already.
    SettleRound();
    phase = TPhase::Ended;
}

// Books the finished round: quick play keeps a short record, while the campaign passes points,
// perfect counts and tool charges to the player and opens the results. It is reached from
// ManageEnding and from the quick-play reset button, and roundBooked lets only the first call
// through.
void TGameScreen::SettleRound()
{
    if (roundBooked)
        return;
    roundBooked = true;
    const bool won = rules->Outcome() == TRoundOutcome::Won;
    const TRoundScore& score = rules->Score();
    if (request.quick != 0)
    {
        roundTotal = 0;
        // Indexed by the outcome's number, so the names have to stay in the order of the enum.
        static constexpr const char* Outcomes[] = {"none", "won", "lost"};
        TStateWriter last;
        last.Add("level", levelFile);
        last.Add("outcome", Outcomes[static_cast<int>(rules->Outcome())]);
        last.Add("score", score.roundScore);
        lastQuickRound = last.Json();
    }
    else
    {
        // The round's points and multiplier go to the player, whom the results pay and move on.
        player->roundScore = score.roundScore;
        player->bonus = score.bonus;
        TSaveData& save = player->SaveData;
        if (won && rules->Perfect())
        {
            ++save.noOfPerfectsThisLevel;
            ++save.totalNoOfPerfects;
        }
        // The charges go back into the save before Show, since the results can write the profile
        // from then on.
        save.cleaverAmount = rules->Charges().amount[0];
        save.pepperGrinderAmount = rules->Charges().amount[1];
        save.spoonAmount = rules->Charges().amount[2];
        results->Show(*player, {won ? 1 : 0, won ? rules->Stars() : 0, score.highestRunThisHand},
                      campaignRound.stateName, won && rules->Perfect() ? 1 : 0);
        // The total is there to read only after Show has been given the round.
        roundTotal = results->Results().Summary().total;
    }
    // Counts each booked round, with or without the bot; Logic compares it with botRounds to stop
    // dealing.
    ++botRoundsPlayed;
    if (RoundReport && botRounds > 0)
    {
        int cleared = 0;
        int tableCards = 0;
        // Counts the cards dealt to the table, leaving out special kinds and cards made later. A
        // card that came from the table but lies elsewhere is cleared, so 25 gone out of 28 reads
        // "cleared=25/28".
        for (const TRoundCard& card : rules->Cards())
            if (card.kind != TCardKind::Money && card.kind != TCardKind::MiniGame && card.kind != TCardKind::Pick &&
                card.madeBy == TMadeBy::Deal && (card.place == TCardPlace::Table || card.cameFrom == TCardPlace::Table))
            {
                ++tableCards;
                cleared += card.place == TCardPlace::Table ? 0 : 1;
            }
        static constexpr const char* Modes[] = {"casual", "normal", "hard"};
        RoundReport("round=" + std::to_string(botRoundsPlayed) + " level=" + levelFile +
                    " mode=" + Modes[rules->Setup().gameMode - 1] + " outcome=" + (won ? "won" : "lost") +
                    " stars=" + std::to_string(rules->Stars()) + "/" + std::to_string(rules->StarsNeeded()) +
                    " score=" + std::to_string(score.roundScore) + " cleared=" + std::to_string(cleared) + "/" +
                    std::to_string(tableCards) + " ticks=" + std::to_string(static_cast<long long>(player->TimeTaken)));
    }
}

// Where a campaign round's results lead: this screen again for the next or the same round, or the map, the store or
// the outro through the hooks.
void TGameScreen::FollowResults()
{
    // A missing hook changes the route: without ToOutro the outro goes to the map, and without
    // ToMap the screen restarts with the level already requested. Without ToStore the results just
    // stay open.
    switch (results->TakeWay())
    {
    case TResultsWay::None:
        return;
    case TResultsWay::Store:
        if (ToStore)
        {
            // Back from the store the results are found as they were left.
            StopKill = 1;
            StopInit = 1;
            ToStore();
        }
        return;
    case TResultsWay::Outro:
        if (ToOutro)
        {
            ToOutro();
            return;
        }
        [[fallthrough]];
    case TResultsWay::Map:
        if (ToMap)
        {
            ToMap();
            return;
        }
        break;
    case TResultsWay::NextRound:
        // Builds the name from the player's saved round, so that has to have moved on already.
        // SameRound keeps the request as it is.
        request.level = TRoundResults::RoundFile(levelFile, player->SaveData.round);
        break;
    case TResultsWay::SameRound:
        break;
    }
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    // Naming this screen as the destination makes the fade lead back here for the next round.
    Game->DestinationTScreen = this;
}

// Quick play's buttons on the table: "reset" deals a new table (a round left unfinished counts as lost for the
// bot's report), "menu" leads to the title screen; both fade out first.
void TGameScreen::QuickPlayButtons()
{
    if (Menu->Clicked("reset"))
    {
        // Booked before the fade, while the rules still hold the abandoned round.
        SettleRound();
        QuickNewDeal();
    }
    else if (Menu->Clicked("menu") && ToTitle)
    {
        quickLeaving = true;
        player->canClick = 0;
        ToTitle();
    }
}

// The screen fades out and comes back with a new deal of the same variant (a new random round in quick play 2)
// and a new tune.
void TGameScreen::QuickNewDeal()
{
    // Logic asks for a new deal in each Ended tick until this flag is set, so without it the fade
    // would start over and never finish. Start clears it.
    quickLeaving = true;
    player->canClick = 0;
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    Game->DestinationTScreen = this;
}

void TGameScreen::FillLabels()
{
    // Adds the value to the label's fixed text in textStore, so repeated calls don't pile up. A
    // label the layout doesn't have is passed over.
    const auto set = [this](const std::string& id, const std::string& text) {
        const auto found = layout.labels.find(id);
        if (found != layout.labels.end())
            found->second->Text = found->second->textStore + text;
    };
    // The cash shown lags behind the booked score while coins fly: 250 points with 3 coins in the
    // air read 220, and each landing adds 10.
    const TRoundScore& score = rules->Score();
    // Coins in the air count into the cash as they land.
    const int cash = score.roundScore - CoinCash * flights->Count(TFlightKind::Coin);
    set("CASH_LOCATION", " " + NumberText(static_cast<double>(cash), 0, true));
    set("MULTIPLIER_LOCATION", " x" + NumberText(static_cast<double>(score.bonus), 1, false));
    if (const auto name = layout.labels.find("LEVELNAME"); name != layout.labels.end())
        name->second->Text = campaignRound.state > 0 && request.quick == 0
                                 ? campaignRound.stateName + " - " + std::to_string(campaignRound.round)
                                 : std::string();
    set("CARD_AMOUNTS_LOCATION", level.deck->showAmount ? std::to_string(level.deck->Count()) : std::string());
    // A hat leaves the count when it reaches the tray.
    const int hats = rules->Hats() + flights->HatsInFlight();
    set("CHEF_LOCATION", hats > 0 ? std::to_string(hats) : std::string());
    // Counts from the stars shown, not those the rules have reached, so the number drops as the
    // bar gets there. At zero the value is left out.
    const int needed = std::max(0, rules->StarsNeeded() - starsShown);
    set("STAR_LOCATION", needed > 0 ? std::to_string(needed) : std::string());
}
