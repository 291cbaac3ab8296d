#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "framework/widgets/Layout.h"
#include "game/campaign/CampaignRound.h"
#include "game/campaign/Player.h"
#include "game/play/Level.h"
#include "game/play/PlayFlights.h"
#include "game/play/RoundRules.h"

#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TLevelCompleteScreen;
class TMiniGameScreen;
class TPlayOverlay;
class TRoundTeaching;
class TStoryShow;
struct TTeachMoment;

// The round a play screen deals: a campaign level file, or a quick-play variant, for the current player.
struct TRoundRequest
{
    std::string level; // a level file name without ".xml"; empty with a quick-play variant
    int quick = 0;     // 0 campaign, 1 "3peaks", 2 a random round of a bought state, 3 "5peaks"
};

// The solitaire play screen: deals a table, turns clicks into moves of the round's rules and animates what they
// report (flights, shakes, the star bar, coins and hats), and ends the round: a campaign round with its results
// overlay; quick play deals a new table of its variant by itself. The bot plays through it with the same clicks a
// player makes.
class TGameScreen : public TScreen
{
public:
    TGameScreen();
    ~TGameScreen() override;

    TRoundRequest request;
    // Whose round it is: the run's player, or the screen's own throw-away one. Set before the screen loads.
    TPlayer* player = &ownPlayer;
    TPlayer ownPlayer;
    // When set, the player is throw-away: nothing is saved.
    bool throwAwayPlayer = true;
    // Where a campaign round's results lead besides this screen's next or same round: the map, the store (which
    // comes back here to the results as they were left) and the outro. Unset, the map and the outro deal the round
    // again and SHOP does nothing.
    std::function<void()> ToMap;
    std::function<void()> ToStore;
    std::function<void()> ToOutro;
    // Where quick play's "menu" button leads (the title screen); unset, the button does nothing.
    std::function<void()> ToTitle;
    // Rounds the bot plays (0: a person plays); each finished round is reported on RoundReport.
    int botRounds = 0;
    std::function<void(const std::string&)> RoundReport;
    // Called when the bot has played its rounds.
    std::function<void()> BotFinished;
    // Problems the screen recovered from, for the error log.
    std::function<void(const std::string&)> LogProblem;
    // The in-game menu the app hands the screen: Escape or the MENU button opens it over a resting table.
    TPlayOverlay* menuOverlay = nullptr;

    void Load() override;
    void Start() override;
    // Also the return from the store: the results are found as they were.
    void CoreStart() override;
    void Kill() override;
    void Logic() override;
    void Draw() override;
    int SetEscDestination() override;
    void DescribeState(TStateWriter& state) const override;
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    bool Settled() const override;
    bool CardsBusy() const;

    // The state file names the phase as it stands.
    std::string PhaseName() const;
    // Gives the cards the pictures now in the image bank ("cards1", "backcard") after a change of card designs.
    void ResetCardImages();

    // The achievement check the screen runs every tick with levelcomplete 0. The results of a round call it each
    // tick as well, with levelcomplete 1 once they have advanced the round; the popups are drawn over everything.
    // Answers the ids earned by this check.
    std::vector<int> CheckAchievements(int levelcomplete);

private:
    enum class TPhase
    {
        Intro,
        Playing,
        Ending,
        Ended
    };

    // Loading and dealing.
    std::string ChooseLevel();
    void LoadBackground();
    void LoadPictures();
    // Where the inventory bar and its slots sit; fewer than three tool places is a fatal content error.
    void LoadInventory();
    void BuildRules();
    TRoundSetup MakeSetup() const;
    void SyncStock();
    TCardRef MakeSpecialSprite(const TRoundCard& card);
    void StartMusic();

    // The mini-game overlays: one of each, opened by a mini-game card and driven over the table.
    void LoadMiniGames();
    // Runs every overlay's tick; true while one is open (the table waits).
    bool MiniGamesLogic();
    TMiniGameScreen* ActiveMiniGame() const;
    void ShowMiniGame(TMiniGameKind kind);

    // Input.
    void Controls();
    // Opens the in-game menu unless a card moves, a tool is in hand, a mini-game is open or the round is over.
    void OpenMenu();
    bool MenuOpen() const;
    void DropEscape();
    int CardUnderMouse() const;
    bool MouseOverStock() const;
    void ClickSlot(const std::string& id);
    void ManageGlow(int hovered);
    void ManageHintArrow();

