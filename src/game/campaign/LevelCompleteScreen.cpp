/*
 * Books a finished round when the results overlay opens, then plays the fade, the flying stars,
 * the notices and the achievement popups until a button chooses where to go. Load must come before
 * Show, which settles the round and starts the animation; Logic then advances one tick at a time
 * and Draw shows the state it left. A choice is only stored, and the owner collects it with
 * TakeWay. Kill closes the booking with the player that Show was given, so that player must live
 * until then.
 */
#include "game/campaign/LevelCompleteScreen.h"

#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/Maths.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Particle.h"
#include "framework/widgets/ParticleList.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Player.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* MenuFile = "levelComplete.xml";
constexpr const char* LayoutFile = "levelCompleteLayout.xml";
constexpr const char* TutorialTitle = "TUTORIAL";
constexpr int TutorialPage = 10;
constexpr float VeilAlpha = 0.5f;
constexpr float StarStep = 0.0075f;   // of a star's flight per tick
// At delta 1 a flight takes about 134 ticks and the next star starts after 67, so neighbouring
// flights overlap by half.
constexpr float NextStarAt = 0.5f;    // a star sets off when the one before is this far
constexpr float ShadowAlpha = 0.25f;  // the empty places of the stars
constexpr int SparklesPerStar = 12;
constexpr int NoticeWidth = 560;
// The tallies in the layout; each gets ": " after its caption and a value label "<id>_VALUE" at its place.
constexpr const char* Tallies[] = {"COINS",         "STAR_BONUS",    "MULTIPLIER",         "ROUND_TOTAL",
                                   "TOTAL_CASH",    "BIGGEST_COMBO", "PERFECTS_THIS_LEVEL"};
constexpr int ValueRed = 40;
constexpr int ValueGreen = 105;
constexpr int ValueBlue = 105;

std::string Text(const std::string& key)
{
    return Game->GeneralText->Find(key);
}

std::string Replace(std::string text, const std::string& tag, const std::string& value)
{
    // Only the first occurrence is replaced, and a text without the tag comes back unchanged.
    const size_t at = text.find(tag);
    return at == std::string::npos ? text : text.replace(at, tag.size(), value);
}

// These words appear in the state output of DescribeState, so a change here changes what its
// readers see.
const char* WayName(TResultsWay way)
{
    switch (way)
    {
    case TResultsWay::None:
        return "none";
    case TResultsWay::NextRound:
        return "next";
    case TResultsWay::SameRound:
        return "same";
    case TResultsWay::Map:
        return "map";
    case TResultsWay::Store:
        return "store";
    case TResultsWay::Outro:
        return "outro";
    }
    return "none";
}

const char* NoticeName(TResultsNotice notice)
{
    switch (notice)
    {
    case TResultsNotice::None:
        return "none";
    case TResultsNotice::StateComplete:
        return "stateComplete";
    case TResultsNotice::RoundLost:
        return "roundLost";
    }
    return "none";
}
} // namespace

TLevelCompleteScreen::TLevelCompleteScreen()
{
    name = "levelcomplete";
}

TLevelCompleteScreen::~TLevelCompleteScreen() = default;

void TLevelCompleteScreen::Load()
{
    Active = 0;
    player = nullptr;
    left = 0;
    way = lastWay = TResultsWay::None;
    particles = std::make_unique<TParticleList>();
    Menu = LoadMenuFile(MenuFile);
    LoadLayout();
    // Dialog panels are drawn from their top-left corner.
    noticePicture = TGameImage::Create(Game->ImagePath + "gui/resultsNotice.png", -1, 0);
    lostPicture = TGameImage::Create(Game->ImagePath + "gui/resultsLost.png", -1, 0);
    bigStar = Game->ImageBank->Find("star");
    smallStar = Game->ImageBank->Find("stars");
    // The names must match those passed to Sound later; StarLanded builds "star1" to "star3" from
    // the star's index.
    for (const char* sound : {"star1", "star2", "star3", "tada", "achievement"})
        Game->SoundBank->Find(sound);
    TResult<TAchievementList> list =
        TAchievementList::Load(Game->DataPrefix + "data/xml/game/achievements.xml", LogProblem);
    // Without a readable file the tracker stays null and the results work without achievements, so
    // each use of it tests the pointer first.
    achievements.reset();
    if (list)
    {
        achievements = std::make_unique<TAchievementTracker>(std::move(list.Value()));
        achievements->OnEarned = [this] { Sound("achievement"); };
    }
    else if (LogProblem)
        LogProblem("The results check no achievements: " + list.Error());
}

