/*
 * Runs a mini-game overlay on timers that count down in ticks: fade-in, start banner, end banner
 * and fade-out. Load creates the menu and particle list, and Show arms the timers and starts a
 * game. Logic then advances time and fades, reads the hot key and runs the game, in that order,
 * while Draw derives alpha and banner size from the same timers. An accepted end starts the outro,
 * which expires into Hide, whose fade-out finally clears Active; SKIP goes straight to Hide.
 */
#include "game/minigames/MiniGameScreen.h"

#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/ImageBank.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Particle.h"
#include "framework/widgets/ParticleList.h"
#include "framework/widgets/Sprite.h"
#include "game/minigames/MiniGamePoints.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int FadeMs = 200;
constexpr int IntroMs = 1000;
constexpr int OutroMs = 1500;
constexpr float DimAlpha = 0.75f;
constexpr const char* MenuFile = "minigame.xml";
constexpr const char* SkipButton = "SKIP";

// Eases a linear ratio along a quarter sine wave: 0 stays 0, 0.5 becomes about 0.71 and 1 stays 1.
float SineOf(float ratio)
{
    return std::sin(std::clamp(ratio, 0.0f, 1.0f) * 1.5707964f);
}
} // namespace

TMiniGameScreen::TMiniGameScreen() : TMiniGameScreen(TMiniGameKind::None) {}

TMiniGameScreen::TMiniGameScreen(TMiniGameKind gameKind) : kind(gameKind)
{
    name = "minigame";
}

TMiniGameScreen::~TMiniGameScreen() = default;

float TMiniGameScreen::Ticks(int ms) const
{
    // Without a Game a tick counts as 5 ms, so 1000 ms become 200 ticks.
    return Game ? Game->CalcAnimLength(ms) : static_cast<float>(ms) / 5.0f;
}

void TMiniGameScreen::Load()
{
    MParticles = std::make_unique<TParticleList>();
    Active = 0;
    fadeIn = fadeOut = intro = outro = 0;
    Menu = LoadMenuFile(MenuFile);
    if (Menu)
        Menu->SetAlpha(0);
    // Looking these up now fills the picture cache and reports missing ones at load time, not on
    // the first draw.
    for (const char* name : {"start", "welldone", "finish", "clock", "clockHand"})
        Picture(name);
    loaded = 1;
}

void TMiniGameScreen::Kill()
{
    if (Menu)
        Menu->Kill();
    Menu.reset();
    if (MParticles)
        MParticles->Clear();
    Active = 0;
}

void TMiniGameScreen::Show(int /*flag*/)
{
    Active = 1;
    // Must be zeroed before MiniGameInit, or a clock started there from NowMs() would wait for a
    // deadline based on the previous game's time.
    nowMs = 0;
    fadeOut = 0;
    outro = 0;
    outroWon = 0;
    pointsWon = 0;
    tutorialAsked = 0;
    if (MParticles)
        MParticles->Clear();
    intro = Ticks(IntroMs);
    Sound("levelstart");
    MiniGameInit();
    fadeIn = Ticks(FadeMs);
    FlushKeys();
    FlushMouse();
}

// With a 40-tick fade and 10 ticks of fade-in left, fadeOut becomes 30; both give alpha 0.75, so
// the picture does not jump.
void TMiniGameScreen::Hide()
{
    // An interrupted fade-in turns into a fade-out from the same point.
    fadeOut = Ticks(FadeMs) - fadeIn;
    // A fade-in that has not advanced yet leaves 0, which would read as no fade-out and keep the
    // overlay active, so a full fade is used.
    if (fadeOut <= 0)
        fadeOut = Ticks(FadeMs);
    fadeIn = 0;
    FlushKeys();
    FlushMouse();
}

int TMiniGameScreen::EndMiniGame(int win)
{
    // Refusing during the outro keeps a second end from restarting the banner or changing its
    // result.
    if (!Active || intro > 0 || outro > 0 || fadeOut > 0)
        return 0;
    outroWon = win != 0;
    outro = Ticks(OutroMs);
    return 1;
}

