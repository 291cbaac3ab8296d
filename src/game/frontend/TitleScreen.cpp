/*
 * Runs the title screen: it picks the player's profile, plays the logo animation, fades the menu
 * in and serves one dialog at a time. Load sets everything up and only notes which dialog is due,
 * Start opens it, and Logic then gives an open dialog precedence over the menu. Each dialog is
 * held in its own pointer, which is set while the dialog is open and reset after its answer, and
 * Draw and DescribeState go by the same pointers. The way into play goes through the player
 * dialog, a write of the profile and the hooks.
 */
#include "game/frontend/TitleScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/KeyTables.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/Profile.h"
#include "framework/resources/ProfileName.h"
#include "framework/widgets/DialogTextInput.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/PlayerManager.h"
#include "framework/widgets/Sprite.h"
#include "framework/widgets/TextInput.h"
#include "game/campaign/Player.h"
#include "game/campaign/PlayerListSetup.h"
#include "game/campaign/ProfileHooks.h"
#include "game/frontend/FrontendKit.h"
#include "game/frontend/MiniGamesDialog.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/PlayDestination.h"
#include "game/frontend/PlayerDialog.h"
#include "game/frontend/SmallDialogs.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr TColor Teal{40, 105, 105, 1.0f};
constexpr float MenuFadeStep = 0.01f;
constexpr float WelcomeGap = 62; // from the welcome line's top to the menu's top
constexpr float WelcomePadding = 40;
constexpr float FlyInStartY = 940;

// Where each logo piece comes to rest (design pixels of the normal area) and the turn it flies in with.
struct TPiecePlace
{
    float x;
    float y;
    float restAngle;
    float startAngle;
};
// Knife and fork mirror each other about x 512, 174 to either side, with opposite turns.
constexpr TPiecePlace KnifePlace{338, 178, -28, -300};
constexpr TPiecePlace ForkPlace{686, 178, 28, 300};
constexpr TPiecePlace HatPlace{512, 58, 0, -90};
constexpr TPiecePlace MainPlace{512, 172, 0, 0};
constexpr TPiecePlace KnifeSparkle{226, 96, 0, 0};
constexpr TPiecePlace ForkSparkle{800, 96, 0, 0};

// Stage speeds (timer units per tick); each stage ends when the timer passes 1.
constexpr std::array<float, 8> StageSpeeds{0.01f, 0.01f, 0.005f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f};
// After stage 7 the logo goes back to stage 2, so the fly-in and the first lighting up play once
// per Load.
constexpr int FirstLoopingStage = 2;

std::shared_ptr<TSprite> LogoSprite(const std::string& file, const TPiecePlace& place)
{
    auto sprite = TSprite::CreateFromFile("logo/" + file, place.x, place.y, 0, -1);
    sprite->x = place.x;
    sprite->y = place.y;
    sprite->Rotation = place.restAngle;
    return sprite;
}

// t runs from 0, the start below the screen's logo area, to 1, the resting place. Only height and
// turn change; x is at its final value from the beginning.
void FlyIn(TSprite& sprite, const TPiecePlace& place, float t)
{
    sprite.x = place.x;
    sprite.y = EaseOut(FlyInStartY, place.y, t);
    sprite.Rotation = EaseOut(place.startAngle, place.restAngle, t);
}

bool IsReturnFromPlay(const TScreen* from)
{
    // No earlier screen counts as a return as well, so the music also starts on a first start.
    // Load asks about the current screen and Start about the last one, and both must use this
    // list, since one loads the music and the other plays it.
    if (!from)
        return true;
    static constexpr std::array<const char*, 5> Names{"loading", "intro", "outro", "map", "game"};
    return std::find(Names.begin(), Names.end(), from->name) != Names.end();
}

