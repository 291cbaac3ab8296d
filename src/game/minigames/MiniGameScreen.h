#pragma once

#include "framework/core/Screen.h"
#include "framework/resources/GameImage.h"
#include "game/minigames/MiniGameClock.h"
#include "game/minigames/MiniGameKind.h"
#include "game/minigames/MiniGameOutcome.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TParticleList;
class TMiniGamePoints;

// The frame every mini-game overlay shares: the dimmed table, the header, the clock, the start and end banners,
// the SKIP menu, rising score numbers and the tutorial page, drawn over the play screen (never a screen of the
// screen sequence). The play screen loads each overlay once and drives it every tick and frame.
//
// How a mini-game plugs in (see TMiniMatch3 or TMiniMatchThemUp):
// - Load: call TMiniGameScreen::Load, then look up its own pictures and sounds; set showKey and tutorialNumber.
// - MiniGameInit (from Show): build a new game from its rules core, starting that core's clock with StartSeconds
//   (the base time plus the egg timer); load its header with HeaderLoad("text/Header...", ScreenWidth / 2, 90, 1).
// - MiniGameLogic (every tick while playing): feed the rules the pointer (Pointer()) and NowMs(), turn their
//   events into Sound() and particles, hand their points to PayAwards, and OfferEnd(outcome) each tick while the
//   rules report an end, telling the rules it was accepted only when OfferEnd answers 1.
// - MiniGameDraw draws the game; GameClock() answers the rules' clock, which the frame draws;
//   DescribeGame and ListGameButtons add the board to the state output and its cells or cards as buttons.
class TMiniGameScreen : public TScreen
{
public:
    TMiniGameScreen();
    ~TMiniGameScreen() override;

    // ---- set by the play screen ----
    // Points into the round score (already shown as a rising number by the overlay).
    std::function<void(int points, float x, float y)> AwardPoints;
    // A problem worth a line in the log (a picture or sound missing); the game goes on.
    std::function<void(const std::string&)> LogProblem;
    // True when the mini-game hot keys may be used at all (the developer name plays).
    std::function<bool()> HotKeysAllowed;
    // True when another mini-game overlay is active, so this one's hot key does not open it.
    std::function<bool()> OtherGameActive;
    // Asked once per game when play starts: true when a tutorial page for this number was opened (the play
    // screen checks the tutorial option and the profile's pages seen, and marks it seen).
    std::function<bool(int number, const std::string& titleKey)> OpenTutorial;
    // True while the tutorial page is up: the game pauses.
    std::function<bool()> TutorialShowing;
    // The store's egg timer.
    int EggTimerOwned = 0;
    int EggTimerAmount = 10;

    // ---- driven by the play screen ----
    int Active = 0;
    // Loads the frame's pictures, sounds and the SKIP menu; safe to call again.
    void Load() override;
    // Opens the overlay and starts a new game (flag is kept for callers; any value opens it).
    virtual void Show(int flag);
    // Starts the fade-out; the overlay deactivates when it ends.
    virtual void Hide();
    void Logic() override;
    void Draw() override;
    // Drops the menu and the particles; later ticks do nothing harmful.
    void Kill() override;
    // "minigame": kind, phase, seconds left, points, the board (from DescribeGame).
    void DescribeState(TStateWriter& state) const override;
    // Only while active: the SKIP button and the game's own spots.
    void ListButtons(std::vector<TButtonSpot>& buttons) const override;
    bool Settled() const override;

    // Shows the end banner (won or finish) unless the start or end banner runs; answers 1 when it was accepted.
    virtual int EndMiniGame(int win);
    // A rising number at (x, y) and the points into the round.
    virtual void AddScoreParticle(float x, float y, int points);
    // The overlay's alpha for content: max, or less during the fades.
    float GetMiniGameAlpha(float max) const;
    void SetMiniGameAlpha(float max) const;

    TMiniGameKind Kind() const { return kind; }
    // "inactive", "intro", "playing", "outro" or "fadeout".
    std::string PhaseName() const;
    int PointsWon() const { return pointsWon; }
    // The tick-driven milliseconds since Show; every clock of a game runs on it, so fixed-tick runs repeat.
    int NowMs() const { return static_cast<int>(nowMs); }

    int showKey = 0;
    int tutorialNumber = 0;
    int minigamew = 640;
    int minigameh = 480;
    int startX = 0;
    int startY = 0;
    int clockPosX = 855;
    int clockPosY = 200;

protected:
    explicit TMiniGameScreen(TMiniGameKind gameKind);

    // ---- what a mini-game overrides ----
    virtual void MiniGameInit() {}
    virtual void MiniGameLogic() {}
    virtual void ExtraMiniGameLogic() {}
    virtual void MiniGameDraw() {}
    // The clock the frame draws; none before the first game.
    virtual const TMiniGameClock* GameClock() const { return nullptr; }
    virtual void DescribeGame(TStateWriter& /*game*/) const {}
    virtual void ListGameButtons(std::vector<TButtonSpot>& /*buttons*/) const {}

    // ---- helpers for mini-games ----
    // The seconds a game's clock starts with: its base time plus the egg timer's amount when owned.
    int StartSeconds() const;
    // Offers the end the rules report: plays the win or time-up sound and shows the banner when accepted.
    // Answers 1 when accepted; 0 (try again next tick) otherwise or for None.
    int OfferEnd(TMiniGameOutcome outcome);
    // Pays every award the rules hold as rising numbers and round points.
    void PayAwards(TMiniGamePoints& points);
    // The tick sound of the clock.
    void ClockSound(const TClockTick& tick);
    void Sound(const std::string& name, float pitch = 1.0f) const;
    // A picture of the image store, or none (reported once through LogProblem).
    TGameImageRef Picture(const std::string& name) const;
    void AddParticle(const std::shared_ptr<class TParticle>& particle);
    // The pointer in design coordinates and its button this tick.
    float PointerX() const;
    float PointerY() const;
    int PointerHit() const;
    int PointerDown() const;
    void Problem(const std::string& text) const;

private:
    void Manage();
    void ManageKeys();
    void ManagePlaying();
    void DrawDim() const;
    void DrawClock() const;
    void DrawIntroOutro() const;
    float Ticks(int ms) const;

    TMiniGameKind kind = TMiniGameKind::None;
    std::unique_ptr<TParticleList> MParticles;
    float nowMs = 0;
    float fadeIn = 0; // ticks left of each timeline
    float fadeOut = 0;
    float intro = 0;
    float outro = 0;
    int outroWon = 0;
    int tutorialAsked = 0;
    int pointsWon = 0;
    int loaded = 0;
    mutable std::map<std::string, TGameImageRef> pictures;
    mutable std::map<std::string, int> reported;
};