int TMiniGameScreen::OfferEnd(TMiniGameOutcome outcome)
{
    // EndMiniGame is asked only for a real outcome, and the sound waits for its acceptance, so an
    // end offered again every tick is heard once.
    if (outcome == TMiniGameOutcome::None || !EndMiniGame(outcome == TMiniGameOutcome::Won))
        return 0;
    Sound(outcome == TMiniGameOutcome::Won ? "tada" : "kitchenbell");
    return 1;
}

void TMiniGameScreen::AddScoreParticle(float x, float y, int points)
{
    if (const TGameImageRef image = Picture(ScoreParticleImageName(points)))
        AddParticle(TParticle::CreateSpecial(image, x, y, 0, -0.5f, 0, 700, 0, 0, 0, 1, 0, 0, 0, ""));
    // Counted and paid outside the picture test, so a missing number image costs the player no
    // points.
    pointsWon += points;
    if (AwardPoints)
        AwardPoints(points, x, y);
}

void TMiniGameScreen::PayAwards(TMiniGamePoints& points)
{
    for (const TScoreAward& award : points.TakeAwards())
        AddScoreParticle(award.x, award.y, award.points);
}

void TMiniGameScreen::AddParticle(const std::shared_ptr<TParticle>& particle)
{
    if (MParticles && particle)
        MParticles->Add(particle, 0);
}

int TMiniGameScreen::StartSeconds() const
{
    return MiniGameStartSeconds(MiniGameKindInfo(kind).baseSeconds, EggTimerOwned, EggTimerAmount);
}

// The fades cap max instead of scaling it: halfway through a fade, a max of 0.3 stays 0.3 while 1
// becomes 0.5.
float TMiniGameScreen::GetMiniGameAlpha(float max) const
{
    const float full = Ticks(FadeMs);
    if (fadeOut > 0)
        return std::min(max, fadeOut / full);
    if (fadeIn > 0)
        return std::min(max, 1.0f - fadeIn / full);
    return max;
}

void TMiniGameScreen::SetMiniGameAlpha(float max) const
{
    SetAlpha(GetMiniGameAlpha(max));
}

std::string TMiniGameScreen::PhaseName() const
{
    // The timers overlap, so the order decides: Hide during the start banner leaves intro above 0,
    // yet the phase is already "fadeout".
    if (!Active)
        return "inactive";
    if (fadeOut > 0)
        return "fadeout";
    if (outro > 0)
        return "outro";
    if (intro > 0)
        return "intro";
    return "playing";
}

// ---- per tick ----

void TMiniGameScreen::Logic()
{
    startX = (Game->ScreenWidth - minigamew) / 2;
    startY = (Game->ScreenHeight - minigameh) / 2;
    if (Menu)
        Menu->SetAlpha(Active ? GetMiniGameAlpha(1) : 0);
    if (Active)
    {
        Manage();
        // The fade-out ended in this tick; leaving here keeps the hot key from reopening the
        // overlay at once.
        if (!Active)
            return;
    }
    if (fadeOut <= 0)
        ManageKeys();
    // Active is tested again because ManageKeys may just have opened the overlay, which then gets
    // its first game tick right away.
    if (Active && fadeOut <= 0)
        ManagePlaying();
}

void TMiniGameScreen::Manage()
{
    const float delta = Delta();
    // Ticks(1000) is the number of ticks in a second, so at 200 a delta of 1 adds 5 ms. The float
    // sum keeps fractions that NowMs() cuts off.
    nowMs += delta * 1000.0f / Ticks(1000);
    if (fadeIn > 0)
        fadeIn = std::max(0.0f, fadeIn - delta);
    if (fadeOut > 0)
    {
        fadeOut -= delta;
        if (fadeOut <= 0)
        {
            fadeOut = 0;
            Active = 0;
            if (Menu)
                Menu->SetAlpha(0);
            return;
        }
    }
    if (MParticles)
        MParticles->Manage();
    // The menu is not run during the fade-out, so SKIP takes no new clicks then.
    if (fadeOut <= 0 && Menu)
        Menu->Manage(0, 0);
}

void TMiniGameScreen::ManageKeys()
{
    if (!showKey || !HotKeysAllowed || !HotKeysAllowed())
        return;
    // Another active game blocks only opening; an overlay that is already active can still be
    // ended by its key.
    if (!Active && OtherGameActive && OtherGameActive())
        return;
    if (!KeyHit(showKey))
        return;
    if (Active)
        EndMiniGame(0);
    else
        Show(1);
}

