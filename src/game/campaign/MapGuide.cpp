/*
 * Runs the cook's visit as a small state machine driven by Logic. Prepare loads the picture, voice
 * and words and sets the slide going; a timer from 0 to 1 drives each slide, and the bubble's own
 * dialog decides when the speech is over. Drawing, button listing and the state report all read
 * the same stage and bubble. The music is lowered from the first tick and comes back when the
 * slide out ends, or in Kill when the visit is cut short.
 */
#include "game/campaign/MapGuide.h"

#include "framework/core/Channel.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/Maths.h"
#include "framework/core/Screen.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/Menu.h"

#include <algorithm>

namespace
{
// Timer fraction per tick: with a delta of 1 he needs 125 ticks to come up and, at the rate below,
// 100 to leave.
constexpr float SlideInRate = 0.008f;
constexpr float SlideOutRate = 0.01f;
constexpr int BubbleWidth = 350;
constexpr int BubbleGap = 10; // between the guide's right edge and the bubble
constexpr TColor BubbleInk{75, 0, 0, 1.0f};

// The text bubble: cream paper in a copper rim, with a little tail pointing back at the guide.
class TGuideBubble : public TDialogOK
{
public:
    // Paints the tail and rim by hand at the dialog's current alpha, so they fade together with
    // the paper.
    void DoDrawHighlight() override
    {
        constexpr float Rim = 3;
        float dialogAlpha = 1;
        float veil = 0;
        TransitionLevels(dialogAlpha, veil);
        const float left = static_cast<float>(x) + OffsetX;
        const float top = static_cast<float>(y) + OffsetY;
        const float width = static_cast<float>(w);
        const float height = static_cast<float>(h);
        // The tail: a copper triangle with a cream one inside it that runs on into the paper.
        SetAlpha(dialogAlpha);
        SetColor(197, 106, 43);
        DrawPolyAt({{left + Rim, top + 42}, {left - 30, top + 80}, {left + Rim, top + 86}});
        SetColor(255, 249, 238);
        // This triangle reaches 3 pixels further right than the copper one, covering the copper
        // edge where tail and paper meet.
        DrawPolyAt({{left + 2 * Rim, top + 46 + Rim}, {left - 30 + 2.5f * Rim, top + 80 - Rim / 2}, {left + 2 * Rim, top + 86 - Rim}});
        SetColor(197, 106, 43);
        DrawRectAt(left, top, width, Rim);
        DrawRectAt(left, top + height - Rim, width, Rim);
        // The left rim is drawn in two pieces, leaving the stretch from 45 to 83 pixels below the
        // top open for the tail. The lower piece is height - 83 long, so the bubble must be taller
        // than that.
        DrawRectAt(left, top, Rim, 42 + Rim);
        DrawRectAt(left, top + 86 - Rim, Rim, height - 86 + Rim);
        DrawRectAt(left + width - Rim, top, Rim, height);
        // Back to opaque white, so that what is drawn next is not tinted.
        SetColor(255, 255, 255);
        SetAlpha(1);
    }
};

const char* StageName(TMapGuide::TStage stage)
{
    switch (stage)
    {
    case TMapGuide::TStage::SlideIn:
        return "slidein";
    case TMapGuide::TStage::Speaking:
        return "speaking";
    case TMapGuide::TStage::SlideOut:
        return "slideout";
    case TMapGuide::TStage::Finished:
        break;
    }
    return "finished";
}
} // namespace

TMapGuide::TMapGuide() = default;
TMapGuide::~TMapGuide() = default;

// With no state unlocked the other two arguments do not matter. (1, 1, true) gives 2, while (2, 1,
// true) gives 0.
int TMapGuide::SequenceFor(int unlockedStates, int completeStates, bool canUnlockNext)
{
    if (unlockedStates == 0)
        return 1;
    if (unlockedStates == 1 && completeStates == 1 && canUnlockNext)
        return 2;
    return 0;
}

void TMapGuide::Prepare(int which)
{
    // Ends a visit still under way first, which also brings the music back before duck.Begin takes
    // the setting anew.
    Kill();
    // Values other than 1 and 2 count as 0, and Kill has already left the guide finished for that
    // case.
    sequence = which == 1 || which == 2 ? which : 0;
    if (sequence == 0)
        return;
    const std::string name = "brisket" + std::to_string(sequence);
    picture = Game->ImageBank->Find("brisket");
    voice = TGameSound::Create(Game->SoundPath + "story/" + name + ".ogg", 0);
    text = Game->GeneralText->Find(ToUpperAscii(name));
    stage = TStage::SlideIn;
    timer = 0;
    duck.Begin();
}

// Below the bottom edge at 0, standing with his middle at the screen's middle at 1.
float TMapGuide::GuideY() const
{
    const float height = static_cast<float>(Game->ScreenHeight);
    const float below = height + (picture ? static_cast<float>(picture->h) / 2 : 0);
    // The slide out runs the same path backwards: a timer of 0.25 gives 0.75 shown. With a screen
    // 768 high and a picture 400 high, he moves between 968 and 384.
    const float shown = stage == TStage::SlideIn ? timer : stage == TStage::SlideOut ? 1 - timer : 1;
    return SmoothStep(below, height / 2, shown);
}

