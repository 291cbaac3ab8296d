#include "app/StartUp.h"

#include "app/ErrorPath.h"
#include "app/GalleryScreen.h"
#include "app/LevelViewScreen.h"
#include "game/campaign/LevelSelectScreen.h"
#include "game/campaign/Player.h"
#include "game/campaign/StoreScreen.h"
#include "app/MiniGameHostScreen.h"
#include "app/ScriptPlayer.h"
#include "app/Splashes.h"
#include "app/FrameTimes.h"
#include "app/StartUpReport.h"
#include "game/play/GameScreen.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/LoadingScreen.h"
#include "framework/core/MousePointer.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/core/SoundBank.h"
#include "framework/core/SoundList.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/ImageList.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Screenshot.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/ParticleList.h"
#include "game/campaign/Player.h"
#include "game/campaign/ProfileHooks.h"
#include "game/frontend/CreditsScreen.h"
#include "game/frontend/GameMenu.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/IntroScreen.h"
#include "game/frontend/OutroScreen.h"
#include "game/frontend/TitleScreen.h"
#include "platform/Clock.h"
#include "platform/DesktopWindow.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/System.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
// The per-user folder and the name the settings file and lock take after the executable.
const char* const UserFolderName = "saucelark-usa";

// The screens this build has, created once and kept for the whole run.
struct TScreens
{
    // The one player of the run; the title screen chooses who it is.
    TPlayer player;
    std::unique_ptr<TGalleryScreen> gallery = std::make_unique<TGalleryScreen>();
    std::unique_ptr<TLevelViewScreen> levelView = std::make_unique<TLevelViewScreen>();
    std::unique_ptr<TGameScreen> game = std::make_unique<TGameScreen>();
    std::unique_ptr<TLevelSelectScreen> map = std::make_unique<TLevelSelectScreen>();
    std::unique_ptr<TStoreScreen> store = std::make_unique<TStoreScreen>();
    // The player of a map opened with --screen map: never saved.
    std::unique_ptr<TPlayer> throwAwayPlayer;
    std::unique_ptr<TTitleScreen> title;
    std::unique_ptr<TIntroScreen> intro = std::make_unique<TIntroScreen>();
    std::unique_ptr<TOutroScreen> outro = std::make_unique<TOutroScreen>();
    std::unique_ptr<TCreditsScreen> credits = std::make_unique<TCreditsScreen>();
    // The in-game menu of the round on the play screen, made for that round's player.
    std::unique_ptr<TGameMenu> gameMenu;

    TScreens()
    {
        player.developerName = DeveloperNameSetting();
        InstallProfileHooks(player);
        TTitleHooks hooks;
        hooks.StartGame = [this](int) { OpenMap(); };
        hooks.StartQuickPlay = [this](int mode) { StartRound("", mode); };
        hooks.ShowIntro = [this] { FadeTo(*intro); };
        hooks.ShowOutro = [this] { FadeTo(*outro); };
        hooks.ShowCredits = [this](TScreen& back) {
            credits->Destination = &back;
            FadeTo(*credits);
        };
        title = std::make_unique<TTitleScreen>(player, std::move(hooks));
        intro->Destination = title.get();
        outro->Destination = title.get();
    }

    // The campaign map of the run's player, or of a throw-away one (never saved) that left a --play round for it;
    // a round chosen there starts on the play screen for the same player.
    void OpenMap() { OpenMapFor(player, false); }
    void OpenMapFor(TPlayer& who, bool throwAway)
    {
        const auto log = [](const std::string& problem) { LogError(problem); };
        map->player = &who;
        map->LogProblem = log;
        map->storeScreen = store.get();
        store->player = &who;
        store->LogProblem = log;
        map->PlayRoundHook = [this, &who, throwAway](int, int) { StartRoundFor(who, throwAway, RoundFile(who), 0); };
        FadeTo(*map);
    }