// Prepares the panel, the value labels beside the captions and the heights of stars and praise. A
// tally that the layout lacks is passed over here and again in FillValues.
void TLevelCompleteScreen::LoadLayout()
{
    layout.LoadLayout(LayoutFile);
    panel = layout.imagePath.empty() ? nullptr : TGameImage::Create(Game->ImagePath + layout.imagePath, -1, 1);
    for (const char* tally : Tallies)
    {
        const auto found = layout.labels.find(tally);
        if (found == layout.labels.end())
            continue;
        TLabel& caption = *found->second;
        // The colon has to be added before the width is measured, or the value would overlap it. A
        // caption at 100 that is 80 wide with its colon puts the value at 180.
        caption.textStore += ": ";
        caption.Text = caption.textStore;
        // The value is written from the caption's place on: after its end when the caption runs rightwards.
        const float x = caption.Alignment == 0 ? caption.X + caption.CalcWidth() : caption.X;
        layout.AddLabel(std::string(tally) + "_VALUE", "", x, caption.Y, 0, caption.Name, ValueRed, ValueGreen,
                        ValueBlue);
    }
    // Of these layout images only the y is used, as a marker. With no marker on a screen 768 high,
    // the stars end at 192 and the praise is at 324.
    const auto marker = [this](const char* id, float fallback) {
        const auto found = layout.layoutImages.find(id);
        return found == layout.layoutImages.end() ? fallback : found->second->y;
    };
    endYPosForStars = marker("star", static_cast<float>(Game->ScreenHeight) / 4);
    praiseY = marker("welldone", static_cast<float>(Game->ScreenHeight) / 2 - 60);
}

// Settles the round first, because the stars, praise, title, buttons and notice below are all
// chosen from the summary. It also resets the animation and the stored choice, so nothing of an
// earlier showing carries over.
void TLevelCompleteScreen::Show(TPlayer& roundPlayer, const TRoundResult& result, const std::string& stateName,
                                int perfect)
{
    player = &roundPlayer;
    perfectThisRound = perfect;
    // Popups of the round itself are not carried over the results.
    if (achievements)
        achievements->Popups().KillAll();
    currentStateName = stateName;
    Active = 1;
    left = 0;
    way = lastWay = TResultsWay::None;
    Game->Mouse->On();
    const TResultsSummary& summary = results.Settle(roundPlayer, result);
    // Saving right after the settlement keeps the booked round even if the player never presses a
    // button.
    if (SaveProgress)
        SaveProgress();

    stars = {};
    starsRunning = 0;
    starsToShow = summary.stars;
    // The outer stars are moved inwards by half a star's width. With a screen 1024 wide and a star
    // 100 wide, the three stand at 306, 512 and 718.
    const int quarter = Game->ScreenWidth / 4;
    const int half = bigStar ? bigStar->w / 2 : 0;
    stars[0].x = static_cast<float>(quarter + half);
    stars[1].x = static_cast<float>(2 * quarter);
    stars[2].x = static_cast<float>(3 * quarter - half);
    // A won round with 2 stars shows praise3.png, one with none shows welldone.png, and a lost
    // round shows nostars.png.
    const std::string praiseFile = !summary.won        ? "text/nostars.png"
                                   : summary.stars > 0 ? "text/praise" + std::to_string(summary.stars + 1) + ".png"
                                                       : "text/welldone.png";
    praise = TGameImage::Create(Game->ImagePath + praiseFile, -1, 1);

    if (const auto title = layout.labels.find("TITLE"); title != layout.labels.end())
        title->second->Text =
            Replace(Replace(Text("RESULTS_TITLE"), "@1", stateName), "@2", std::to_string(summary.round));
    // After a lost round OK reads as a restart, and skipping is offered as a further way on.
    if (!summary.won)
    {
        if (const auto ok = Menu->FindButton("OK"); ok && ok->Caption)
            ok->Caption->Text = Text("RESTART");
        AddSkipButton();
    }
    // This only asks for the notice; Logic opens it once the fade is over and no tutorial is
    // showing.
    createDialog = summary.notice != TResultsNotice::None ? 1 : 0;
    tutorialAsked = 0;
    if (starsToShow > 0)
        Sound("tada");
    Menu->ManageNoSound(0, 0);
    fadeInComplete = 0;
    fadeIn = Game->CalcAnimLength(Game->FadeTime);
    // The results cannot be left by Escape: the round is booked, only the buttons lead on.
    Game->IgnoreEscapeKey = 1;
    FlushKeys();
    FlushMouse();
}

