#include "app/MiniGameHostScreen.h"

#include "app/ErrorPath.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "game/minigames/MiniMatch3.h"
#include "game/minigames/MiniMatchThemUp.h"

TMiniGameHostScreen::TMiniGameHostScreen()
    : match3(std::make_unique<TMiniMatch3>()), memory(std::make_unique<TMiniMatchThemUp>())
{
    name = "minigamehost";
}

TMiniGameHostScreen::~TMiniGameHostScreen() = default;

bool TMiniGameHostScreen::KnownKind(const std::string& name)
{
    return name == "match3" || name == "memory";
}

TMiniGameScreen& TMiniGameHostScreen::Chosen() const
{
    if (kind == "memory")
        return *memory;
    return *match3;
}

void TMiniGameHostScreen::Hook(TMiniGameScreen& overlay, TMiniGameScreen& other)
{
    overlay.AwardPoints = [this](int points, float, float) { score += points; };
    overlay.LogProblem = [](const std::string& problem) { LogError(problem); };
    overlay.HotKeysAllowed = [] { return true; };
    overlay.OtherGameActive = [&other] { return other.Active != 0; };
    overlay.EggTimerOwned = eggTimer ? 1 : 0;
}

void TMiniGameHostScreen::Load()
{
    ImageLoad("backgrounds/oak_table.jpg", -1, 1);
    match3->Load();
    memory->Load();
    Hook(*match3, *memory);
    Hook(*memory, *match3);
}

void TMiniGameHostScreen::Start()
{
    TScreen::Start();
    score = 0;
    opened = 1;
    Chosen().Show(1);
    wasActive = 1;
}

void TMiniGameHostScreen::Logic()
{
    match3->Logic();
    memory->Logic();
    const int active = match3->Active || memory->Active;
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
    match3->Draw();
    memory->Draw();
    ResetDrawState();
}

void TMiniGameHostScreen::DescribeState(TStateWriter& state) const
{
    state.Add("score", score);
    state.Add("opened", opened);
    state.AddBool("active", match3->Active || memory->Active);
    match3->DescribeState(state);
    memory->DescribeState(state);
}

void TMiniGameHostScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    match3->ListButtons(buttons);
    memory->ListButtons(buttons);
}

bool TMiniGameHostScreen::Settled() const
{
    return match3->Settled() && memory->Settled();
}
