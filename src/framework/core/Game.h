#pragma once

#include "framework/core/Color.h"
#include "framework/core/FixedRateLogic.h"
#include "framework/core/Image.h"
#include "framework/core/KeyTables.h"
#include "framework/core/LoadStats.h"
#include "framework/core/Random.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/DisplayDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TChannel;
class TChannelArray;
class TFont;
class TGameChannel;
class TGameFade;
class TGameSound;
class TImageBank;
class TImageFont;
class TIniFile;
class TLoadingScreen;
class TMixer;
class TMousePointer;
class TParticleLayer;
class TProfile;
class TSample;
class TScreen;
class TSoundBank;
class TTextMap;

// The application object: the one process-wide object. It owns the settings, the display, the tick timer, the
// screens and the global fade, the sound channels, the input tables and the mouse pointer, the content folders
// and the current profile. Everything that is not a rule core or a reader reaches it through Game.
class TGame
{
public:
    TGame();
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // ---- platform back ends (set by the start-up code before Init) ----
    TDisplayDevice* Display = nullptr;
    TAudioDevice* Audio = nullptr;
    TClock* Clock = nullptr;
    TEventSource* Events = nullptr; // defaults to Display->Events()
    TRenderer* Renderer() const;
    std::int64_t Millisecs() const;

    // ---- settings and display (field order as the settings and display code use them) ----
    std::unique_ptr<TIniFile> Ini;
    std::string VersionNumber = "0.1";
    int FullScreen = 1;
    int WideScreen = 0;
    int AspectRatioMode = 0;
    int screenStartX = 0;
    int screenStartY = 0;
    int screenEndY = 0;
    int screenEndX = 0;
    float WideScreenOffSetX = 0;
    int ForceWindowedMode = 0;
    int Hertz = 60;
    int Depth = 0;
    int DesktopRefreshRate = 0;
    int GameRefreshRate = 0;
    int Fast = 0;
    int LastFlipSync = 0;
    int SlowMotion = 0;
    float SlowMotionSpeed = 0.25f;
    float CurrentSpeed = 1.0f;
    int WindowHandle = 0;
    int WindowX = 0;
    int WindowY = 0;
    int ClientX = 0;
    int ClientY = 0;
    float ScrollX = 0;
    float ScrollY = 0;
    TScreen* CurrentTScreen = nullptr;
    TScreen* DestinationTScreen = nullptr;
    TScreen* LastTScreen = nullptr;
    int LagFix = 0;
    int VSync = 1;
    int FadeOnExit = 1;
    int NoTiming = 0;
    int NoTimingTicks = 1;
    int Driver = 0;
    int DriverDX9 = 0;
    std::string DirectXVersion;
    int FadeMouse = 0;
    int DesktopWidth = 0;
    int DesktopHeight = 0;
    int FullScreenProcess = 0;
    int FullScreenThread = 0;
    int WindowedProcess = 0;
    int WindowedThread = 0;
    int systemCursor = 0;
    int SaveProfileOnTerminate = 1;
    int DataInAppBundle = 0;
    int UseCorrectPath = 1;
    std::string SubPath = "QuillfernGames/My Game/";
    std::string DataPrefix;
    std::string ImagePath;
    std::string SoundPath;
    std::string MusicPath;
    std::string SpeechPath;
    std::string MenuPath;
    std::string ProfilePath;
    std::string TextPath;
    std::string LevelsPath;

    // ---- audio ----
    int Sound = 1;
    int Music = 1;
    int Speech = 1;
    int SoundVolume = 100;
    int MusicVolume = 100;
    int CustomMusicVolume = 0;
    int SpeechVolume = 100;
    std::shared_ptr<TSample> MusicSample;
    std::shared_ptr<TChannel> MusicChannel;
    std::string MusicFileName = "none";
    std::string MusicName = "none";
    int MusicLooped = 1;
    int MusicRestart = 1;
    int MusicStopped = 0;
    float MusicFadeIn = 50;
    float MusicFadeInCounter = 0;
    float MusicFadeInDelay = 0;
    float MusicFadeOut = 1000;
    float MusicFadeOutCounter = 0;
    float PauseFadeLength = 100;
    float PauseFadeCounter = 0;
    int PauseFadeDirection = 0;
    std::shared_ptr<TChannel> SpecialChannel;
    int FadeMusic = 1;
    std::shared_ptr<TGameSound> EscapeSound;
    std::shared_ptr<TChannel> EscapeChannel;
    std::string SoundDriver = "FreeAudio";
    std::shared_ptr<TChannelArray> Channels;
    std::shared_ptr<TChannel> SpeechChannel;
    int SpeechStopped = 0;
    std::shared_ptr<TMixer> Mixer;