    // The level file of the round the player chose on the map.
    static std::string RoundFile(const TPlayer& who)
    {
        TResult<TXmlDocument> states = TXmlDocument::Load(Game->DataPrefix + "data/text/levels.xml");
        if (states)
            for (const TXmlElement& state : states->Root().Children())
                if (ReadInt(state.Attribute("id")) == who.Level)
                    return ToLowerAscii(state.Attribute("filename")) + "-" +
                           std::to_string(std::clamp(who.SaveData.round, 1, 10));
        return "tennessee-1";
    }

    // A campaign round (quick 0) or a quick-play variant for the run's player.
    void StartRound(const std::string& levelFile, int quick) { StartRoundFor(player, false, levelFile, quick); }
    void StartRoundFor(TPlayer& who, bool throwAway, const std::string& levelFile, int quick)
    {
        game->player = &who;
        game->throwAwayPlayer = throwAway;
        game->request.level = levelFile;
        game->request.quick = quick;
        game->LogProblem = [](const std::string& problem) { LogError(problem); };
        game->ToMap = quick == 0 ? std::function<void()>([this, &who, throwAway] { OpenMapFor(who, throwAway); })
                                 : std::function<void()>();
        game->ToStore = [this] { OpenStoreFromRound(); };
        game->ToOutro = [this] { FadeTo(*outro); };
        game->ToTitle = [this] { FadeTo(*title); };
        // The round deals with the card designs this player chose, in an earlier run too.
        TOptionsDialog::LoadCardFront(who.SaveData.cardsImage);
        TOptionsDialog::LoadCardBack(who.SaveData.backcardImage);
        InstallGameMenu();
        FadeTo(*game);
    }

    // The store from a round's results, for the round's player; it returns to the play screen, which kept the
    // results as they were.
    void OpenStoreFromRound()
    {
        store->player = game->player;
        store->backScreen = game.get();
        store->LogProblem = [](const std::string& problem) { LogError(problem); };
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, nullptr, 0, 0, nullptr);
        Game->DestinationTScreen = store.get();
    }

    // The in-game menu for the play screen's player: Map and Quit lead to the map and the title screen, Quit
    // saving the profile unless the player is a throw-away one.
    void InstallGameMenu()
    {
        TPlayer& who = *game->player;
        const bool throwAway = game->throwAwayPlayer;
        TGameMenuHooks hooks;
        hooks.ShowMap = [this, &who, throwAway] { OpenMapFor(who, throwAway); };
        hooks.ShowTitleScreen = [this, &who, throwAway] {
            if (!throwAway && Game->CurrentProfile)
                if (const TStatus saved = who.WriteProfile(Game->CurrentProfile.get()); !saved)
                    LogError("The profile could not be saved: " + saved.Error());
            FadeTo(*title);
        };
        hooks.ResetCardImages = [this] { game->ResetCardImages(); };
        hooks.ShowCredits = [this](TScreen& back) {
            credits->Destination = &back;
            FadeTo(*credits);
        };
        gameMenu = std::make_unique<TGameMenu>(who, std::move(hooks));
        gameMenu->throwAwayPlayer = throwAway;
        gameMenu->creditScreenDestination = game.get();
        game->menuOverlay = gameMenu.get();
    }

    static void FadeTo(TScreen& screen)
    {
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
        Game->DestinationTScreen = &screen;
    }

    static std::string DeveloperNameSetting()
    {
        const std::string name = System::EnvironmentValue("SAUCELARK_DEVELOPER_NAME");
        return name.empty() ? TPlayer::DeveloperName : name;
    }
    std::unique_ptr<TMiniGameHostScreen> miniGameHost = std::make_unique<TMiniGameHostScreen>();

    // The screens a designer may ask for with --screen.
    TScreen* Find(const std::string& name) const
    {
        if (name == "title")
            return title.get();
        if (name == "intro")
            return intro.get();
        if (name == "outro")
            return outro.get();
        if (name == "gallery")
            return gallery.get();
        if (name == "map")
            return map.get();
        if (name == "store")
            return store.get();
        return nullptr;
    }
};

