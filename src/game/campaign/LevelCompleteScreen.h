#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "framework/widgets/Layout.h"
#include "game/campaign/RoundResults.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAchievementTracker;
class TDialog;
class TDialogOK;
class TParticleList;
class TPlayer;

// The results of a campaign round over the play screen: a veil, the panel with the round's tallies, the earned stars
// flying in, the praise, the state complete or lost-round notice, and the buttons on (OK, MAP, SHOP; RESTART and SKIP
// after a lost round). The play screen loads it, shows it when a round ends, drives it every tick and frame while it
// is active, and acts on the way the player chose; it is never a screen of the screen sequence.
class TLevelCompleteScreen : public TScreen
{
public:
    TLevelCompleteScreen();
    ~TLevelCompleteScreen() override;

    // ---- set by the play screen ----
    // Writes the player's progress; unset for a throw-away player.
    std::function<void()> SaveProgress;
    // A problem worth a line in the log (an unreadable achievement list); the results go on without it.
    std::function<void(const std::string&)> LogProblem;
    // Asked once the overlay has come in: true when the tutorial page of that number was opened.
    std::function<bool(int number, const std::string& titleKey)> OpenTutorial;
    // True while that page is up: the overlay waits.
    std::function<bool()> TutorialShowing;

    // ---- driven by the play screen ----
    int Active = 0;
    // Loads the menu, the layout, the pictures and sounds; safe to call again.
    void Load() override;
    // Settles the round into the player's progress (once: call it once per round) and brings the overlay in.
    // stateName names the state in the title and the notice; perfect: the table was cleared.
    void Show(TPlayer& roundPlayer, const TRoundResult& result, const std::string& stateName, int perfect);
    void Logic() override;
    void Draw() override;
    // With the play screen: the state's tallies cleared as the results say, the progress written, Escape honoured.
    void Kill() override;
    // Escape does nothing while the results are up.
    int SetEscDestination() override;
    // "results": outcome, stars, points, multiplier, round total, cash before and after, the notice and the way.
    void DescribeState(TStateWriter& state) const override;
    // The menu's buttons, then those of an open notice or question (topmost last).
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    // True once the overlay is in and its stars have landed (an open notice waits for a click).
    bool Settled() const override;

    // The way the player chose since the last call, or None; the overlay stays up (the store returns to it).
    TResultsWay TakeWay();
    const TRoundResults& Results() const { return results; }

private:
    struct TFlyingStar
    {
        int started = 0;
        float timer = 0; // 0 to 1
        int landed = 0;  // its sound played and its sparkles thrown
        float x = 0;
    };
    enum class TOpenDialog
    {
        None,
        StateComplete,
        RoundLost,
        Skip,
    };

    void LoadLayout();
    void AddSkipButton();
    void ManageFade();
    void ManageStars();
    void StarLanded(int index);
    void OpenNotice();
    std::shared_ptr<TDialogOK> StateCompleteNotice() const;
    // Runs the open dialog; true while one is open (nothing below it runs).
    bool ManageDialog();
    void HandleButtons();
    void ManageAchievements();
    void Choose(TResultsWay chosen);
    void FillValues();
    float FadeAlpha() const;
    float StarY(int index, float eased) const;
    void Sound(const std::string& soundName) const;

    void DrawVeil(float alpha) const;
    void DrawStars(float alpha) const;

    TRoundResults results;
    TPlayer* player = nullptr;
    TLayout layout;
    TGameImageRef panel;
    TGameImageRef noticePicture;
    TGameImageRef lostPicture;
    TGameImageRef bigStar;
    TGameImageRef smallStar;
    TGameImageRef praise;
    float praiseY = 0;
    float endYPosForStars = 0;
    std::array<TFlyingStar, 3> stars{};
    int starsToShow = 0;
    int starsRunning = 0;
    std::unique_ptr<TParticleList> particles;
    std::unique_ptr<TAchievementTracker> achievements; // none when the list could not be read
    int perfectThisRound = 0;
    std::shared_ptr<TDialog> dialog;
    TOpenDialog openDialog = TOpenDialog::None;
    int createDialog = 0;
    int tutorialAsked = 0;
    float fadeIn = 0; // ticks left
    int fadeInComplete = 0;
    int left = 0; // the progress has been written and the tallies cleared
    std::string currentStateName;
    TResultsWay way = TResultsWay::None;
    TResultsWay lastWay = TResultsWay::None;
};