    // What the rules report, animated.
    void Apply(const TRoundEvent& event);
    void FlyToDiscard(const TCardRef& card, float spin);
    void PlayedCard(const TRoundEvent& event);
    void DrewCard(const TRoundEvent& event);
    void UndoneCard(const TRoundEvent& event);
    void CutCard(int id);
    void FlyOff(const TCardRef& card, float toX, float toY, float toRotation);
    void NewDiscardCard(int id, float fromX, float fromY);
    void MixedCards(const TRoundEvent& event);
    // The wooden spoon's stir: the mixed cards gather spinning in the middle, then fly to their new places.
    void ManageStir();
    // Hats, coins and the cleaver in the air: launched from what the rules report, acted on when they land.
    void Launch(TFlightKind kind, int card, float fromX, float fromY, bool carriesHat = false);
    void Landed(const TFlight& flight);
    // Where a layout sprite (the "chefhat" tray, the "coins" pot) or an inventory slot sits; false when absent.
    bool SpotOf(const std::string& id, float& x, float& y) const;
    void ToolTaken(int id);
    void ToolDropped(int id);
    void BlockerTaken(int id, TBlockerKind blocker);
    void SpecialLeaves();
    void SetPointerTool(TToolKind tool);
    void Sound(const std::string& name, float rate = 1.0f) const;
    void ScoreParticle(float x, float y, const std::string& picture);

    // Special cards waiting on the discard pile, the bar, the end.
    void ManageSpecialOnDiscard();
    void ManageBar();
    void CheckEnd();
    void StartEnding();
    void ManageEnding();
    void SettleRound();
    void FollowResults();
    void FillLabels();
    // Quick play: the fade out to a new deal of the same variant ("reset", or a round that ended) or to the title.
    void QuickPlayButtons();
    void QuickNewDeal();

    // The bot's clicks.
    void BotTick();
    void BotPress(const std::string& id);
    void BotClick(float x, float y, int button);

    // Drawing.
    void DrawBar() const;
    void DrawSlots() const;
    void DrawWildCards() const;
    void DrawGo() const;
    void DrawTick(const std::string& labelId) const;

    // State output.
    std::string CardJson(int id) const;
    std::string PileJson(const std::vector<int>& ids) const;

    struct TSlotSpot
    {
        std::string id;      // undo, cleaver, grinder, spoon, menuboard
        std::string picture; // image store name
        float x = 0;         // centre
        float y = 0;
        int w = 0;
        int h = 0;
    };
    std::vector<TSlotSpot> Slots() const;
    // The table without the flights over it: the bot plays on while hats and coins still fly.
    bool TableSettled() const;
    bool SlotEnabled(const std::string& id) const;

    TLevel level;
    TLayout layout;
    std::unique_ptr<TRoundRules> rules;
    std::vector<TCardRef> sprites; // by card id
    std::unordered_map<const TCard*, int> idOf;
    TPhase phase = TPhase::Intro;
    float introTicks = 0;
    float introTotal = 0;    // the intro's length, for the GO banner
    float endShownTicks = 0; // how long the end message has shown
    float endTicks = 0;
    float barMeter = 0;
    int starsShown = 0;
    float specialWait = 0;
    bool finishAsked = false;
    bool settled = false;
    bool roundBooked = false;
    int roundTotal = 0;
    int botRoundsPlayed = 0;
    float botWait = 0;
    float hintX = 0;
    float hintY = 0;
    int hintCard = -1;
    std::string levelFile;
    TCampaignRound campaignRound;
    std::string endMessage;
    // Quick play's last round that ended, for the state output after the new deal: level, outcome, score.
    std::string lastQuickRound;
    bool quickLeaving = false; // the fade to the next deal or the title runs
    std::unordered_map<std::string, TGameImageRef> pictures;
    std::vector<std::pair<TMiniGameKind, std::unique_ptr<TMiniGameScreen>>> miniGames;
    std::unique_ptr<TLevelCompleteScreen> results; // a campaign round's results over the table
    float inventoryX = 0;
    float inventoryY = 0;
    float undoX = 0;
    float undoY = 0;
    std::vector<std::pair<float, float>> toolPlaces; // cleaver, grinder, spoon in turn

    std::unique_ptr<TPlayFlights> flights;
    std::vector<int> stirring; // cards gathering in the middle, waiting to fly to their new places

    // Tutorial pages, the objective box and achievements over the table.
    std::unique_ptr<TRoundTeaching> teaching;
    TTeachMoment TeachMoment() const;

    // A chapter of the chef's story before a campaign round's intro; the table waits while it is open.
    std::unique_ptr<TStoryShow> story;
    bool StoryLogic();
};