// Store items by their code names, as --play hands them to a throw-away player. The tools start full.
bool GrantItem(TSaveData& save, const std::string& code)
{
    struct TItem
    {
        const char* code;
        std::int32_t TSaveData::*flag;
    };
    static constexpr TItem Items[] = {
        {"MENUBOARD", &TSaveData::menuboard}, {"MICROWAVE", &TSaveData::microwave},
        {"MIXER", &TSaveData::mixer},         {"GOGGLES", &TSaveData::goggles},
        {"FRYPAN", &TSaveData::frypan},       {"SAUCEPAN", &TSaveData::saucepan},
        {"LADLE", &TSaveData::ladle},         {"BLENDER", &TSaveData::blender},
        {"EGGTIMER", &TSaveData::eggtimer},   {"PEPPERGRINDER", &TSaveData::pepperGrinder},
        {"CLEAVER", &TSaveData::cleaver},     {"WOODENSPOON", &TSaveData::woodenspoon},
    };
    for (const TItem& item : Items)
        if (ToUpperAscii(code) == item.code)
        {
            save.*item.flag = 1;
            return true;
        }
    return false;
}

// --complete: the first states bought and complete, every round open and won with three stars.
void CompleteStates(TSaveData& save, int count)
{
    for (int level = 0; level < count && level < static_cast<int>(save.levelComplete.size()); ++level)
    {
        save.levelBought[static_cast<size_t>(level)] = 1;
        save.levelComplete[static_cast<size_t>(level)] = 1;
        for (int round = 0; round < 10; ++round)
            if (const size_t flat = static_cast<size_t>(level * 10 + round); flat < save.roundNoOfStars.size())
            {
                save.roundUnlocked[flat] = 1;
                save.roundNoOfStars[flat] = 3;
            }
    }
}

// The play screen set up for --play, --quick or --bot: a throw-away player that saves nothing.
TScreen* PrepareRound(TGameScreen& screen, const TOptions& options)
{
    screen.player = &screen.ownPlayer;
    screen.ownPlayer.developerName = TScreens::DeveloperNameSetting();
    // The throw-away player's name: the developer keys work for it only when the developer name is set to it.
    screen.ownPlayer.Name = "Guest";
    screen.request.level = options.play;
    screen.request.quick = options.quick;
    if (options.play == "3peaks" || options.play == "5peaks")
        screen.request.quick = options.play == "3peaks" ? 1 : 3;
    if (options.play.empty() && options.quick == 0)
        screen.request.quick = 1;
    TSaveData& save = screen.player->SaveData;
    save.Init();
    save.gameMode = options.mode;
    save.tutorial = options.tutorial ? 1 : 0;
    save.autoFinish = options.autoFinish ? 1 : 0;
    // The states bought choose the mini-game kinds a stock may deal (at least the first state); their rounds are
    // all open, so quick play 2 may deal any of them.
    const int bought = std::max({options.unlockedStates, options.completeStates, 1});
    for (int level = 0; level < bought && level < static_cast<int>(save.levelBought.size()); ++level)
    {
        save.levelBought[level] = 1;
        for (int round = 0; round < 10; ++round)
            if (const size_t flat = static_cast<size_t>(level * 10 + round); flat < save.roundUnlocked.size())
                save.roundUnlocked[flat] = 1;
    }
    CompleteStates(save, options.completeStates);
    for (const std::string& item : options.items)
        if (!GrantItem(save, item))
            RaiseFatal("Unknown store item '" + item + "' (--items takes code names such as CLEAVER,MIXER)");
    screen.player->Level = 1;
    screen.LogProblem = [](const std::string& problem) { LogError(problem); };
    screen.throwAwayPlayer = true;
    screen.botRounds = options.bot;
    screen.RoundReport = [](const std::string& line) { std::cout << line << std::endl; };
    screen.BotFinished = [] {
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
        Game->DestinationTScreen = Game->ExitScreen.get();
    };
    return &screen;
}

