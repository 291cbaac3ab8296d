#include "app/ScriptPlayer.h"

#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/core/Screen.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/PngWriter.h"
#include "platform/FileSystem.h"

#include <cmath>
#include <cstdio>

TScriptPlayer::TScriptPlayer(std::vector<TScriptCommand> commands, TEventSource* windowEvents)
    : commands(std::move(commands)), windowEvents(windowEvents)
{
}

bool TScriptPlayer::Poll(TPlatformEvent& event)
{
    if (!queue.empty())
    {
        event = queue.front();
        queue.pop_front();
        return true;
    }
    return windowEvents && windowEvents->Poll(event);
}

void TScriptPlayer::Push(TEventKind kind, int x, int y, int button, int key, int character)
{
    TPlatformEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    event.key = key;
    event.character = character;
    queue.push_back(event);
}

void TScriptPlayer::PushText(const std::string& text)
{
    // UTF-8 to code points; a malformed byte is passed on as it is.
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        if (i + static_cast<size_t>(length) > text.size())
            length = 1;
        int code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        Push(TEventKind::Character, 0, 0, 0, 0, code);
        i += static_cast<size_t>(length);
    }
}

void TScriptPlayer::ToWindow(TGame& game, int designX, int designY, int& windowX, int& windowY) const
{
    if (!game.UsingVirtualResolution)
    {
        windowX = designX;
        windowY = designY;
        return;
    }
    windowX = static_cast<int>(std::lround((designX + game.vxoff) / game.VirtualScaleX));
    windowY = static_cast<int>(std::lround((designY + game.vyoff) / game.VirtualScaleY));
}

void TScriptPlayer::OnTick(TGame& game)
{
    for (const TPlatformEvent& release : releaseNextTick)
        queue.push_back(release);
    const bool waitedForRelease = !releaseNextTick.empty();
    releaseNextTick.clear();
    if (waitedForRelease)
        return;
    while (next < commands.size())
    {
        const TScriptCommand& command = commands[next];
        if (command.verb == TScriptVerb::At && game.TickCount < command.tick)
            return;
        ++next;
        int x = 0;
        int y = 0;
        switch (command.verb)
        {
        case TScriptVerb::At:
            break;
        case TScriptVerb::Move:
            ToWindow(game, command.x, command.y, x, y);
            Push(TEventKind::MouseMove, x, y);
            break;
        case TScriptVerb::Click:
            PushClick(game, command.x, command.y, command.button);
            return;
        case TScriptVerb::Press:
            Press(game, command.text);
            return;
        case TScriptVerb::Key:
        {
            Push(TEventKind::KeyDown, 0, 0, 0, command.key);
            // Text fields read these keys from the typed-character ring, as the window delivers them.
            if (command.key == Key::Backspace || command.key == Key::Enter || command.key == Key::Escape)
                Push(TEventKind::Character, 0, 0, 0, 0, command.key);
            TPlatformEvent release;
            release.kind = TEventKind::KeyUp;
            release.key = command.key;
            releaseNextTick.push_back(release);
            return;
        }
        case TScriptVerb::Type:
            PushText(command.text);
            break;
        case TScriptVerb::Screenshot:
            pendingScreenshots.push_back(command.text);
            break;
        case TScriptVerb::State:
            WriteState(game, command.text);
            break;
        case TScriptVerb::Quit:
            Push(TEventKind::Quit);
            break;
        }
    }
}

void TScriptPlayer::PushClick(TGame& game, int designX, int designY, int button)
{
    int x = 0;
    int y = 0;
    ToWindow(game, designX, designY, x, y);
    Push(TEventKind::MouseMove, x, y);
    Push(TEventKind::MouseDown, x, y, button);
    TPlatformEvent release;
    release.kind = TEventKind::MouseUp;
    release.x = x;
    release.y = y;
    release.button = button;
    releaseNextTick.push_back(release);
}

void TScriptPlayer::Press(TGame& game, const std::string& buttonName)
{
    TStateWriter state;
    if (game.CurrentTScreen)
        game.CurrentTScreen->DescribeState(state);
    std::string place = state.Find("button." + ToLowerAscii(buttonName));
    int x = 0;
    int y = 0;
    if (place.size() < 2 || std::sscanf(place.c_str() + 1, "%d %d", &x, &y) != 2)
    {
        if (error.empty())
            error = "press: no button '" + buttonName + "' on screen '" +
                    (game.CurrentTScreen ? game.CurrentTScreen->name : std::string()) + "' at tick " +
                    std::to_string(game.TickCount);
        return;
    }
    PushClick(game, x, y, 1);
}

void TScriptPlayer::OnFrame(TGame& game)
{
    if (pendingScreenshots.empty() || !game.Renderer())
        return;
    const TPixels pixels = game.Renderer()->ReadPixels();
    for (const std::string& path : pendingScreenshots)
    {
        const TStatus saved = SavePng(pixels, path);
        if (!saved && error.empty())
            error = "cannot write screenshot " + path + ": " + saved.Error();
    }
    pendingScreenshots.clear();
}

void TScriptPlayer::WriteState(TGame& game, const std::string& path)
{
    TStateWriter state;
    state.Add("tick", static_cast<long long>(game.TickCount));
    state.Add("name", game.CurrentTScreen ? game.CurrentTScreen->name : std::string());
    state.AddBool("fading", game.Fading() != 0);
    state.Add("mouseX", game.Mouse->x);
    state.Add("mouseY", game.Mouse->y);
    if (game.CurrentTScreen)
        game.CurrentTScreen->DescribeState(state);
    std::string writeError;
    if (!FileSystem::WriteTextFileAtomic(path, state.Json(), writeError) && error.empty())
        error = "cannot write state " + path + ": " + writeError;
}
