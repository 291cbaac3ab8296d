/*
 * Plays a slide show with narration and captions, and moves on to the next screen when it ends or
 * is skipped. Load reads the files and starts the speech, Start resets the caption state and
 * claims the Escape key, and Logic then handles the pointer, skipping, the slides and the captions
 * in that order. Both ways out go through LeaveFor, whose leaving flag stops Logic from doing
 * anything more. Captions run on their own clock, independent of the slide number.
 */
#include "game/frontend/IntroScreen.h"

#include "framework/core/Channel.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/GameSound.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/widgets/SlideShow.h"
#include "game/frontend/FrontendKit.h"

#include <algorithm>

namespace
{
constexpr float CaptionFadeStep = 0.005f;
constexpr float PointerIdleMs = 500;
constexpr float SkipFadeMs = 500;
constexpr float EndFadeMs = 1000;
constexpr TColor White{255, 255, 255, 1.0f};
} // namespace

TIntroScreen::TIntroScreen() : TIntroScreen({"intro", "intro.xml", "story/intro.ogg", "introText.xml", "intro"}) {}

TIntroScreen::TIntroScreen(const TShowFiles& files) : files(files)
{
    name = files.screenName;
}

void TIntroScreen::LoadStoryText(const std::string& file)
{
    const std::string path = Game->DataPrefix + "data/text/" + file;
    const auto document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load file: " + path);
    auto read = ReadCaptions(*document, files.captionRoot);
    if (!read)
        RaiseFatal(read.Error());
    captions = std::move(*read);
    // Kept index for index in step with captions, since ManageCaptions uses introIndex on both;
    // without the clear a second load would append to the old delays.
    storyDelay.clear();
    for (const TCaption& caption : captions)
        storyDelay.push_back(Game->CalcAnimLength(caption.milliseconds));
}

void TIntroScreen::Load()
{
    Game->Mouse->Off();
    SlideShow = TSlideShow::Load(files.slidesFile);
    SlideShow->LetterBoxHeight = Game->ScreenHeight - 150;
    introSound = TGameSound::Create(Game->SoundPath + files.narration, 0);
    introIndex = 0;
    LoadStoryText(files.captionFile);
    leaving = 0;
    Game->MusicStop();
    // With no narration sound the show still runs, only silently.
    if (introSound)
        Game->SpeechPlay(*introSound, 1);
}

void TIntroScreen::Start()
{
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
    fade = 1;
    introIndex = 0;
    textalpha = 0;
    counter = 0;
    mouseTimerOff = Game->CalcAnimLength(static_cast<int>(PointerIdleMs));
    // Saved before the override below, so that LeaveFor and Kill can put the earlier value back.
    escapeWasIgnored = Game->IgnoreEscapeKey;
    Game->IgnoreEscapeKey = 1;
}

// Starts the fade to Destination and gives Escape back. The speech channel is passed to the fade
// along with the picture; callers choose the length, 500 ms for a skip and 1000 ms for the natural
// end.
void TIntroScreen::LeaveFor(float fadeMs)
{
    leaving = 1;
    Game->IgnoreEscapeKey = escapeWasIgnored;
    Game->GameFade->Init(fadeMs, 1, Game->SpeechChannel, 1, 0, nullptr);
    Game->DestinationTScreen = Destination;
}

void TIntroScreen::ManagePointer()
{
    const int mouseX = Game->Mouse->GetX();
    const int mouseY = Game->Mouse->GetY();
    // Any movement shows the pointer and restarts the countdown; it is hidden once the mouse has
    // rested for 500 ms.
    if (mouseX != lastMouseX || mouseY != lastMouseY)
    {
        lastMouseX = mouseX;
        lastMouseY = mouseY;
        mouseTimerOff = Game->CalcAnimLength(static_cast<int>(PointerIdleMs));
        Game->Mouse->On();
        return;
    }
    mouseTimerOff -= Delta();
    if (mouseTimerOff <= 0)
        Game->Mouse->Off();
}

void TIntroScreen::ManageCaptions()
{
    if (introIndex >= static_cast<int>(captions.size()))
        return;
    const float step = CaptionFadeStep * Delta();
    if (fade == 1)
    {
        textalpha = std::min(1.0f, textalpha + step);
        if (textalpha >= 1)
            fade = 0;
    }
    else if (fade == 0)
    {
        counter += Delta();
        const float shown = storyDelay[static_cast<size_t>(introIndex)];
        if (counter >= shown)
        {
            // Keeps the overshoot instead of zeroing: a caption held for 300 ticks that ends at
            // 302 leaves 2, which count towards the next one's hold.
            counter -= shown;
            fade = 2;
        }
    }
    else
    {
        textalpha = std::max(0.0f, textalpha - step);
        if (textalpha <= 0)
        {
            // After the last caption the index equals the list size; this method then returns
            // early and Draw leaves the text out.
            ++introIndex;
            fade = 1;
        }
    }
}

void TIntroScreen::Logic()
{
    // Input during any fade is ignored, so a skip cannot start a second exit.
    if (leaving || Game->Fading())
        return;
    ManagePointer();
    Game->IgnoreEscapeKey = 1;
    if (KeyHit(Key::Enter) || KeyHit(Key::Space) || KeyHit(Key::Escape) || Game->Mouse->h1 > 0)
    {
        LeaveFor(SkipFadeMs);
        return;
    }
    if (SlideShow->Manage() == 1)
    {
        LeaveFor(EndFadeMs);
        return;
    }
    ManageCaptions();
}

void TIntroScreen::Draw()
{
    SlideShow->Draw();
    if (introIndex < static_cast<int>(captions.size()))
        DrawCentredText("SMALLBUTTONFONT", captions[static_cast<size_t>(introIndex)].text,
                        static_cast<float>(Game->NormalWidth) / 2.0f, static_cast<float>(Game->ScreenHeight) - 72,
                        White, textalpha, true);
    DrawRightAlignedText("SMALLBUTTONFONT", FrontText("SKIP_INTRO"), 1020, 14, White, 0.85f);
}

void TIntroScreen::Kill()
{
    Game->SpeechStop();
    if (SlideShow)
        SlideShow->Kill();
    SlideShow.reset();
    introSound.reset();
    // Repeated here for a screen that is removed without having gone through LeaveFor.
    Game->IgnoreEscapeKey = escapeWasIgnored;
    TScreen::Kill();
}

void TIntroScreen::DescribeState(TStateWriter& state) const
{
    state.Add("show.caption", introIndex < static_cast<int>(captions.size())
                                  ? captions[static_cast<size_t>(introIndex)].text
                                  : std::string());
    state.Add("show.captionIndex", introIndex);
    state.Add("show.captions", static_cast<int>(captions.size()));
    // The slide show exists only between Load and Kill; outside that time slide 0 is reported.
    state.Add("show.slide", SlideShow ? SlideShow->CurrentSlide : 0);
    state.Add("show.textAlpha", static_cast<double>(textalpha));
    state.AddBool("show.narrating", Game->SpeechChannel && Game->SpeechChannel->IsPlaying());
}