    // ---- loop, pause and screens ----
    TImageRef SpritePaused; // the pause picture, drawn centred
    int FirstTime = 1;
    int InstantExit = 0;
    int Fade = 1;
    int NoFade = 0;
    int NoDraw = 0;
    int Particles = 80;
    int PortalSplash = 0;
    int PortalSplash2 = 0;
    int IntroShow = 0;
    int Paused = 0;
    int DimWhenPaused = 1;
    int PauseOnLossOfFocus = 0;
    int PauseOnLossOfFullScreenFocus = 0;
    int PausedMusicState = 1;
    int PausedSpeechState = 1;
    int Suspended = 0;
    int BlockKeys = 0;
    int MaxLevels = 10;
    int TerminatedEvent = 0;
    std::function<int()> TerminatedUserFunction;
    int SuspendedEvent = 0;
    int IgnoreEscapeKey = 0;
    int IgnoreFrameworkKeys = 0;
    int IgnorePauseKey = 0;
    int IgnoreDebugKey = 0;
    std::string OSVersion = "Mac OSX";
    std::function<int()> PausedUserFunction;
    std::function<int()> UserSuspendFunction;
    std::function<int()> UserResumeFunction;
    std::unique_ptr<TFixedRateLogic> FixedRateLogic;
    int Debug = 0;
    TFont* DebugImageFont = nullptr;
    int DebugImageFontGap = 12;
    int DebugShadow = 1;
    int DebugShowFPSOnly = 0;
    float DebugPanel = 0.4f;
    int Debug1 = 0;
    int Debug2 = 0;
    float Debug3 = 0;
    float Debug4 = 0;
    int DebugDisplayX = 0;
    int DebugDisplayY = 0;
    std::unique_ptr<TDebugVar> LogicTime;
    std::unique_ptr<TDebugVar> DrawTime;
    std::unique_ptr<TDebugVar> CodeTime;
    std::unique_ptr<TFPSCounter> FPS;
    int GraphicPlacement = 0;
    int gpX = 0;
    int gpY = 0;
    std::unique_ptr<TLoadingScreen> LoadingScreen;
    std::unique_ptr<TScreen> ExitScreen;
    std::unique_ptr<TGameFade> GameFade;
    std::unique_ptr<TMousePointer> Mouse;
    std::shared_ptr<TProfile> CurrentProfile;
    std::string ProfileName;
    int Region = 0;
    int SubRegion = 0;
    float vxoff = 0;
    float vyoff = 0;

    // ---- process-wide values the framework's parts share ----
    std::string GameName = "Gamename";
    std::string GameVersion = "v1.00";
    std::string WindowTitle;
    int ScreenWidth = 1024;
    int ScreenHeight = 768;
    int NormalWidth = 1024;
    int NormalHeight = 768;
    int WideWidth = 1366;
    int WideHeight = 768;
    int WindowWidth = 0;
    int WindowHeight = 0;
    int InitStage = 0;
    int ErrorBoxInGame = 1;
    int ErrorLogEnabled = 1;
    std::string ErrorLogFolder;
    std::string FontPath;
    int FadeTime = 500;
    int StopLogicWhenFading = 0;
    int FlipSync = 1;
    int MouseLagFix = 1;
    int UsingLagFix = 1;
    int UsingAeroLagFix = 1;
    int UsingVirtualResolution = 0;
    float VirtualScaleX = 1.0f;
    float VirtualScaleY = 1.0f;
    int PolledInput = 0;
    int ReportMissingResources = 1;
    int AutoMidHandle = 0; // images loaded from now on get their handle at the centre
    int PrecacheOnLoad = 0;
    TKeyTables Keys;
    std::map<std::string, std::shared_ptr<TFont>> NamedFonts;
    std::map<std::string, std::shared_ptr<TImageFont>> GameFonts; // the seven fonts of fontSize.xml, upper-cased keys
    std::shared_ptr<TImageFont> CurrentImageFont;                  // what DrawTextAt and aligned text draw with
    // The text renderer's drop shadow: offset in design pixels, and opacity relative to TextAlpha.
    float TextShadowX = 1;
    float TextShadowY = 1;
    float TextShadowAlpha = 0.5f;
    float TextAlpha = 1;
    TColor MenuTextColour;
    TColor MenuTextMouseOverColour;
    std::array<std::string, 4> SuitNames{"clubs", "diamonds", "hearts", "spades"};
    std::vector<std::string> GameMusicFiles;
    std::vector<std::string> BackgroundFiles;
    int GameMusicLast = 0;
    int BackgroundLast = 0;
    std::shared_ptr<TImageBank> ImageBank;
    std::shared_ptr<TSoundBank> SoundBank;
    std::shared_ptr<TTextMap> GeneralText;
    std::shared_ptr<TParticleLayer> ParticlesList; // the global particle list
    TRandom Random;        // the framework's generator
    TRandom RuntimeRandom; // the generator behind RandInt
    std::string MenuSoundExtension = ".wav"; // file extension of button and menu sounds
    // Framework key assignments; a game may reassign them.
    int KeyPause = 80;