std::string HomeFolder(const TOptions& options)
{
    if (!options.homeFolder.empty())
        return EnsureTrailingSlash(options.homeFolder);
    return System::UserDataFolder() + UserFolderName + "/";
}

// The folder that holds the data folder: the one given, else the executable's own (a build folder), else the
// installed place relative to the executable (bin/../share/saucelark-usa/).
std::string DataPrefix(const TOptions& options)
{
    if (!options.dataFolder.empty())
        return EnsureTrailingSlash(options.dataFolder);
    const std::string beside = EnsureTrailingSlash(System::ExecutableFolder());
    const std::string installed = beside + "../share/saucelark-usa/";
    if (!FileSystem::IsDirectory(beside + "data") && FileSystem::IsDirectory(installed + "data"))
        return installed;
    return beside;
}

// Lists a folder's files with one extension into names without it, in name order.
std::vector<std::string> ListByExtension(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(FileSystem::ResolveNoCase(folder), entries))
        return names;
    for (const std::string& entry : entries)
    {
        const size_t dot = entry.rfind('.');
        if (dot != std::string::npos && ToLowerAscii(entry.substr(dot + 1)) == extension)
            names.push_back(entry.substr(0, dot));
    }
    return names;
}

// Runs one start-up stage and keeps how long it took for the start-up report.
template <typename TWork>
void TimedStage(TGame& game, const char* name, TWork&& work)
{
    const std::int64_t start = MonotonicMicroseconds();
    work();
    game.LoadStats.AddStage(name, MonotonicMicroseconds() - start);
}

// The game's close hook: a close request is refused while a round's results are being settled.
int RefuseCloseWhileSettling()
{
    return Game->CurrentTScreen && Game->CurrentTScreen->name == "levelcomplete" ? 1 : 0;
}

void SetScreenSizes(TGame& game, int normalWidth, int normalHeight, int wideWidth, int wideHeight, int useNormal)
{
    game.NormalWidth = normalWidth;
    game.NormalHeight = normalHeight;
    game.WideWidth = wideWidth;
    game.WideHeight = wideHeight;
    game.ScreenWidth = useNormal ? normalWidth : wideWidth;
    game.ScreenHeight = useNormal ? normalHeight : wideHeight;
}

void CreateGame(TGame& game, const std::string& subFolder)
{
    game.ErrorBoxInGame = 0;
    game.SetSubPathWrapper(subFolder);
    game.CheckGoodExit();
    game.Init(0);
    game.ChannelsCreate(16);
    game.Channels->MaxVol = 16.0f;
    game.DebugDisplayX = game.DebugDisplayY = 5;
    game.StopLogicWhenFading = 1;
    game.SaveProfileOnTerminate = 0;
    game.FontPath = game.DataPrefix + "data/fonts/";
    game.MenuSoundExtension = ".ogg";
    game.ImageBank->SetPath(game.ImagePath);
    game.SoundBank->SetPath(game.SoundPath);
    game.IgnoreDebugKey = 1;
    game.IgnoreFrameworkKeys = 1;
    InstallScreenshots();
}

void ReadGameName(TGame& game)
{
    std::string text;
    if (!FileSystem::ReadTextFile(FileSystem::ResolveNoCase(game.DataPrefix + "data/text/gameName.txt"), text,
                                  4096))
        return;
    text = Trim(text);
    if (text.empty())
        return;
    game.GameName = text;
    game.WindowTitle = game.GameName + " " + game.GameVersion;
    if (game.Display)
        game.Display->SetTitle(game.WindowTitle);
}