std::vector<std::string> ProfileNames()
{
    std::vector<std::string> names;
    std::vector<std::string> entries;
    // A folder that cannot be read gives an empty list here, the same as a folder without players.
    // PromptForName therefore tests for that case itself.
    if (!FileSystem::ListDirectory(Game->ProfilePath, entries))
        return names;
    // The size test keeps the substr calls in range and leaves out a bare ".dat". The ending may
    // be in either case: "cook.DAT" gives "cook".
    for (const std::string& entry : entries)
        if (entry.size() > 4 && ToLowerAscii(entry.substr(entry.size() - 4)) == ".dat")
            if (const std::string name = entry.substr(0, entry.size() - 4); IsValidProfileName(name))
                names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TTitleScreen::TTitleScreen(TPlayer& player, TTitleHooks hooks) : player(player), hooks(std::move(hooks))
{
    name = "title";
}

TTitleScreen::~TTitleScreen() = default;

void TTitleScreen::Load()
{
    if (IsReturnFromPlay(Game->CurrentTScreen))
        Game->MusicLoad("title", 1);
    ImageLoad("gui/titlescreen1.jpg", -1, 1);
    Menu = LoadMenuFile("title.xml");
    // Takes the two tool buttons out of the loaded menu. FindButton has to return an entry of
    // Buttons itself, because erase needs a position inside the list.
    for (const char* tool : {"editor", "hoeditor"})
        if (const auto button = Menu->FindButton(tool))
            Menu->Buttons.erase(std::find(Menu->Buttons.begin(), Menu->Buttons.end(), button));
    LoadLogo();
    welcomeBackground = Game->ImageBank->Find("welcomeBackground");
    timer = 0;
    stage = 0;
    timerSpeed = StageSpeeds[0];
    // The menu starts invisible and is held there until the first logo stage ends, when UpdateLogo
    // clears this flag.
    fadeMenu = 1;
    menuAlpha = 0;
    // The profile is chosen once in the life of this screen object; later loads keep the player
    // who is current by then.
    if (!prompted)
    {
        prompted = 1;
        PromptForName();
    }
}

void TTitleScreen::LoadLogo()
{
    logo_knife = LogoSprite("logo_knife", KnifePlace);
    logo_fork = LogoSprite("logo_fork", ForkPlace);
    logo_hat = LogoSprite("logo_hat", HatPlace);
    logo_main = LogoSprite("logo_small", MainPlace);
    logo_sparkle_knife = LogoSprite("logo_sparkle_knife", KnifeSparkle);
    logo_sparkle_fork = LogoSprite("logo_sparkle_fork", ForkSparkle);
    // These pieces do not fly in. They wait unseen at their places until stage 1 fades them in.
    for (const auto& sprite : {logo_main, logo_sparkle_knife, logo_sparkle_fork})
        sprite->Alpha = 0;
    // Puts the pieces at their starting points right away, because Draw shows them even while an
    // open name prompt or player list holds up UpdateLogo.
    FlyIn(*logo_knife, KnifePlace, 0);
    FlyIn(*logo_fork, ForkPlace, 0);
    FlyIn(*logo_hat, HatPlace, 0);
}

// Settles who is playing: no profiles asks for a name, a usable last name is loaded directly, and
// anything else leads to the player list. It runs during Load, so the two dialogs are only noted
// here and opened by Start.
void TTitleScreen::PromptForName()
{
    // An unreadable profiles folder is fatal here, with the folder named.
    if (!FileSystem::IsDirectory(Game->ProfilePath))
        FileSystem::CreateDirectories(Game->ProfilePath);
    // The entries themselves are not used. The call tells an unreadable folder from an empty one,
    // which ProfileNames cannot do.
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(Game->ProfilePath, entries))
        RaiseFatal("Failed to read directory '" + Game->ProfilePath + "'");
    if (ProfileNames().empty())
    {
        SetupPrompt();
        return;
    }
    const std::string& last = Game->ProfileName;
    // The remembered name may be malformed or its profile may have been deleted since, so both are
    // tested.
    if (IsValidProfileName(last) && ProfileExists(last))
    {
        auto profile = TProfile::Create(last);
        AttachSaveData(*profile, player);
        Game->CurrentProfile = profile;
        player.ReadProfile(profile.get(), 1);
        // The call switches between the two pointers, so it is made only when the system pointer
        // is not in use yet; otherwise it would turn it off.
        if (player.SaveData.cursor == 1 && !Game->Mouse->useSystemPointer)
            Game->ToggleSystemPointer();
        return;
    }
    // The settings name nobody usable: the player picks from the list once the screen starts.
    EnsureCurrentProfile(player);
    openListAtStart = 1;
}

