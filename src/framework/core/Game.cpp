/*
 * Builds the application object, sets its content folders, runs start-up and shutdown, and answers
 * close requests. The paths must be in place before Init, which reads the settings file and
 * creates the profiles folder from them; SetSubPathWrapper sets them in the right order.
 * DataPrefix and UseCorrectPath shape those paths, so they have to be set earlier still. Kill
 * undoes the audio side at the end.
 */
#include "framework/core/Game.h"

#include "framework/core/Channel.h"
#include "framework/core/Fatal.h"
#include "framework/core/GameFade.h"
#include "framework/core/IniFile.h"
#include "framework/core/LoadingScreen.h"
#include "framework/core/MousePointer.h"
#include "framework/core/Screen.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

#include <algorithm>

// Null until start-up code sets it; RandInt, Delta and the drawing functions use it without a
// check.
TGame* Game = nullptr;

TGame::TGame()
    : Ini(std::make_unique<TIniFile>()), FixedRateLogic(std::make_unique<TFixedRateLogic>()),
      LogicTime(std::make_unique<TDebugVar>()), DrawTime(std::make_unique<TDebugVar>()),
      CodeTime(std::make_unique<TDebugVar>()), FPS(std::make_unique<TFPSCounter>()),
      LoadingScreen(std::make_unique<TLoadingScreen>()), ExitScreen(std::make_unique<TExitScreen>()),
      GameFade(std::make_unique<TGameFade>()), Mouse(std::make_unique<TMousePointer>())
{
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    // The title is built once from the names at construction, so a later change to GameName or
    // GameVersion does not reach it.
    WindowTitle = GameName + " " + GameVersion;
    FixedRateLogic->Create();
}

// Defined here, where the included headers complete the types that Game.h only declares, because
// the unique_ptr members need complete types to delete.
TGame::~TGame() = default;

TRenderer* TGame::Renderer() const
{
    return Display ? Display->Renderer() : nullptr;
}

std::int64_t TGame::Millisecs() const
{
    return Clock ? Clock->Millisecs() : 0;
}

void TGame::SleepMs(int milliseconds)
{
    // Runs with fixed ticks do not wait for real time.
    if (Clock && FixedTicks == 0)
        Clock->Sleep(milliseconds);
}

std::string TGame::SettingsFileBase() const
{
    if (!UseCorrectPath)
        return System::ExecutableFolder() + ExecutableName;
    return SubPath + ExecutableName;
}

int TGame::Init(int soundDriverChoice)
{
    // InitStage marks the step in progress, so after a fatal error it tells where start-up
    // stopped. The marks do not rise in order: 2 follows 8004.
    InitStage = 1;
    if (!RandomSeeded)
        Random.Seed(static_cast<std::uint64_t>(Millisecs()));
    FixedRateLogic->Label = "Ticks   ";
    LogicTime->Label = "Logic   ";
    DrawTime->Label = "Draw    ";
    CodeTime->Label = "Code    ";
    FPS->Label = "FPS     ";

    if (UseCorrectPath)
    {
        InitStage = 1001;
        if (!FileSystem::IsDirectory(SubPath))
        {
            InitStage = 1002;
            if (!FileSystem::CreateDirectories(SubPath))
                RaiseFatal("Cannot create shared data folder " + SubPath);
        }
        // Folders in the per-user data folder belong to the player already: no access list to change.
    }

    InitStage = 3;
    Ini->FileName = SettingsFileBase();
    InitStage = 4;
    IniFill();
    InitStage = 5;
    const std::string shippedDefaults = FileSystem::ResolveNoCase(DataPrefix + "data/Default.ini");
    // The shipped defaults are copied only when no settings file exists, so a player's own
    // settings are not overwritten. This has to come before Load, which then reads the copy.
    if (!FileSystem::Exists(Ini->Path()) && FileSystem::Exists(shippedDefaults))
    {
        InitStage = 5001;
        FileSystem::CopyFile(shippedDefaults, Ini->Path());
    }
    InitStage = 5002;
    const TStatus loaded = Ini->Load();
    if (!loaded)
        RaiseFatal("Failed to save file " + Ini->Path());
    InitStage = 6;
    IniExtract();

    InitStage = 6001;
    // With UseCorrectPath the profiles folder lies under SubPath, which is why SubPath was created
    // first.
    if (!FileSystem::IsDirectory(ProfilePath))
    {
        InitStage = 6002;
        if (!FileSystem::CreateDirectory(ProfilePath))
            RaiseFatal("Cannot create shared profiles folder " + ProfilePath);
    }

    InitStage = 7;
    SetFlipSync();
    InitStage = 8001;
    std::string driver = SoundDriver;
    // A choice below 1 keeps the SoundDriver setting, except that "None" becomes "FreeAudio"; 3
    // and above select OpenAL.
    if (soundDriverChoice < 1)
        driver = SoundDriver == "None" ? "FreeAudio" : SoundDriver;
    else if (soundDriverChoice == 1)
        driver = "FreeAudio";
    else if (soundDriverChoice == 2)
        driver = "DirectSound";
    else
        driver = "OpenAL Generic Software";
    ChangeSoundDriver(driver, 0);
    InitStage = 8002;
    OSVersion = System::OSVersionName();
    // On a system that does not report "Windows XP", this second change replaces the driver picked
    // above, whatever soundDriverChoice was.
    if (OSVersion != "Windows XP")
    {
        SoundDriver = "OpenAL Generic Software";
        ChangeSoundDriver(SoundDriver, 0);
    }
    InitStage = 8004;
    FixedRateLogic->Create();
    InitStage = 2;
    MusicChannel = NewChannel();
    SpeechChannel = NewChannel();
    EscapeChannel = NewChannel();
    InitStage = 9;
    return 0;
}