// SKIP joins the row right of OK, as far from OK as OK is from MAP, and the row is centred on the panel again.
void TLevelCompleteScreen::AddSkipButton()
{
    const auto ok = Menu->FindButton("OK");
    const auto map = Menu->FindButton("MAP");
    // The row is left alone when SKIP is already there, so a second call adds no second button and
    // doesn't shift the row.
    if (!ok || Menu->FindButton("SKIP"))
        return;
    auto skip = Menu->AddNew("button1", "button1MO", "SKIP", 0, 0, 1, "", 1);
    skip->LoadDisabled("button1_disabled");
    skip->SetFixedGlowOnMO(0.25f, 0.005f, 0);
    if (ok->Caption)
        skip->SetupCaption(Text("SKIP"), ok->Caption->ImageFont, ok->Caption->Color, nullptr,
                           ok->Caption->InverseColor, ok->Caption->Alignment);
    // With MAP at 300 and OK at 500 the step is 200 and SKIP lands at 700. Without MAP, the width
    // of OK plus the menu's gap is used instead.
    const float step = map ? ok->x - map->x : static_cast<float>(ok->w + Menu->Gap);
    skip->MoveTo(ok->x + step, ok->y);
    float leftEdge = skip->x;
    float rightEdge = skip->x + static_cast<float>(skip->w);
    for (const auto& button : Menu->Buttons)
    {
        leftEdge = std::min(leftEdge, button->x);
        rightEdge = std::max(rightEdge, button->x + static_cast<float>(button->w));
    }
    const float centre = layout.imagePath.empty() ? static_cast<float>(Game->ScreenWidth) / 2 : layout.imageX;
    // The shift moves the middle of the whole row to the centre. A row from 300 to 850 has its
    // middle at 575, so for a centre of 512 each button moves by -63.
    const float shift = std::round(centre - (leftEdge + rightEdge) / 2);
    for (const auto& button : Menu->Buttons)
        button->MoveBy(shift, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// One tick

void TLevelCompleteScreen::Logic()
{
    if (!Active)
        return;
    ManageFade();
    ManageStars();
    // The tutorial is asked for once per showing. It comes before the notice, so the two don't
    // open on top of each other.
    if (fadeInComplete && !tutorialAsked)
    {
        tutorialAsked = 1;
        if (OpenTutorial && OpenTutorial(TutorialPage, TutorialTitle))
            Menu->ClearMouseClick();
    }
    if (TutorialShowing && TutorialShowing())
        return;
    if (createDialog && fadeInComplete)
        OpenNotice();
    particles->Manage();
    // While a dialog takes the tick the popups stand still too, so an achievement earned with a
    // completed state appears after its notice is closed.
    if (ManageDialog())
        return;
    Menu->Manage(0, 0);
    ManageAchievements();
    if (fadeInComplete)
        HandleButtons();
}

// A won or skipped round has moved the campaign on: what that earned pops up, and is saved.
void TLevelCompleteScreen::ManageAchievements()
{
    if (!achievements || !player)
        return;
    const TResultsSummary& summary = results.Summary();
    // This is read again each tick because a lost round can still be skipped, which turns the flag
    // to 1 while the overlay is open.
    const int moved = summary.won || summary.skipped ? 1 : 0;
    const float width = static_cast<float>(Game->ScreenWidth);
    achievements->Check(*player, perfectThisRound, moved, Game->Fading(), *Game->GeneralText, width,
                        static_cast<float>(Game->ScreenHeight));
    achievements->Popups().UpdateAll(Delta(), width);
    // The flag is tested rather than the check's answer, so a save asked for elsewhere is carried
    // out as well.
    if (player->SaveData.saveProfile && SaveProgress)
        SaveProgress();
}

void TLevelCompleteScreen::ManageFade()
{
    if (fadeIn <= 0)
        return;
    // The clamp to 0 together with the return above lets the end of the fade be reached just once
    // per showing.
    fadeIn = std::max(0.0f, fadeIn - Delta());
    if (fadeIn <= 0)
        fadeInComplete = 1;
}

float TLevelCompleteScreen::FadeAlpha() const
{
    // The remaining time is turned into opacity: with 50 of 200 left the alpha is 0.75. A length
    // of 0 counts as fully visible and avoids a division by zero.
    const float full = Game->CalcAnimLength(Game->FadeTime);
    return full > 0 ? std::clamp(1.0f - fadeIn / full, 0.0f, 1.0f) : 1.0f;
}

// Once the overlay is in, the first star sets off; each next one when the one before is half way.
void TLevelCompleteScreen::ManageStars()
{
    if (!fadeInComplete || starsToShow == 0)
        return;
    if (!starsRunning)
    {
        starsRunning = 1;
        stars[0].started = 1;
    }
    // The loop runs upwards, so a star started by the one before it already takes its first step
    // in the same tick.
    for (int index = 0; index < starsToShow; ++index)
    {
        TFlyingStar& star = stars[static_cast<size_t>(index)];
        if (!star.started)
            continue;
        // The timer stops at exactly 1. The landed flag then keeps the sound and sparkles from
        // repeating on later ticks.
        star.timer = std::min(1.0f, star.timer + StarStep * Delta());
        if (star.timer >= 1 && !star.landed)
            StarLanded(index);
        if (index + 1 < starsToShow && star.timer > NextStarAt)
            stars[static_cast<size_t>(index + 1)].started = 1;
    }
}

void TLevelCompleteScreen::StarLanded(int index)
{
    TFlyingStar& star = stars[static_cast<size_t>(index)];
    star.landed = 1;
    Sound("star" + std::to_string(index + 1));
    // Without the small picture the star still lands and sounds, only without sparkles.
    if (!smallStar)
        return;
    for (int sparkle = 0; sparkle < SparklesPerStar; ++sparkle)
    {
        // Twelve sparkles lie 30 degrees apart, each turned by up to 0.2 radians, about 11
        // degrees, so the ring looks uneven but leaves no large gap.
        const float angle = static_cast<float>(sparkle) * 6.2831853f / SparklesPerStar + Game->Random.Float(-0.2f, 0.2f);
        const float speed = Game->Random.Float(1.2f, 2.4f);
        auto particle = TParticle::CreateSpecial(smallStar, star.x, endYPosForStars, std::cos(angle) * speed,
                                                 std::sin(angle) * speed, 0.02f, 600, 0, 1, Game->Random.Float(2, 6),
                                                 Game->Random.Float(0.6f, 1.1f), -0.002f, 700, 0, "");
        particles->Add(particle, 0);
    }
}

void TLevelCompleteScreen::OpenNotice()
{
    // Clearing the request first makes this a single opening; otherwise Logic would build a new
    // notice every tick.
    createDialog = 0;
    std::shared_ptr<TDialogOK> notice;
    if (results.Summary().notice == TResultsNotice::StateComplete)
    {
        notice = StateCompleteNotice();
        openDialog = TOpenDialog::StateComplete;
    }
    else
    {
        // Show asks for no notice on None, so what remains here is the lost round.
        notice = TDialogOK::Create(Text("DIDNT_COMPLETE_LEVEL"), lostPicture, NoticeWidth, 0, 0);
        notice->Gap += 30;
        openDialog = TOpenDialog::RoundLost;
    }
    if (const auto font = FindNamedFont("MAINBUTTONFONT"))
        notice->SetupCaption(font->ImageFont, std::make_shared<TColor>(TColor{94, 58, 26, 1.0f}), nullptr);
    // The text wraps at 500, which leaves 60 of the notice's width free.
    notice->SetWordWrap(NoticeWidth - 60);
    notice->DrawHighlight = 0;
    notice->Start();
    dialog = notice;
}

// "<State> complete!" over the state's stars of 30, between two stars.
std::shared_ptr<TDialogOK> TLevelCompleteScreen::StateCompleteNotice() const
{
    const TResultsSummary& summary = results.Summary();
    const std::string body = Text("STARS_COLLECTED") + ": " + std::to_string(summary.stateStars) + " / " +
                             std::to_string(TRoundResults::StarsPerState);
    auto notice = TDialogOK::Create(body, noticePicture, NoticeWidth, 0, 0);
    const float centreX = static_cast<float>(Game->ScreenWidth) / 2;
    // The header and stars are placed from the picture's top edge. On a screen 768 high with a
    // picture of 300, top is 234, the header is at 278 and the stars at 300.
    const float top = static_cast<float>(Game->ScreenHeight) / 2 - static_cast<float>(noticePicture->h) / 2;
    if (const auto titleFont = FindNamedFont("XLARGEBUTTONFONT"))
        notice->SetupTextHeader(Replace(Text("LEVEL_COMPLETED"), "@1", currentStateName), titleFont->ImageFont,
                                std::make_shared<TColor>(TColor{40, 105, 105, 1.0f}), nullptr, centreX, top + 44);
    for (int side = 0; side < 2; ++side)
    {
        TDialogPicture& decoration = notice->Pictures[static_cast<size_t>(side)];
        decoration.Picture = bigStar;
        decoration.Scale = 0.4f;
        decoration.Angle = side == 0 ? -12.0f : 12.0f;
        decoration.X = static_cast<int>(centreX) + (side == 0 ? -220 : 220);
        decoration.Y = static_cast<int>(top) + 66;
        decoration.Color = TColor{255, 255, 255, 1.0f};
    }
    notice->CaptionCentreVert = 1;
    return notice;
}

// Runs the open dialog for one tick and answers whether it used that tick. The answer is also true
// in the tick the dialog closes, so the click that closed it doesn't reach a button underneath.
bool TLevelCompleteScreen::ManageDialog()
{
    if (!dialog)
        return false;
    if (dialog->Manage() == 0 && dialog->Active)
    {
        if (openDialog == TOpenDialog::Skip)
            Menu->ManageFixedGlowOnly();
        return true;
    }
    // The kind is kept aside because it is needed after openDialog has been reset.
    const TOpenDialog closed = openDialog;
    dialog->Kill();
    dialog.reset();
    openDialog = TOpenDialog::None;
    // Escape is switched off again here, so it can't leave the results after a dialog has gone.
    Game->IgnoreEscapeKey = 1;
    Menu->ManageNoSound(0, 0);
    if (closed == TOpenDialog::Skip)
        Menu->ClearStates();
    return true;
}

// Takes at most one click per tick. The player is used without a test, because Show sets it
// together with Active and Kill clears both.
void TLevelCompleteScreen::HandleButtons()
{
    if (Menu->Clicked("SHOP"))
        Choose(results.Shop());
    else if (Menu->Clicked("OK"))
        Choose(results.Ok());
    else if (Menu->Clicked("MAP"))
        Choose(results.Map(*player));
    else if (Menu->Clicked("SKIP"))
    {
        // Asking changes nothing yet: the round is skipped only in YesFunc, and any other answer
        // leaves the stored choice as it was.
        auto question = TDialogYesNo::Create(Text("CONFIRM_SKIP") + " " + Text("WARN_SKIP"), noticePicture,
                                             NoticeWidth, 0, 0, 1, 40);
        if (const auto font = FindNamedFont("MAINBUTTONFONT"))
            question->SetupCaption(font->ImageFont, std::make_shared<TColor>(TColor{94, 58, 26, 1.0f}), nullptr);
        question->SetWordWrap(NoticeWidth - 60);
        question->DrawHighlight = 0;
        question->YesFunc = [this] {
            // The skip is booked and saved before the choice is stored, so the owner finds the
            // progress on file when it moves on.
            const TResultsWay chosen = results.Skip(*player);
            if (SaveProgress)
                SaveProgress();
            Choose(chosen);
        };
        question->Start();
        dialog = question;
        openDialog = TOpenDialog::Skip;
    }
}

void TLevelCompleteScreen::Choose(TResultsWay chosen)
{
    // The choice is kept twice: TakeWay empties the first copy, and the second stays for
    // DescribeState.
    way = chosen;
    lastWay = chosen;
}

TResultsWay TLevelCompleteScreen::TakeWay()
{
    // Reading also clears, so an owner that asks every tick acts on a choice once and gets None
    // after that.
    const TResultsWay taken = way;
    way = TResultsWay::None;
    return taken;
}

void TLevelCompleteScreen::Sound(const std::string& soundName) const
{
    if (!Game->SoundBank || !Game->Channels)
        return;
    if (const auto sound = Game->SoundBank->Find(soundName))
        Game->Channels->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
}

// Ends the showing and may also be called on a screen that was never shown. The results are left
// while the player pointer is still set, and saved straight after.
void TLevelCompleteScreen::Kill()
{
    if (dialog)
        dialog->Kill();
    dialog.reset();
    openDialog = TOpenDialog::None;
    if (player && !left)
    {
        left = 1;
        results.Leave(*player);
        if (SaveProgress)
            SaveProgress();
    }
    if (particles)
        particles->Clear();
    if (achievements)
        achievements->Popups().KillAll();
    // Escape is given back only if Show had taken it, so killing a hidden screen leaves the flag
    // to whichever screen uses it.
    if (Active)
        Game->IgnoreEscapeKey = 0;
    Active = 0;
    player = nullptr;
    TScreen::Kill();
}

int TLevelCompleteScreen::SetEscDestination()
{
    return 0;
}

// Tells an automated run when the animation is over and the screen waits for input. A hidden
// overlay counts as settled, and sparkles and popups are not waited for.
bool TLevelCompleteScreen::Settled() const
{
    if (!Active)
        return true;
    // A notice or question that has come in waits for the player, who may click it.
    if (!fadeInComplete || createDialog || (dialog && dialog->Transitioning))
        return false;
    for (int index = 0; index < starsToShow; ++index)
        if (!stars[static_cast<size_t>(index)].landed)
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing

void TLevelCompleteScreen::FillValues()
{
    // The texts are written anew for every drawing, so they follow changes to the player, such as
    // a skip, while the overlay is open.
    for (const char* tally : Tallies)
    {
        const std::string id = std::string(tally) + "_VALUE";
        if (const auto value = layout.labels.find(id); value != layout.labels.end() && player)
            value->second->Text = results.ValueText(id, *player);
    }
}

float TLevelCompleteScreen::StarY(int index, float eased) const
{
    // The middle star rises from the bottom edge and the outer two fall from the top. With a
    // height of 768 and an end at 192, halfway they are at 480 and 96.
    const float from = index == 1 ? static_cast<float>(Game->ScreenHeight) : 0.0f;
    return from + (endYPosForStars - from) * eased;
}

void TLevelCompleteScreen::DrawVeil(float alpha) const
{
    SetColor(0, 0, 0);
    SetAlpha(VeilAlpha * alpha);
    // The veil reaches past both sides by the wide-screen offset: with 1024 and an offset of 170
    // it starts at -170 and is 1364 wide.
    const float margin = Game->WideScreenOffSetX;
    DrawRectAt(-margin, 0, static_cast<float>(Game->ScreenWidth) + 2 * margin, static_cast<float>(Game->ScreenHeight));
    ResetDrawState();
}

void TLevelCompleteScreen::DrawStars(float alpha) const
{
    if (!bigStar)
        return;
    // The empty places of all three stars, in black.
    SetColor(0, 0, 0);
    SetAlpha(ShadowAlpha * alpha);
    for (const TFlyingStar& star : stars)
        bigStar->Draw(star.x, endYPosForStars, 0);
    ResetDrawState();
    for (int index = 0; index < starsToShow; ++index)
    {
        const TFlyingStar& star = stars[static_cast<size_t>(index)];
        if (!star.started)
            continue;
        // One eased value drives size, turn, opacity and height together. At 1 the star has full
        // size and has made one whole turn, so it lands upright.
        const float eased = EaseOut(0, 1, star.timer);
        SetScale(eased, eased);
        SetRotation(360.0f * eased);
        SetAlpha(eased * alpha);
        bigStar->Draw(star.x, StarY(index, eased), 0);
    }
    ResetDrawState();
}

// Paints from back to front: veil, panel, buttons, labels, stars, praise, sparkles, popups and the
// dialog on top. The draw state is reset between the layers so that one's alpha or colour doesn't
// tint the next.
void TLevelCompleteScreen::Draw()
{
    if (!Active)
        return;
    FillValues();
    const float alpha = FadeAlpha();
    DrawVeil(EaseOut(0, 1, alpha));
    SetAlpha(alpha);
    if (panel)
        panel->Draw(layout.imageX, layout.imageY, 0);
    ResetDrawState();
    Menu->SetAlpha(alpha);
    Menu->Draw(0, 0);
    ResetDrawState();
    for (const auto& [id, label] : layout.labels)
    {
        label->Alpha = alpha;
        label->Draw(0, 0, 1);
    }
    ResetDrawState();
    DrawStars(alpha);
    if (praise)
    {
        SetAlpha(alpha);
        praise->Draw(static_cast<float>(Game->ScreenWidth) / 2, praiseY, 0);
        ResetDrawState();
    }
    particles->Draw();
    ResetDrawState();
    if (achievements)
        achievements->Popups().DrawAll(Text("ACHIEVEMENT_UNLOCKED"));
    ResetDrawState();
    if (dialog)
        dialog->Draw();
    ResetDrawState();
}

// ---------------------------------------------------------------------------------------------------------------
// State for automated runs

void TLevelCompleteScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!Active)
        return;
    // The list may already hold other buttons, so only those added from here on are disabled. The
    // dialog's own buttons are added afterwards and keep their state.
    const size_t first = buttons.size();
    Menu->ListButtons(buttons);
    // Under a notice or question the panel's buttons show but take no clicks.
    if (dialog || !fadeInComplete)
        for (size_t index = first; index < buttons.size(); ++index)
            buttons[index].enabled = false;
    if (dialog && dialog->Menu)
        dialog->Menu->ListButtons(buttons);
}

void TLevelCompleteScreen::DescribeState(TStateWriter& state) const
{
    if (!Active)
        return;
    const TResultsSummary& summary = results.Summary();
    TStateWriter json;
    json.Add("outcome", summary.won ? "won" : "lost");
    json.Add("state", summary.state);
    json.Add("stateName", currentStateName);
    json.Add("round", summary.round);
    json.Add("stars", summary.stars);
    json.Add("starsLanded", static_cast<int>(std::count_if(stars.begin(), stars.end(),
                                                           [](const TFlyingStar& star) { return star.landed; })));
    json.Add("points", summary.points);
    json.Add("starBonus", summary.starBonus);
    json.Add("multiplier", static_cast<double>(summary.multiplier));
    json.Add("roundTotal", summary.total);
    json.Add("cashBefore", summary.cashBefore);
    json.Add("cashAfter", summary.cashAfter);
    // cashAfter is the figure from the settlement, while cash is the player's current score, so
    // the two can differ once money has moved.
    json.Add("cash", player ? player->Score : summary.cashAfter);
    json.Add("stateStars", summary.stateStars);
    json.Add("notice", NoticeName(summary.notice));
    const char* open = openDialog == TOpenDialog::StateComplete ? "stateComplete"
                       : openDialog == TOpenDialog::RoundLost   ? "roundLost"
                       : openDialog == TOpenDialog::Skip        ? "skip"
                                                                : "none";
    json.Add("dialog", open);
    json.AddBool("skipped", summary.skipped != 0);
    json.AddBool("campaignEnded", summary.campaignEnded != 0);
    json.Add("way", WayName(lastWay));
    TStateWriter values;
    for (const char* tally : Tallies)
    {
        const std::string id = std::string(tally) + "_VALUE";
        values.Add(tally, player ? results.ValueText(id, *player) : std::string());
    }
    json.Add("values", values);
    // The earned ids are written inside the results object, and left out when there is no player.
    if (player)
        TAchievementTracker::DescribeState(player->SaveData.achievementsLocked, json);
    state.Add("results", json);
}