    // ---- automation: reproducible runs driven by a script ----
    int FixedTicks = 0;               // when > 0, every frame runs exactly this many whole ticks, no sleeping
    std::int64_t TickCount = 0;       // logic ticks run since start-up
    std::function<void()> TickHook;   // runs at the start of every logic tick
    std::function<void()> FrameHook;  // runs after a frame is drawn, before it is shown
    bool HeadlessRun = false;         // no window on screen and no sound card: nobody can answer a box
    bool ScriptedInput = false;       // input comes from a script: the real pointer is not read
    // With fixed ticks the clock is a virtual one that each shown frame moves on by the frame's ticks.
    TManualClock* VirtualClock = nullptr;
    // Stage times and decoded files of this run, for the start-up report.
    TLoadStats LoadStats;
    // Shows the frame as drawn: the frame hook first (screenshots), then the flip with the given sync mode.
    void ShowFrame(int sync);

    // ---- start-up, paths and shutdown ----
    int Init(int soundDriverChoice);
    void SetDefaultPaths();
    void SetSubPath(const std::string& path);
    void SetSubPathWrapper(const std::string& path);
    void ApplySubPath();
    void SetImagePath(const std::string& path);
    void SetSoundPath(const std::string& path);
    void SetMusicPath(const std::string& path);
    void SetSpeechPath(const std::string& path);
    void SetMenuPath(const std::string& path);
    void SetProfilePath(const std::string& path);
    void SetTextPath(const std::string& path);
    void SetLevelsPath(const std::string& path);
    void Kill();
    int GameTerminated();
    // The settings file's path without ".ini": the shared data folder and the executable's name.
    std::string SettingsFileBase() const;
    std::string ExecutableName = "saucelark";
    // Set when the command line seeded both generators, so start-up does not reseed them from the clock.
    bool RandomSeeded = false;
    // Called when a close request is accepted while the screen named "game" runs; the game saves its profile.
    std::function<void()> SaveCurrentProfile;

    // ---- settings ----
    void IniFill();
    void IniExtract();
    void IniUpdate(int markChanged);
    void MakeGoodExit();
    void CheckGoodExit();
    void SetPriority();

    // ---- display ----
    void GraphicsCreate();
    void DoSetVirtualResolution();
    int GetActiveWindowSafe();
    void ToggleSystemPointer();
    void SetScreenPos();
    void CalcWideScreenOffSet();
    void ToggleWideScreen();
    void ToggleAspectRatioMode();
    void ToggleFullScreen();
    void GetResolution(int& width, int& height);
    void ToggleVSync();
    int SetDriver(int driver);
    void SetWindowCoords();
    void SetClientCoords();
    void RestoreMouseCoords();
    void DoMoveMouse(int x, int y);
    // Maps a pointer position in window pixels to design coordinates.
    void MapPointer(int windowX, int windowY, int& designX, int& designY) const;

    // ---- loop, keys, pause and speed ----
    int MainLogicLoop();
    int LogicWrapper();
    void DoPeekEvent();
    int ReadKeys();
    int CheckWindow();
    void ScreenDraw();
    void PostDraw();
    void ShowPaused();
    void SpritePausedCreate(TImageRef image);
    void TogglePause();
    void Pause();
    void UnPause();
    void FastOn();
    void FastOff();
    void SlowMotionOn();
    void SlowMotionOff();
    void SetFlipSync();
    float CalcAnimLength(int milliseconds) const;
    float CalcAnimLengthFromFloat(float milliseconds) const;
    int CalcMilliSecsFromFrames(int ticks) const;
    void DebugReset();
    void DebugPrint();
    void SetGP(int x, int y);
    // Reads pending platform events into the tables (used while a blocking box polls input).
    void PollPlatformInput();
    void SleepMs(int milliseconds);