void TGame::SetDefaultPaths()
{
    SetImagePath(DataPrefix + "Data/graphics");
    SetSoundPath(DataPrefix + "Data/sound");
    SetMusicPath(DataPrefix + "Data/music");
    SetSpeechPath(DataPrefix + "Data/speech");
    SetMenuPath(DataPrefix + "Data/menus");
    SetTextPath(DataPrefix + "Data/text");
    SetLevelsPath(DataPrefix + "Data/levels");
    // With UseCorrectPath this stays relative, because ApplySubPath puts the per-user folder in
    // front of it.
    SetProfilePath(UseCorrectPath ? "profiles" : DataPrefix + "Data/profiles");
}

void TGame::SetSubPath(const std::string& path)
{
    SubPath = path.empty() ? std::string() : EnsureTrailingSlash(path);
    if (UseCorrectPath)
    {
        // An absolute folder is used as it is (a --home folder); a relative one goes under the per-user folder.
        if (SubPath.empty() || SubPath[0] != '/')
            SubPath = System::UserDataFolder() + SubPath;
        ApplySubPath();
    }
    ErrorLogFolder = SubPath;
}

void TGame::SetSubPathWrapper(const std::string& path)
{
    // The defaults come first because SetSubPath prefixes ProfilePath. Calling SetSubPath again
    // without them would prefix a path that already has its folder.
    SetDefaultPaths();
    SetSubPath(path);
}

void TGame::ApplySubPath()
{
    ProfilePath = SubPath + ProfilePath;
}

void TGame::SetImagePath(const std::string& path)
{
    ImagePath = EnsureTrailingSlash(path);
}

void TGame::SetSoundPath(const std::string& path)
{
    SoundPath = EnsureTrailingSlash(path);
}

void TGame::SetMusicPath(const std::string& path)
{
    MusicPath = EnsureTrailingSlash(path);
}

void TGame::SetSpeechPath(const std::string& path)
{
    SpeechPath = EnsureTrailingSlash(path);
}

void TGame::SetMenuPath(const std::string& path)
{
    MenuPath = EnsureTrailingSlash(path);
}

void TGame::SetProfilePath(const std::string& path)
{
    ProfilePath = EnsureTrailingSlash(path);
}

void TGame::SetTextPath(const std::string& path)
{
    TextPath = EnsureTrailingSlash(path);
}

void TGame::SetLevelsPath(const std::string& path)
{
    LevelsPath = EnsureTrailingSlash(path);
}

void TGame::Kill()
{
    for (std::shared_ptr<TChannel>* channel : {&MusicChannel, &SpeechChannel, &EscapeChannel})
    {
        // The check lets Kill run before Init has made the channels, or run twice.
        if (*channel)
            (*channel)->Stop();
        channel->reset();
    }
    ChannelsKill();
    // The sound device belongs to the platform, which may go before the game object does.
    CloseAudio();
}

// Answers 1 to carry on and -1 to exit. The event is cleared before the user function is asked, so
// a refusal (non-zero) settles that request and the next call does not ask again. The profile is
// saved only when one is loaded, the screen named "game" is current, SaveProfileOnTerminate is on
// and a save function is installed.
int TGame::GameTerminated()
{
    if (!TerminatedEvent)
        return 1;
    TerminatedEvent = 0;
    if (TerminatedUserFunction && TerminatedUserFunction() != 0)
        return 1;
    InstantExit = 1;
    if (CurrentProfile && CurrentTScreen && CurrentTScreen->name == "game" && SaveProfileOnTerminate &&
        SaveCurrentProfile)
        SaveCurrentProfile();
    return -1;
}

void TGame::ParticlesSet(int amount, int save)
{
    // A setting of 80 raised by 30 ends at 100, not 110.
    Particles = std::clamp(amount, 0, 100);
    if (save)
        IniUpdate(1);
}

void TGame::ParticlesChange(int step)
{
    ParticlesSet(Particles + step, 1);
}

void TGame::TakeScreenshot()
{
    if (ScreenshotFunction)
        ScreenshotFunction();
}

// Both ends are included: RandInt(1, 6) can answer 1 and 6. It draws from RuntimeRandom, so it
// does not advance the sequence of Random.
int RandInt(int min, int max)
{
    return Game->RuntimeRandom.ModInt(min, max);
}

// An empty path becomes "/", the root, which is why SetSubPath tests for empty before calling
// this.
std::string EnsureTrailingSlash(const std::string& path)
{
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        return path;
    return path + "/";
}
