/*
 * Runs four mini games as overlays on one background, opening the one whose name equals kind and
 * keeping the score and the number of openings. Load prepares and hooks up every overlay, then
 * Start resets the counters and shows the chosen one. Ticks, drawing and state reports go to all
 * overlays, active or not.
 */
#include "app/MiniGameHostScreen.h"

#include "app/ErrorPath.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "game/minigames/MiniAssembleBurger.h"
#include "game/minigames/MiniFixThePipes.h"
#include "game/minigames/MiniMatch3.h"
#include "game/minigames/MiniMatchThemUp.h"

TMiniGameHostScreen::TMiniGameHostScreen()
{
    name = "minigamehost";
    overlays.emplace_back("match3", std::make_unique<TMiniMatch3>());
    overlays.emplace_back("memory", std::make_unique<TMiniMatchThemUp>());
    overlays.emplace_back("pipes", std::make_unique<TMiniFixThePipes>());
    overlays.emplace_back("burger", std::make_unique<TMiniAssembleBurger>());
}

TMiniGameHostScreen::~TMiniGameHostScreen() = default;

// These names must match the constructor's list, or a name accepted here would open the wrong
// game.
bool TMiniGameHostScreen::KnownKind(const std::string& name)
{
    return name == "match3" || name == "memory" || name == "pipes" || name == "burger";
}

TMiniGameScreen& TMiniGameHostScreen::Chosen() const
{
    for (const auto& [overlayName, overlay] : overlays)
        if (overlayName == kind)
            return *overlay;
    // An unmatched kind falls back to the first overlay, match3. The constructor fills the list,
    // so there is a first one.
    return *overlays.front().second;
}

bool TMiniGameHostScreen::AnyActive() const
{
    for (const auto& entry : overlays)
        if (entry.second->Active)
            return true;
    return false;
}

// The callbacks hold this screen and the overlay by address; each overlay sits behind its own
// pointer, so that address stays valid for as long as the screen owns it.
void TMiniGameHostScreen::Hook(TMiniGameScreen& overlay)
{
    overlay.AwardPoints = [this](int points, float, float) { score += points; };
    overlay.LogProblem = [](const std::string& problem) { LogError(problem); };
    overlay.HotKeysAllowed = [] { return true; };
    // False for an overlay that is itself active, whatever the others do.
    overlay.OtherGameActive = [this, &overlay] { return !overlay.Active && AnyActive(); };
    // Copied once, so a later change to eggTimer has no effect until Load runs again.
    overlay.EggTimerOwned = eggTimer ? 1 : 0;
}

void TMiniGameHostScreen::Load()
{
    ImageLoad("backgrounds/oak_table.jpg", -1, 1);
    for (auto& entry : overlays)
    {
        entry.second->Load();
        Hook(*entry.second);
    }
}

void TMiniGameHostScreen::Start()
{
    TScreen::Start();
    score = 0;
    opened = 1;
    Chosen().Show(1);
    // Start has already counted this opening; with 0 here the first tick would count it twice.
    wasActive = 1;
}

void TMiniGameHostScreen::Logic()
{
    for (auto& entry : overlays)
        entry.second->Logic();
    const int active = AnyActive() ? 1 : 0;
    // Only a change from no active overlay to an active one counts: closing the first game and
    // opening another on a later tick makes opened 2.
    if (active && !wasActive)
        ++opened;
    wasActive = active;
}

void TMiniGameHostScreen::Draw()
{
    if (Image)
    {
        SetBlend(TBlend::Solid);
        DrawImageAt(*Image, -Game->WideScreenOffSetX, 0, 0, 1);
        SetBlend(TBlend::Alpha);
    }
    for (auto& entry : overlays)
        entry.second->Draw();
    ResetDrawState();
}

void TMiniGameHostScreen::DescribeState(TStateWriter& state) const
{
    state.Add("score", score);
    state.Add("opened", opened);
    state.AddBool("active", AnyActive());
    for (const auto& entry : overlays)
        entry.second->DescribeState(state);
}

void TMiniGameHostScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    for (const auto& entry : overlays)
        entry.second->ListButtons(buttons);
}

// One unsettled overlay is enough to hold the whole screen unsettled, even if it isn't the chosen
// one.
bool TMiniGameHostScreen::Settled() const
{
    for (const auto& entry : overlays)
        if (!entry.second->Settled())
            return false;
    return true;
}
