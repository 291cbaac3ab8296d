// The settings file and the markers that detect an unclean end of the previous run.

#include "framework/core/Game.h"

#include "framework/core/Fatal.h"
#include "framework/core/IniFile.h"
#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ProfileName.h"
#include "platform/DesktopWindow.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace
{
// The keys as written, in file order, each bound to an int or text field of the game object.
struct TIntKey
{
    const char* name;
    int TGame::*field;
};

const TIntKey IntKeysBeforeDriver[] = {
    {"Full Screen", &TGame::FullScreen}, {"Sound", &TGame::Sound},
    {"Music", &TGame::Music},            {"Speech", &TGame::Speech},
    {"Sound Volume", &TGame::SoundVolume}, {"Music Volume", &TGame::MusicVolume},
    {"Speech Volume", &TGame::SpeechVolume}, {"Fade", &TGame::Fade},
    {"Particles", &TGame::Particles},    {"Portal Splash", &TGame::PortalSplash},
    {"Portal Splash2", &TGame::PortalSplash2}, {"Intro", &TGame::IntroShow},
    {"VSync", &TGame::VSync},            {"Driver", &TGame::Driver},
};

const TIntKey PriorityKeys[] = {
    {"Full Screen Process Priority", &TGame::FullScreenProcess},
    {"Full Screen Thread Priority", &TGame::FullScreenThread},
    {"Windowed Process Priority", &TGame::WindowedProcess},
    {"Windowed Thread Priority", &TGame::WindowedThread},
};

const TIntKey IntKeysAfterProfile[] = {
    {"Region", &TGame::Region},
    {"Sub-Region", &TGame::SubRegion},
    {"WideScreen", &TGame::WideScreen},
    {"AspectRatioMode", &TGame::AspectRatioMode},
};

// The size the player gave a desktop window, kept after the other keys: width, height, maximised.
const char* const PlacementKeys[] = {"Window Width", "Window Height", "Window Maximised"};
constexpr int MinimumWindowWidth = 320;
constexpr int MinimumWindowHeight = 240;
constexpr int MaximumWindowSide = 16384;

int Clamp01(int value)
{
    return value != 0 ? 1 : 0;
}

std::string MarkerPath(const TGame& game, const char* name)
{
    return game.UseCorrectPath ? game.SubPath + name : game.DataPrefix + "data/" + name;
}
} // namespace

void TGame::IniFill()
{
    Ini->Clear();
    Ini->Add("Version No", VersionNumber);
    for (const TIntKey& key : IntKeysBeforeDriver)
        Ini->Add(key.name, std::to_string(this->*key.field));
    Ini->Add("Sound Driver", SoundDriver);
    for (const TIntKey& key : PriorityKeys)
        Ini->Add(key.name, std::to_string(this->*key.field));
    Ini->Add("Profile Name", ProfileName);
    for (const TIntKey& key : IntKeysAfterProfile)
        Ini->Add(key.name, std::to_string(this->*key.field));
    auto* window = dynamic_cast<TDesktopWindow*>(Display);
    if (!window)
        return;
    int width = 0;
    int height = 0;
    bool maximised = false;
    window->GetPlacement(width, height, maximised);
    Ini->Add(PlacementKeys[0], std::to_string(width));
    Ini->Add(PlacementKeys[1], std::to_string(height));
    Ini->Add(PlacementKeys[2], maximised ? "1" : "0");
}

void TGame::IniExtract()
{
    // "Version No" is always written as the framework's own version, whatever the file held.
    auto extract = [this](const TIntKey& key) { this->*key.field = ReadInt(Ini->Get(key.name)); };
    for (const TIntKey& key : IntKeysBeforeDriver)
        extract(key);
    for (const TIntKey& key : PriorityKeys)
        extract(key);
    for (const TIntKey& key : IntKeysAfterProfile)
        extract(key);
    SoundDriver = Ini->Get("Sound Driver");
    ProfileName = Ini->Get("Profile Name");

    // A settings file is outside input: volumes stay in range, switches are 0 or 1, and a last player's name
    // that could not name a profile file means no last player.
    SoundVolume = std::clamp(SoundVolume, 0, 100);
    MusicVolume = std::clamp(MusicVolume, 0, 100);
    SpeechVolume = std::clamp(SpeechVolume, 0, 100);
    FullScreen = Clamp01(FullScreen);
    Sound = Clamp01(Sound);
    Music = Clamp01(Music);
    Speech = Clamp01(Speech);
    Fade = Clamp01(Fade);
    VSync = Clamp01(VSync);
    WideScreen = Clamp01(WideScreen);
    AspectRatioMode = Clamp01(AspectRatioMode);
    Driver = Clamp01(Driver);
    Particles = std::clamp(Particles, 0, 100);
    if (!IsValidProfileName(ProfileName))
        ProfileName.clear();

    // The window opens at the size the player gave it last time; a size it could not sensibly open is none.
    int width = ReadInt(Ini->Get(PlacementKeys[0]));
    int height = ReadInt(Ini->Get(PlacementKeys[1]));
    if (width < MinimumWindowWidth || height < MinimumWindowHeight || width > MaximumWindowSide ||
        height > MaximumWindowSide)
        width = height = 0;
    if (auto* window = dynamic_cast<TDesktopWindow*>(Display))
        window->SetPlacement(width, height, Clamp01(ReadInt(Ini->Get(PlacementKeys[2]))) != 0);
}

void TGame::IniUpdate(int markChanged)
{
    IniFill();
    const TStatus saved = Ini->Save();
    if (!saved)
        RaiseFatal("Failed to save file " + Ini->Path());
    if (markChanged)
        FileSystem::CreateEmptyFile(MarkerPath(*this, "inichanged.dat"));
}

void TGame::MakeGoodExit()
{
    FileSystem::CreateEmptyFile(MarkerPath(*this, "GoodExit.dat"));
}

void TGame::CheckGoodExit()
{
    const std::string goodExit = FileSystem::ResolveNoCase(MarkerPath(*this, "GoodExit.dat"));
    const std::string changed = FileSystem::ResolveNoCase(MarkerPath(*this, "inichanged.dat"));
    if (FileSystem::Exists(goodExit))
        FileSystem::DeleteFile(goodExit);
    else if (FileSystem::Exists(changed))
    {
        // The previous run changed settings and then failed: back to the shipped defaults, keeping the player.
        const std::string settings = SettingsFileBase() + ".ini";
        const std::string name = ReadIniValue(settings, "profile name");
        FileSystem::DeleteFile(settings);
        CopyIniReplacing(DataPrefix + "data/default.ini", settings, "profile name", name);
        FullScreen = 0;
    }
    if (FileSystem::Exists(changed))
        FileSystem::DeleteFile(changed);
}

void TGame::SetPriority()
{
    // Process and thread priorities are left to the system on Linux.
}