void LoadContent(TGame& game, TScreen& firstScreen)
{
    game.AutoMidHandle = 1;
    game.Renderer()->Clear();
    game.ShowFrame(1);
    TLoadingScreen& loading = *game.LoadingScreen;
    loading.SpecialLoad("gui/loadingscreen.jpg", "gui/loadingbar.png", "text/loading.png", 0,
                        game.ScreenHeight - 130);
    loading.LoadingBar->Centre(game.ScreenHeight - 85);
    loading.LoadingBar->Mode = 1;
    loading.SetSteps(CountLoadingSteps() + 1);
    loading.Draw();
    game.ShowFrame(game.FlipSync);

    game.Mouse->Off();
    loading.Destination = &firstScreen;
    TimedStage(game, "text", [] { LoadGeneralText(); });
    game.GameMusicFiles = ListByExtension(game.MusicPath + "game/", "ogg");
    game.GameMusicLast = static_cast<int>(game.GameMusicFiles.size()) - 1;
    game.BackgroundFiles = ListByExtension(game.ImagePath + "backgrounds/", "jpg");
    game.BackgroundLast = static_cast<int>(game.BackgroundFiles.size()) - 1;
    TimedStage(game, "sounds", [] { LoadSoundList(1); });
    TimedStage(game, "images", [] { LoadImageList(1); });
    if (TImageRef pointer = game.ImageBank->FindTImage("mousePointImage"))
    {
        game.Mouse->Image = pointer;
        game.Mouse->CalcSize();
    }
    if (!game.CurrentTScreen)
        game.MoveBar();
    game.CurrentTScreen = &loading;
    game.Mouse->SparkleLength = 80;
    game.Mouse->Off();
    if (!game.GetActiveWindowSafe())
        game.SuspendedEvent = 1;
}

// Notes the frames drawn and shown about once a second, for the report of benchmark runs.
void NoteFrames(TGame& game, std::vector<TFrameMark>& marks)
{
    auto* window = dynamic_cast<TDesktopWindow*>(game.Display);
    const std::int64_t now = MonotonicMicroseconds();
    if (!window || (!marks.empty() && now - marks.back().microseconds < 1000000))
        return;
    marks.push_back({now, window->FramesDrawn(), window->FramesPresented()});
}

int MainLoop(TGame& game, const TOptions& options, TScriptPlayer* script, std::vector<TFrameMark>& frameMarks,
             TFrameTimes& frameTimes)
{
    const bool timed = !options.frameTimes.empty();
    auto* window = dynamic_cast<TDesktopWindow*>(game.Display);
    const auto cpu = [] { return TCpuReading{ProcessCpuMicroseconds(), ThreadCpuMicroseconds()}; };
    for (;;)
    {
        const long long shownBefore = window ? window->FramesPresented() : 0;
        if (timed)
            frameTimes.BeginFrame(cpu());
        if (game.MainLogicLoop() == -1)
            return 0;
        if (timed)
            frameTimes.LogicDone(cpu());
        game.ScreenDraw();
        if (timed)
            frameTimes.DrawDone(cpu(), window && window->FramesPresented() != shownBefore);
        if (game.LoadStats.firstFrame == 0)
            game.LoadStats.firstFrame = MonotonicMicroseconds();
        if (!options.startupReport.empty())
            NoteFrames(game, frameMarks);
        game.SleepMs(1);
        if (options.maxTicks > 0 && game.TickCount >= options.maxTicks)
        {
            std::cerr << "saucelark: stopped after " << game.TickCount << " ticks (--max-ticks)\n";
            return 3;
        }
        if (script && !script->Error().empty())
        {
            std::cerr << "saucelark: " << script->Error() << "\n";
            return 1;
        }
    }
}