void TMiniGameScreen::ManagePlaying()
{
    // A click on SKIP while a banner runs is taken and dropped, so it does not fire once the banner is gone.
    if (Menu && Menu->Clicked(SkipButton) && intro <= 0 && outro <= 0)
    {
        Hide();
        return;
    }
    // Returning here holds both banner timers as well as the game's logic while the page is up.
    if (TutorialShowing && TutorialShowing())
        return;
    const float delta = Delta();
    if (intro > 0)
        intro = std::max(0.0f, intro - delta);
    if (outro > 0)
    {
        outro -= delta;
        if (outro <= 0)
        {
            outro = 0;
            Hide();
            // Hide has begun the fade-out, so the extra logic is skipped from this tick on.
            return;
        }
    }
    else
    {
        // Runs during the start banner too. An end offered then is refused, which is why the rules
        // have to keep reporting it.
        MiniGameLogic();
        if (!tutorialAsked && intro <= 0 && outro <= 0)
        {
            // Set before asking, so a refused page is not asked for again on the next tick.
            tutorialAsked = 1;
            const std::string titleKey = "TUTORIAL_" + std::to_string(tutorialNumber) + "_TITLE";
            if (OpenTutorial && OpenTutorial(tutorialNumber, titleKey) && Menu)
                Menu->ClearMouseClick();
        }
    }
    // Unlike MiniGameLogic, this also runs while the end banner is showing.
    ExtraMiniGameLogic();
}

// ---- drawing ----

void TMiniGameScreen::Draw()
{
    if (!Active)
        return;
    // Parts are drawn back to front, with the draw state reset between them so that one part's
    // colour, alpha, rotation or scale does not leak into the next.
    DrawDim();
    SetColor(255, 255, 255);
    if (Header)
    {
        Header->Alpha = GetMiniGameAlpha(1);
        Header->Draw();
    }
    SetMiniGameAlpha(1);
    MiniGameDraw();
    ResetDrawState();
    DrawClock();
    if (MParticles)
        MParticles->Draw();
    ResetDrawState();
    DrawIntroOutro();
    ResetDrawState();
    if (Menu)
        Menu->Draw(0, 0);
    ResetDrawState();
}

void TMiniGameScreen::DrawDim() const
{
    const float full = Ticks(FadeMs);
    float alpha = DimAlpha;
    if (fadeOut > 0)
        alpha = DimAlpha * SineOf(fadeOut / full);
    else if (fadeIn > 0)
        alpha = DimAlpha * SineOf(1.0f - fadeIn / full);
    SetColor(0, 0, 0);
    SetAlpha(alpha);
    // Starting left of 0 and widening by twice the offset covers both side borders: an offset of
    // 100 draws from -100 to ScreenWidth + 100.
    const float left = -Game->WideScreenOffSetX;
    DrawRectAt(left, 0, static_cast<float>(Game->ScreenWidth) - 2 * left, static_cast<float>(Game->ScreenHeight));
    ResetDrawState();
}

void TMiniGameScreen::DrawClock() const
{
    const TMiniGameClock* clock = GameClock();
    if (!clock)
        return;
    const float x = static_cast<float>(clockPosX);
    const float y = static_cast<float>(clockPosY);
    SetMiniGameAlpha(1);
    if (const TGameImageRef face = Picture("clock"))
        face->Draw(x, y, 0);
    if (const TGameImageRef hand = Picture("clockHand"))
    {
        // In the warning the hand flashes through warm colours, a new one every tenth of a second.
        if (clock->WarningDue())
        {
            static constexpr int flash[][3] = {{255, 80, 60}, {255, 210, 70}, {255, 255, 255}, {255, 140, 40}};
            // At 730 ms the index is 7 % 4 = 3, the last colour.
            const int* colour = flash[(NowMs() / 100) % 4];
            SetColor(colour[0], colour[1], colour[2]);
        }
        SetRotation(static_cast<float>(clock->Deg()));
        hand->Draw(std::floor(x + 1), std::floor(y + 18), 0);
    }
    ResetDrawState();
}