void TTitleScreen::CoreStart()
{
    // Back from the credits: the screen was kept as it was, options still open.
    ResetStops();
    TScreen::CoreStart();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

void TTitleScreen::SetupPrompt()
{
    enterNameWaiting = 1;
}

void TTitleScreen::Start()
{
    TScreen::Start();
    Menu->SetAlpha(menuAlpha);
    Game->Mouse->On();
    // The same test as in Load, so the music is started when it was loaded there and otherwise
    // left as it is.
    if (IsReturnFromPlay(Game->LastTScreen))
        Game->MusicPlay(1, 0, 0);
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
    // The flag is cleared as it is used, so the prompt opens once. The welcome line is left for
    // TakeCurrentProfile, which sets it when a name has been accepted.
    if (enterNameWaiting)
    {
        enterNameWaiting = 0;
        enterName = MakeNameEntry();
        enterName->Start();
        return;
    }
    if (openListAtStart)
    {
        openListAtStart = 0;
        ShowPlayerManager();
        return;
    }
    SetupWelcome();
}

void TTitleScreen::SetupWelcome()
{
    // Without a named profile the line stays empty, and DrawWelcome then draws nothing.
    welcome.clear();
    if (Game->CurrentProfile && !Game->CurrentProfile->Name.empty())
        welcome = FrontText("WELCOME") + " " + Game->CurrentProfile->Name + "!";
}

// Called when the prompt or the player list has closed, since another profile may be current by
// then: the player's data and the welcome line both have to follow it.
void TTitleScreen::TakeCurrentProfile()
{
    if (Game->CurrentProfile)
        player.ReadProfile(Game->CurrentProfile.get(), 0);
    SetupWelcome();
}

void TTitleScreen::ShowPlayerManager()
{
    EnsureCurrentProfile(player);
    // The leading :: reaches the free function; inside the class the plain name means this method.
    playerManager = ::ShowPlayerManager(player);
    if (playerManager->Menu)
    {
        const auto ok = playerManager->Menu->FindButton("OK");
        // Moves the menu so that OK's lower edge comes 20 pixels above the bottom of the screen.
        // With a screen height of 768, OK at 600 with height 40 and the menu at 100, the menu
        // moves by 768 - 20 - 640 = 108 to 208.
        if (ok)
            playerManager->Menu->SetY(playerManager->Menu->y + static_cast<float>(Game->ScreenHeight) - 20 -
                                      (ok->y + static_cast<float>(ok->h)));
    }
}

void TTitleScreen::ShowPlayerDialog()
{
    // Made new each time, because the dialog chooses its menu by the player's game mode when it is
    // created.
    playerDialog = TPlayerDialog::Create(player);
    playerDialog->Start();
}

void TTitleScreen::ShowMiniGamesDialog()
{
    minigamesDialog = TMiniGamesDialog::Create();
    minigamesDialog->Start();
}

void TTitleScreen::ShowOptionsDialog()
{
    optionsDialog = TOptionsDialog::Create(player);
    // The way to the credits is filled in before the dialog starts. With this screen as the
    // destination, the credits come back here.
    optionsDialog->creditScreenDestination = this;
    optionsDialog->ShowCredits = hooks.ShowCredits;
    optionsDialog->Start();
}

void TTitleScreen::StartGame(int resume)
{
    if (hooks.StartGame)
        hooks.StartGame(resume);
}

void TTitleScreen::Logic()
{
    // At a Delta of 1 the menu needs 100 calls for a full fade. The fade goes on while a dialog is
    // open, because it comes before the early returns.
    const float step = MenuFadeStep * Delta();
    menuAlpha = std::clamp(menuAlpha + (fadeMenu ? -step : step), 0.0f, 1.0f);
    Menu->SetAlpha(menuAlpha);
    // The name prompt shuts out everything below it, the developer keys and the logo included.
    if (ManageNameEntry())
        return;
    DeveloperKeys();
    if (ManagePlayerManager())
        return;
    UpdateLogo();
    // Each call returns true if its dialog was open at the start of the call, even when it closes
    // there. The click that closes a dialog is therefore not passed on to the menu in the same
    // call.
    if (ManageOptionsDialog() || ManagePlayerDialog() || ManageMiniGamesDialog())
        return;
    // The menu takes clicks once it is more than half visible; DescribeState reports its buttons
    // by the same limit.
    if (menuAlpha > 0.5f)
    {
        Menu->Manage(0, 0);
        ManageMenu();
    }
}

bool TTitleScreen::ManageNameEntry()
{
    if (!enterName)
        return false;
    const int result = enterName->Manage();
    if (result == 0)
        return true;
    // Copied before the prompt is killed and released, as the text belongs to the prompt.
    const std::string typed = enterName->TextInput->Text;
    enterName->Kill();
    enterName.reset();
    if (!CreateAndSelectProfile(player, typed))
    {
        // Refused after the prompt's own check (a file appeared meanwhile): ask again.
        enterName = MakeNameEntry();
        enterName->Start();
        return true;
    }
    TakeCurrentProfile();
    return true;
}

void TTitleScreen::DeveloperKeys()
{
    // Nothing is taken during a fade, so a key cannot start a second screen change on top of a
    // running one.
    if (!Game->CurrentProfile || !player.IsDeveloper(Game->CurrentProfile->Name) || Game->Fading())
        return;
    if (KeyHit('1') && hooks.ShowIntro)
        hooks.ShowIntro();
    else if (KeyHit('2') && hooks.ShowOutro)
        hooks.ShowOutro();
}

bool TTitleScreen::ManagePlayerManager()
{
    if (!playerManager)
        return false;
    if (playerManager->Manage() == 0)
        return true;
    playerManager->Kill();
    playerManager.reset();
    // The list may have changed, renamed or replaced the current player, so the data is read again
    // however it was closed.
    TakeCurrentProfile();
    return true;
}

bool TTitleScreen::ManageOptionsDialog()
{
    if (!optionsDialog)
        return false;
    // Any answer but 0 closes the dialog, and none needs further handling here.
    if (optionsDialog->Manage() != 0)
    {
        optionsDialog->Kill();
        optionsDialog.reset();
    }
    return true;
}

bool TTitleScreen::ManagePlayerDialog()
{
    if (!playerDialog)
        return false;
    const int result = playerDialog->Manage();
    if (result == 0)
        return true;
    playerDialog->Kill();
    playerDialog.reset();
    // Written after every answer, Back included, which keeps a changed tutorial switch. It comes
    // before StartGame, so the chosen mode is in the profile when play begins.
    if (Game->CurrentProfile)
        player.WriteProfile(Game->CurrentProfile.get());
    // After a new game the dialog opens again and offers the modes. Answer 1 starts play only with
    // a mode set and a current profile; otherwise the player stays on the title screen.
    if (result == 2)
        ShowPlayerDialog();
    else if (result == 1 && player.SaveData.gameMode != 0 && Game->CurrentProfile)
    {
        const std::string& current = Game->CurrentProfile->Name;
        StartGame(ResumeIntoRound(ResumeMarkerExists(current), player.Level, player.SaveData.MaxLevels(),
                                  player.SaveData.levelBought, player.IsDeveloper(current))
                      ? 1
                      : 0);
    }
    return true;
}

bool TTitleScreen::ManageMiniGamesDialog()
{
    if (!minigamesDialog)
        return false;
    const int result = minigamesDialog->Manage();
    if (result == 0)
        return true;
    minigamesDialog->Kill();
    minigamesDialog.reset();
    // Answers 2 to 4 become quick-play modes 1 to 3, so 3 starts the random round, mode 2. Other
    // answers just close the dialog.
    if (result >= 2 && result <= 4 && hooks.StartQuickPlay)
        hooks.StartQuickPlay(result - 1);
    return true;
}

void TTitleScreen::ManageMenu()
{
    if (Menu->Clicked("changeplayer"))
        ShowPlayerManager();
    else if (Menu->Clicked("play"))
        ShowPlayerDialog();
    else if (Menu->Clicked("exitgame"))
    {
        // The program is left through a fade, with the exit screen set as the destination.
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
        Game->DestinationTScreen = Game->ExitScreen.get();
    }
    else if (Menu->Clicked("OPTIONS"))
        ShowOptionsDialog();
    else if (Menu->Clicked("minigames"))
        ShowMiniGamesDialog();
}

// Advances one timer through the stages. A speed of 0.01 at a Delta of 1 gives a stage 100 calls,
// 0.005 gives it 200.
void TTitleScreen::UpdateLogo()
{
    timer += timerSpeed * Delta();
    // Capped, so the last call of a stage sets its exact end values even when a long frame carries
    // the timer past 1.
    const float t = std::min(timer, 1.0f);
    switch (stage)
    {
    case 0:
        FlyIn(*logo_knife, KnifePlace, t);
        FlyIn(*logo_fork, ForkPlace, t);
        FlyIn(*logo_hat, HatPlace, t);
        break;
    case 1:
        logo_main->Alpha = logo_sparkle_knife->Alpha = logo_sparkle_fork->Alpha = t;
        break;
    case 2:
        // The sparkles go out while the hat swings through three half waves that shrink to
        // nothing. At t = 1/6 the angle is 9 * 5/6 = 7.5, and at t = 1 it is 0, the hat's resting
        // angle.
        logo_sparkle_knife->Alpha = logo_sparkle_fork->Alpha = 1 - t;
        // The hat rocks on its perch and comes to rest.
        logo_hat->Rotation = 9.0f * std::sin(t * 3.0f * 3.14159265f) * (1 - t);
        break;
    case 3:
        logo_sparkle_knife->Alpha = logo_sparkle_fork->Alpha = t;
        break;
    case 6:
        logo_sparkle_knife->Alpha = logo_sparkle_fork->Alpha = 1 - t;
        break;
    // Stages 4, 5 and 7 change nothing and serve as pauses: the sparkles stay lit through 4 and 5
    // and dark through 7.
    default:
        break;
    }
    if (timer < 1)
        return;
    timer = 0;
    // The pieces have landed, so the menu may fade in now. Stage 0 does not come round again until
    // the next Load.
    if (stage == 0)
        fadeMenu = 0;
    // The last stage is 7: 7 + 1 is not below 8, so the loop goes on at stage 2.
    stage = stage + 1 < static_cast<int>(StageSpeeds.size()) ? stage + 1 : FirstLoopingStage;
    timerSpeed = StageSpeeds[static_cast<size_t>(stage)];
}

void TTitleScreen::Draw()
{
    // The grey tint darkens the background picture. The state is reset right after it, so logo,
    // menu and dialogs keep their own colours.
    SetColor(200, 200, 200);
    TScreen::Draw();
    ResetDrawState();
    DrawLogo();
    DrawWelcome();
    Menu->Draw(0, 0);
    // Dialogs are drawn after the menu and so cover it.
    if (playerManager)
        playerManager->Draw();
    if (playerDialog)
        playerDialog->Draw();
    if (minigamesDialog)
        minigamesDialog->Draw();
    if (optionsDialog)
        optionsDialog->Draw();
    if (enterName)
        enterName->Draw();
}

void TTitleScreen::DrawLogo() const
{
    // The order is back to front: the hat lies over the main logo, and the sparkles come on top.
    for (const auto& sprite : {logo_knife, logo_fork, logo_main, logo_hat, logo_sparkle_knife, logo_sparkle_fork})
        if (sprite && sprite->Alpha > 0)
            sprite->Draw();
    ResetDrawState();
}

void TTitleScreen::DrawWelcome() const
{
    if (welcome.empty() || menuAlpha <= 0)
        return;
    const auto font = FrontFont("XLARGEBUTTONFONT");
    // Measured from the menu's top, so the line moves along if the menu is placed elsewhere.
    const float top = Menu->y - WelcomeGap;
    if (welcomeBackground)
    {
        // The width is estimated at 18 pixels per character instead of measured: 15 characters
        // give 15 * 18 + 40 = 310, and a picture 400 wide is scaled by 0.775. The max keeps a
        // picture without width from causing a division by zero.
        const float width = static_cast<float>(welcome.size()) * 18.0f + WelcomePadding;
        SetBlend(TBlend::Alpha);
        SetAlpha(menuAlpha);
        SetScale(width / static_cast<float>(std::max(welcomeBackground->w, 1)), 1);
        welcomeBackground->Draw(static_cast<float>(Game->NormalWidth) / 2.0f, top + 22);
        ResetDrawState();
    }
    DrawCentredText("XLARGEBUTTONFONT", welcome, static_cast<float>(Game->NormalWidth) / 2.0f, top, Teal,
                    menuAlpha, false);
}

void TTitleScreen::Kill()
{
    // Whatever is open is killed before the pointers are released, and the base screen goes last.
    for (const auto& dialog : std::initializer_list<std::shared_ptr<TDialog>>{
             enterName, playerManager, playerDialog, minigamesDialog, optionsDialog})
        if (dialog)
            dialog->Kill();
    enterName.reset();
    playerManager.reset();
    playerDialog.reset();
    minigamesDialog.reset();
    optionsDialog.reset();
    TScreen::Kill();
}

std::string TTitleScreen::OpenDialogName() const
{
    // The name prompt is tested first, as in Logic, where it also comes before everything else.
    if (enterName)
        return "name";
    if (playerManager)
        return "players";
    if (optionsDialog)
        return "options";
    if (playerDialog)
        return "player";
    if (minigamesDialog)
        return "quickplay";
    return "";
}

void TTitleScreen::DescribeState(TStateWriter& state) const
{
    state.Add("title.player", Game->CurrentProfile ? Game->CurrentProfile->Name : std::string());
    std::string players;
    for (const std::string& each : ProfileNames())
        players += (players.empty() ? "" : ", ") + each;
    state.Add("title.players", players);
    state.Add("title.gameMode", player.SaveData.gameMode);
    state.Add("title.tutorial", player.SaveData.tutorial);
    state.Add("title.dialog", OpenDialogName());
    state.Add("title.welcome", welcome);
    state.Add("title.logoStage", stage);
    state.Add("title.menuAlpha", static_cast<double>(menuAlpha));
    if (enterName && enterName->Menu)
    {
        state.Add("title.typed", enterName->TextInput->Text);
        // When a refused name has opened the error message over the prompt, the message's menu is
        // reported, since that one has to be answered first.
        DescribeMenu(state, enterName->DialogOK && enterName->DialogOK->Menu ? *enterName->DialogOK->Menu
                                                                              : *enterName->Menu);
    }
    else if (playerManager && playerManager->Menu)
        DescribeMenu(state, *playerManager->Menu);
    else if (playerDialog)
        playerDialog->DescribeState(state);
    else if (minigamesDialog && minigamesDialog->Menu)
        DescribeMenu(state, *minigamesDialog->Menu);
    else if (optionsDialog)
        optionsDialog->DescribeState(state);
    else if (menuAlpha > 0.5f)
        DescribeMenu(state, *Menu);
}