void EndGame(TGame& game)
{
    // The size the player gave the window is kept for the next start.
    if (auto* window = dynamic_cast<TDesktopWindow*>(game.Display); window && window->PlacementChanged() && game.Ini)
        game.IniUpdate(0);
    game.MakeGoodExit();
    if (game.Display)
        game.Display->ShowCursor(true);
    game.Kill();
    if (game.Renderer() && !game.HeadlessRun)
    {
        // A few black frames so no stale picture lingers in the back buffers as the window closes.
        for (int i = 0; i < 31; ++i)
        {
            game.Renderer()->Clear();
            game.Renderer()->Present(game.FixedTicks > 0 ? 0 : 1);
        }
    }
}

// The map and the store for a designer or a test: a player without a profile, with the cash, unlocked states and store items the
// command line gives.
void PrepareThrowAwayMap(const TOptions& options, TScreens& screens)
{
    screens.throwAwayPlayer = std::make_unique<TPlayer>(Game->MaxLevels);
    TPlayer& player = *screens.throwAwayPlayer;
    player.SaveData.Init();
    player.Score = options.cash.value_or(0);
    for (int level = 0; level < options.unlockedStates; ++level)
        player.SaveData.levelBought[level] = 1;
    CompleteStates(player.SaveData, options.completeStates);
    for (const std::string& item : options.items)
        if (!GrantItem(player.SaveData, item))
            RaiseFatal("Unknown store item '" + item + "' (--items takes code names such as CLEAVER,MIXER)");
    const auto log = [](const std::string& problem) { LogError(problem); };
    screens.map->player = &player;
    screens.map->LogProblem = log;
    screens.map->storeScreen = screens.store.get();
    screens.store->player = &player;
    screens.store->LogProblem = log;
}

// Runs from the game object's creation to the end of the main loop; fatal errors escape to the caller.
int RunStages(TGame& game, const TOptions& options, TScreens& screens, TScriptPlayer* script)
{
    game.ImageBank = std::make_shared<TImageBank>();
    game.SoundBank = std::make_shared<TSoundBank>();
    game.GeneralText = std::make_shared<TTextMap>();
    game.ParticlesList = std::make_shared<TParticleList>();
    game.Mouse->ParticleList = std::make_shared<TParticleList>();
    CreateGame(game, HomeFolder(options));
    if (options.fullScreen)
        game.FullScreen = *options.fullScreen ? 1 : 0;
    game.MaxLevels = 48;
    game.FadeMouse = 1;
    game.TerminatedUserFunction = RefuseCloseWhileSettling;
    TimedStage(game, "fonts", [] { LoadNamedFonts(); });
    ReadGameName(game);

    game.ErrorBoxInGame = 1;
    TimedStage(game, "display", [&] { game.GraphicsCreate(); });
    game.Display->ShowCursor(false);
    TimedStage(game, "splashes", [&] { ShowSplashes(game); });

    // A player's start: the narrated intro, which leads on to the title screen.
    TScreen* first = screens.intro.get();
    if (!options.screen.empty())
    {
        first = screens.Find(options.screen);
        if (!first)
            RaiseFatal("Unknown screen '" + options.screen + "'");
    }
    if (first == screens.map.get() || first == screens.store.get())
        PrepareThrowAwayMap(options, screens);
    if (!options.level.empty())
    {
        screens.levelView->levelName = options.level;
        first = screens.levelView.get();
    }
    if (!options.minigame.empty())
    {
        screens.miniGameHost->kind = options.minigame;
        for (const std::string& item : options.items)
            screens.miniGameHost->eggTimer = screens.miniGameHost->eggTimer || ToUpperAscii(item) == "EGGTIMER";
        first = screens.miniGameHost.get();
    }
    if (!options.play.empty() || options.quick > 0 || options.bot > 0)
    {
        first = PrepareRound(*screens.game, options);
        screens.game->ToStore = [&screens] { screens.OpenStoreFromRound(); };
        // Quick play's "menu" leads to the title screen, as after a round started from it.
        screens.game->ToTitle = [&screens] { TScreens::FadeTo(*screens.title); };
        screens.InstallGameMenu();
    }
    TimedStage(game, "loading", [&] { LoadContent(game, *first); });
    FlushKeys();
    FlushMouse();
    game.FixedRateLogic->Init(game.Millisecs());
    std::vector<TFrameMark> frameMarks;
    TFrameTimes frameTimes;
    int result = MainLoop(game, options, script, frameMarks, frameTimes);
    if (result == 0 && !options.frameTimes.empty())
    {
        if (const TStatus written = frameTimes.Write(options.frameTimes); !written)
        {
            std::cerr << "saucelark: " << written.Error() << "\n";
            result = 1;
        }
    }
    if (result == 0 && !options.startupReport.empty())
    {
        if (const TStatus written = WriteStartUpReport(game, frameMarks, options.startupReport); !written)
        {
            std::cerr << "saucelark: " << written.Error() << "\n";
            result = 1;
        }
    }
    EndGame(game);
    return result;
}
} // namespace