bool TMapGuide::Logic(float delta)
{
    switch (stage)
    {
    case TStage::SlideIn:
        timer = std::min(1.0f, timer + SlideInRate * delta);
        // Lowering starts here but may outlast the slide: from full volume to 0.4 takes about 200
        // ticks against 125, so the speaking stage goes on with it.
        duck.Lower(delta);
        if (timer >= 1)
        {
            // Without a voice the bubble still opens, and the line can be read.
            if (voice)
                Game->SpeechPlay(*voice, 1);
            OpenBubble();
            stage = TStage::Speaking;
        }
        break;
    case TStage::Speaking:
        duck.Lower(delta);
        // The bubble stays while its dialog reports 0 and is active. Any other result, or no
        // bubble at all, moves on to the slide out.
        if (bubble && bubble->Manage() == 0 && bubble->Active)
            break;
        if (bubble)
            bubble->Kill();
        bubble.reset();
        // The player may close the bubble before the line has ended, so the voice is cut off here.
        Game->SpeechStop();
        stage = TStage::SlideOut;
        timer = 0;
        break;
    case TStage::SlideOut:
        timer = std::min(1.0f, timer + SlideOutRate * delta);
        if (timer >= 1)
        {
            // Restoring only now keeps the music low until he is out of sight.
            duck.Restore();
            stage = TStage::Finished;
        }
        break;
    case TStage::Finished:
        break;
    }
    return Finished();
}

// Places the bubble to the right of the guide, level with the top of his picture but at least 10
// pixels from the screen's top. On a screen 1024 wide with a picture 300 wide, his right edge is
// at 406 and the bubble starts at 416.
void TMapGuide::OpenBubble()
{
    const float guideRight = static_cast<float>(Game->ScreenWidth) / 4 + (picture ? picture->w / 2.0f : 0);
    const int top = Game->ScreenHeight / 2 - (picture ? picture->h / 2 : 0);
    bubble = std::make_shared<TGuideBubble>();
    const int left = static_cast<int>(guideRight) + BubbleGap;
    bubble->Init(text, nullptr, BubbleWidth, 0, left, std::max(10, top));
    // The position worked out above is to hold, so the dialog's centring is turned off.
    bubble->Centre = 0;
    // The words from the top, the button under them.
    bubble->CaptionOX = left + BubbleWidth / 2;
    bubble->CaptionOY = std::max(10, top) + bubble->Border;
    bubble->MenuCreate();
    const auto font = FindNamedFont("MAINBUTTONFONT");
    bubble->SetupCaption(font ? font->ImageFont : nullptr, std::make_shared<TColor>(BubbleInk), nullptr);
    // Leaves a border's width free on both sides of the words.
    bubble->SetWordWrap(BubbleWidth - 2 * bubble->Border);
    bubble->Gap = 20;
    bubble->DialogColor = TColor{255, 249, 238, 1.0f};
    bubble->Shadow = TShadow::Create(0, 5, 0.35f);
    bubble->SetTransitions(250, 250, 0, 1, 0, 0);
    bubble->Start();
}

// False during both slides and while the bubble is in transition, so a caller waiting for
// stillness does not act too early.
bool TMapGuide::Settled() const
{
    if (stage == TStage::Speaking)
        return bubble && bubble->Active && !bubble->Transitioning;
    return stage == TStage::Finished;
}

void TMapGuide::Draw() const
{
    if (stage == TStage::Finished)
        return;
    if (picture)
        picture->Draw(static_cast<float>(Game->ScreenWidth) / 4, GuideY(), 0);
    if (bubble && bubble->Active)
        bubble->Draw();
    ResetDrawState();
}

// Answers true for the whole visit, even during the slides when nothing is added, so an empty list
// with true means that no button can be pressed yet.
bool TMapGuide::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (stage == TStage::Finished)
        return false;
    if (bubble && bubble->Active && bubble->Menu)
        bubble->Menu->ListButtons(buttons);
    return true;
}

void TMapGuide::DescribeState(TStateWriter& state) const
{
    // The sequence number outlives the slide out, so a finished visit is still reported in full;
    // null appears only when none was prepared or after Kill.
    if (sequence == 0)
    {
        state.AddRaw("map.guide", "null");
        return;
    }
    TStateWriter guide;
    guide.Add("sequence", sequence);
    guide.Add("stage", StageName(stage));
    guide.Add("text", text);
    std::vector<TButtonSpot> spots;
    ListButtons(spots);
    std::vector<std::string> ids;
    for (const TButtonSpot& spot : spots)
        ids.push_back(TStateWriter::Quote(spot.id));
    guide.AddRaw("buttons", TStateWriter::Array(ids));
    guide.AddBool("speaking", voice && Game->SpeechChannel && Game->SpeechChannel->IsPlaying());
    state.Add("map.guide", guide);
}

void TMapGuide::Kill()
{
    if (bubble)
        bubble->Kill();
    bubble.reset();
    // Tested before stage and sequence are cleared below. A guide that never ran must not restore,
    // since its duck would still hold the default volume of 1 instead of the player's setting.
    if (stage != TStage::Finished && sequence != 0)
        duck.Restore();
    stage = TStage::Finished;
    sequence = 0;
    voice.reset();
    picture.reset();
}