void TMiniGameScreen::DrawIntroOutro() const
{
    const float outroFull = Ticks(OutroMs);
    const float introFull = Ticks(IntroMs);
    TGameImageRef banner;
    float ratio = 0;
    float alphaCap = 1;
    if (outro > 0)
    {
        banner = Picture(outroWon ? "welldone" : "finish");
        ratio = outro / outroFull;
    }
    else if (intro > 0)
    {
        banner = Picture("start");
        ratio = intro / introFull;
        // The intro timer stands still during a fade-out, so without this cap the start banner
        // would stay visible until the overlay closes.
        if (fadeOut > 0)
            alphaCap = GetMiniGameAlpha(1);
    }
    if (!banner)
        return;
    // The ratio falls from 1 to 0, shrinking the banner from triple to normal size. It stays
    // opaque until the ratio drops below 2/3; at 0.5 the scale is 2 and the alpha 0.75.
    SetScale(1 + 2 * ratio, 1 + 2 * ratio);
    SetAlpha(std::min(alphaCap, std::min(1.0f, 1.5f * ratio)));
    banner->Draw(static_cast<float>(Game->ScreenWidth) / 2, static_cast<float>(Game->ScreenHeight) / 2, 0);
    ResetDrawState();
}

// ---- state output ----

void TMiniGameScreen::DescribeState(TStateWriter& state) const
{
    if (!Active)
        return;
    TStateWriter game;
    game.Add("kind", MiniGameKindInfo(kind).debugName);
    game.Add("phase", PhaseName());
    const TMiniGameClock* clock = GameClock();
    game.Add("seconds", clock ? clock->Seconds() : 0);
    game.Add("points", pointsWon);
    if (outro > 0)
        game.Add("banner", outroWon ? "welldone" : "finish");
    DescribeGame(game);
    state.Add("minigame", game);
}

void TMiniGameScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!Active || fadeOut > 0)
        return;
    // The game's own spots are left out during the banners, while the menu's buttons stay listed.
    if (PhaseName() == "playing")
        ListGameButtons(buttons);
    if (Menu)
        Menu->ListButtons(buttons);
}

bool TMiniGameScreen::Settled() const
{
    return !Active;
}

// ---- content and input ----

void TMiniGameScreen::Sound(const std::string& soundName, float pitch) const
{
    if (!Game || !Game->SoundBank || !Game->Channels)
        return;
    const auto sound = Game->SoundBank->Find(soundName);
    if (!sound)
    {
        Problem("Mini-game sound '" + soundName + "' is missing");
        return;
    }
    Game->Channels->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f, pitch);
}

TGameImageRef TMiniGameScreen::Picture(const std::string& pictureName) const
{
    const auto found = pictures.find(pictureName);
    if (found != pictures.end())
        return found->second;
    TGameImageRef image;
    if (Game && Game->ImageBank && Game->ImageBank->FindTImage(pictureName))
        image = Game->ImageBank->Find(pictureName);
    else
        Problem("Mini-game picture '" + pictureName + "' is missing");
    // An empty result is cached too, so a missing picture asked for every frame is searched for
    // only once.
    pictures[pictureName] = image;
    return image;
}

void TMiniGameScreen::Problem(const std::string& text) const
{
    if (text.empty() || reported.count(text))
        return;
    // Marked even when LogProblem is unset, so it has to be assigned before Load for missing
    // pictures to reach the log.
    reported[text] = 1;
    if (LogProblem)
        LogProblem(text);
}

float TMiniGameScreen::PointerX() const
{
    return static_cast<float>(Game->Mouse->GetX());
}

float TMiniGameScreen::PointerY() const
{
    return static_cast<float>(Game->Mouse->GetY());
}

int TMiniGameScreen::PointerHit() const
{
    return Game->Mouse->h1 > 0;
}

int TMiniGameScreen::PointerDown() const
{
    return Game->Mouse->b1 > 0;
}

void TMiniGameScreen::ClockSound(const TClockTick& tick)
{
    if (tick.sound == TClockSound::Tick)
        Sound("tick", tick.pitch);
    else if (tick.sound == TClockSound::Alarm)
        Sound("timelowtick", tick.pitch);
}