int RunGame(const TOptions& options)
{
    const std::int64_t runStart = MonotonicMicroseconds();
    std::vector<TScriptCommand> commands;
    const bool liveScript = options.scriptFile == "-";
    if (!options.scriptFile.empty() && !liveScript)
    {
        std::string text;
        if (!FileSystem::ReadTextFile(options.scriptFile, text, 16u << 20))
        {
            std::cerr << "saucelark: cannot read script " << options.scriptFile << "\n";
            return 2;
        }
        TResult<std::vector<TScriptCommand>> parsed = ParseScript(text);
        if (!parsed)
        {
            std::cerr << "saucelark: " << options.scriptFile << " " << parsed.Error() << "\n";
            return 2;
        }
        commands = std::move(*parsed);
    }

    // One game per user at a time; a second start ends quietly before any window opens.
    const std::string home = HomeFolder(options);
    FileSystem::CreateDirectories(home);
    TInstanceLock lock;
    if (!lock.Acquire(home + "saucelark.lock") && lock.HeldElsewhere())
        return 0;

    TPlatform platform = CreatePlatform(options.headless ? TPlatformMode::Headless : TPlatformMode::Windowed);
    TGame game;
    Game = &game;
    game.LoadStats.runStart = runStart;
    game.HeadlessRun = options.headless;
    game.Display = platform.display.get();
    game.Audio = platform.audio.get();
    game.Clock = platform.clock.get();
    TManualClock virtualClock;
    if (options.fixedTicks > 0)
    {
        game.FixedTicks = options.fixedTicks;
        virtualClock.Set(1000);
        game.VirtualClock = &virtualClock;
        game.Clock = &virtualClock;
    }
    if (options.seed)
    {
        game.Random.Seed(*options.seed);
        game.RuntimeRandom.Seed(*options.seed);
        game.RandomSeeded = true;
    }
    game.GameName = "Saucelark: USA";
    game.WindowTitle = game.GameName + " " + game.GameVersion;
    game.DataPrefix = DataPrefix(options);
    SetScreenSizes(game, 1024, 768, 1366, 768, 1);

    std::unique_ptr<TScriptPlayer> script;
    if (!options.scriptFile.empty())
    {
        script = liveScript ? std::make_unique<TScriptPlayer>(std::cin, std::cout, &game.Display->Events())
                            : std::make_unique<TScriptPlayer>(std::move(commands), &game.Display->Events());
        game.Events = script.get();
        game.ScriptedInput = true;
        game.TickHook = [&] { script->OnTick(game); };
        game.FrameHook = [&] { script->OnFrame(game); };
    }

    TScreens screens;
    int result = 1;
    try
    {
        result = RunStages(game, options, screens, script.get());
    }
    catch (const TFatalError& error)
    {
        if (!error.Shown())
            ReportFatal(error.what());
        else
            LogError(FatalText(game, error.what()));
        EndGame(game);
        result = 1;
    }
    catch (const std::exception& error)
    {
        ReportFatal(error.what());
        EndGame(game);
        result = 1;
    }
    Game = nullptr;
    return result;
}
