#include "app/MiniGameHostScreen.h"

#include "app/ErrorPath.h"
#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "game/minigames/MiniAssembleBurger.h"
#include "game/minigames/MiniFixThePipes.h"
#include "game/minigames/MiniMatch3.h"
#include "game/minigames/MiniMatchThemUp.h"

namespace
{
std::unique_ptr<TMiniGameScreen> CreateOverlay(const std::string& gameName)
{
    if (gameName == "pipes")
        return std::make_unique<TMiniFixThePipes>();
    if (gameName == "burger")
        return std::make_unique<TMiniAssembleBurger>();
    if (gameName == "match3")
        return std::make_unique<TMiniMatch3>();
    if (gameName == "memory")
        return std::make_unique<TMiniMatchThemUp>();
    return nullptr;
}
} // namespace

TMiniGameHostScreen::TMiniGameHostScreen()
{
    name = "minigamehost";
}

TMiniGameHostScreen::~TMiniGameHostScreen() = default;

void TMiniGameHostScreen::Load()
{
    if (!Game->BackgroundFiles.empty())
        background = TGameImage::Create(Game->ImagePath + "backgrounds/" + Game->BackgroundFiles.front() + ".jpg",
                                        -1, 0);
    overlay = CreateOverlay(gameName);
    if (!overlay)
        return;
    overlay->LogProblem = [](const std::string& problem) { LogError(problem); };
    overlay->AwardPoints = [this](int points, float, float) { pointsWon += points; };
    overlay->Load();
}

void TMiniGameHostScreen::Start()
{
    TScreen::Start();
    pointsWon = 0;
    if (overlay)
        overlay->Show(1);
}

void TMiniGameHostScreen::Logic()
{
    if (overlay)
        overlay->Logic();
}

void TMiniGameHostScreen::Draw()
{
    if (background)
        background->Draw(0, 0);
    if (overlay)
        overlay->Draw();
}

void TMiniGameHostScreen::Kill()
{
    if (overlay)
        overlay->Kill();
}

void TMiniGameHostScreen::DescribeState(TStateWriter& state) const
{
    state.Add("minigameName", gameName);
    state.Add("roundPoints", pointsWon);
    if (overlay)
        overlay->DescribeState(state);
}

void TMiniGameHostScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (overlay)
        overlay->ListButtons(buttons);
}

bool TMiniGameHostScreen::Settled() const
{
    return !overlay || overlay->Settled();
}