    // ---- screens ----
    void ScreenChange();
    int Fading() const;
    void FadeOff() { NoFade = 1; }
    void MoveBar();

    // ---- audio ----
    void MusicLoad(const std::string& name, int looped);
    void MusicSet(std::shared_ptr<TSample> sample, const std::string& name, int looped);
    void MusicStop();
    void MusicPlay(int fadeIn, int customVolume, int startSilent);
    void MusicNone();
    int GetMusicVolume() const;
    float MusicFadeInCalc() const;
    float MusicFadeOutCalc() const;
    void MusicFadeInApply();
    void MusicFadeOutApply();
    void MusicFadeInManage();
    void MusicFadeOutManage();
    void MusicFadeOutSet(int length);
    void MusicSetVolume(int volume, int updateSettings);
    void MusicChangeVolume(int step, int updateSettings);
    void ToggleMusic();
    int MusicOff();
    int MusicOn();
    float PauseFadeCalc() const;
    void PauseFadeApply();
    void PauseFadeManage();
    void ChannelsCreate(int count);
    void ChannelsKill();
    void ChangeSoundDriver(const std::string& name, int updateSettings);
    void SoundPlay(std::shared_ptr<TSample> sample);
    void SoundPlaySameChannel(std::shared_ptr<TChannel>& channel, std::shared_ptr<TSample> sample);
    void SoundPlayReturnChannel(std::shared_ptr<TChannel>& channel, std::shared_ptr<TSample> sample, float rate);
    void GameSoundPlay(std::shared_ptr<TChannel>& channel, TGameSound& sound, float pan);
    void SoundSetVolume(int volume, int updateSettings);
    void SoundChangeVolume(int step);
    void ToggleSound();
    void SoundOff();
    void SoundOn();
    void SpeechStop();
    void SpeechPlay(TGameSound& sound, int interrupt);
    void SpeechSetVolume(int volume, int updateSettings);
    void SpeechChangeVolume(int step);
    int SpeechOff();
    int SpeechOn();
    void StopChannels();
    void SetEscapeSound(const std::string& name);
    void EscapeSoundPlay();
    // A fresh channel of the mixer (music, speech and Escape channels, and the pool's).
    std::shared_ptr<TChannel> NewChannel();
    // Advances a sound device that has no thread of its own (headless runs) by the time of one tick.
    void PumpAudio(int milliseconds);
    // GameSoundPlay with the volume factor given instead of the sound's own.
    void GameSoundPlayAtVolume(std::shared_ptr<TChannel>& channel, TGameSound& sound, float pan, float volume);
    // Closes the sound device; call before the platform's device goes away. Channels stay valid but silent.
    void CloseAudio();
    // Volumes are 0..100 wherever they come from.
    static int ClampVolume(int volume);
    // "FreeAudio", "DirectSound" and "OpenAL Generic Software" all name our one mixer.
    static bool IsKnownSoundDriver(const std::string& name);

    // ---- particles, screenshots, profiles ----
    void ParticlesSet(int amount, int save);
    void ParticlesChange(int step);
    void TakeScreenshot();
    std::function<void()> ScreenshotFunction; // installed by the resources layer
    // Deletes every "<name>.dat" file in the profiles folder; answers how many could not be deleted.
    int DeleteAllProfiles();
    // 1 when the profiles folder holds a profile file with a valid name; an unlistable folder is fatal.
    int ProfileFolderInUse();
    // Runs for every profile TProfile::Create makes; the game sets up its save data here.
    std::function<void(TProfile&)> ProfileCreatedHook;

private:
    void ReadFrameworkKeys();
    void HandleEscape();
    void RunTick(float delta, int& result);
    void ResumeAfterSuspend();
    void SuspendOnFocusLoss();
    bool TryWindowed();
    bool TryFullScreen();
    void SearchMode();
};

// The application object; set by the start-up code (or a test) for the whole run.
extern TGame* Game;

// Step factor of the running tick.
inline float Delta()
{
    return Game->FixedRateLogic->Delta;
}

// A number from the generator behind RandInt: r mod (max - min + 1) + min.
int RandInt(int min, int max);

// Appends "/" unless the path already ends in "/" or "\".
std::string EnsureTrailingSlash(const std::string& path);
