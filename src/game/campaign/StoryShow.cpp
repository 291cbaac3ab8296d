/*
 * Runs one story chapter from loading to closing. Prepare drops any earlier chapter and builds the
 * dialog, narration and photo; Start opens them; Manage then advances the music, photo and dialog
 * each tick until the dialog ends, and Kill releases everything. The dialog pointer and the
 * started flag hold the state: a dialog without the flag is waiting, and both are needed for
 * Manage to run or anything to be drawn.
 */
#include "game/campaign/StoryShow.h"

#include "framework/core/Channel.h"
#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/Maths.h"
#include "framework/core/Screen.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"
#include "game/campaign/StoryBook.h"
#include "game/campaign/StoryDialog.h"

#include <algorithm>

namespace
{
// The photo lands in its flight's time (per tick) and its shadow darkens more slowly.
constexpr float PhotoRate = 0.006f;
// At delta 1 the photo lands after about 167 ticks, while its shadow needs 500 to reach full
// strength.
constexpr float ShadowRate = 0.002f;
constexpr float PhotoStartScale = 1.3f;
// The photo rests in the photo corners of the recipe page at this scale, a little askew.
constexpr float PhotoEndScale = 0.75f;
constexpr float PhotoStartAngle = 100;
constexpr float PhotoEndAngle = 6;
constexpr float PhotoShadowOffset = 8;
constexpr float PhotoShadowAlpha = 0.5f;

// Loads either kind of book through its static Load. A failure goes to RaiseFatal with the book's
// own error, so callers get a plain value and need no check.
template <typename TBook>
TBook LoadBook(const std::string& path)
{
    TResult<TBook> book = TBook::Load(path);
    if (!book)
        RaiseFatal(book.Error());
    return std::move(*book);
}
} // namespace

TStoryShow::TStoryShow() = default;
TStoryShow::~TStoryShow() = default;

void TStoryShow::Prepare(int completeStates, int round, int miniGameMode)
{
    // Runs before the chapter test, so a round without a chapter also clears what the last one
    // left.
    Kill();
    const int chapter = TStoryBook::ChapterToShow(completeStates, round, miniGameMode);
    if (chapter == 0)
        return;
    const auto story = LoadBook<TStoryBook>(Game->DataPrefix + "data/text/storyText.xml");
    const auto recipes = LoadBook<TRecipeBook>(Game->DataPrefix + "data/xml/game/recipes.xml");
    dialog = TStoryDialog::Create(chapter, story, recipes, Game->Random, *Game->GeneralText);
    const TStoryChapter& text = story.Chapter(chapter);
    // Narration and photo are both optional: an empty file name leaves the pointer null, and later
    // code tests for that.
    if (!text.file.empty())
        narration = TGameSound::Create(Game->SoundPath + "story/" + text.file, 0);
    if (!text.image.empty())
        PreparePhoto(text.image);
}

void TStoryShow::PreparePhoto(const std::string& file)
{
    photo = TGameImage::Create(Game->ImagePath + "story/" + file, -1, 1);
    const float width = static_cast<float>(Game->ScreenWidth);
    const float height = static_cast<float>(Game->ScreenHeight);
    const float photoHeight = static_cast<float>(photo->h);
    // It comes in from above or below the screen, turning as it flies.
    startX = Game->Random.Float(0, width);
    // With a photo 300 high on a screen 600 high, the flight starts at y -300 or 900.
    startY = Game->Random.Int(0, 1) == 0 ? -photoHeight : photoHeight + height;
    startAngle = Game->Random.Int(0, 1) == 0 ? -PhotoStartAngle : PhotoStartAngle;
    endAngle = Game->Random.Float(-PhotoEndAngle, PhotoEndAngle);
    photoTimer = 0;
    shadowTimer = 0;
}

void TStoryShow::Start()
{
    // A second call does nothing, so the narration is not started again.
    if (!dialog || started)
        return;
    started = true;
    dialog->Start();
    duck.Begin();
    if (narration)
        Game->SpeechPlay(*narration, 1);
    // The landing place is read after the dialog's Start, from the position the dialog has then;
    // PhotoX and PhotoY are offsets within the book.
    endX = static_cast<float>(dialog->x) + TStoryDialog::PhotoX;
    endY = static_cast<float>(dialog->y) + TStoryDialog::PhotoY;
}

bool TStoryShow::Manage()
{
    if (!dialog || !started)
        return false;
    const float delta = Delta();
    // The music is lowered only while the dialog is not in a transition.
    if (!dialog->Transitioning)
        duck.Lower(delta);
    MovePhoto(delta);
    // Either a result other than 0 or a dialog no longer active ends the show.
    if (dialog->Manage() == 0 && dialog->Active)
        return true;
    // Music and speech are put right before Kill lets go of the narration sound.
    duck.Restore();
    Game->SpeechStop();
    Kill();
    return false;
}

void TStoryShow::MovePhoto(float delta)
{
    if (!photo)
        return;
    photoTimer = std::min(1.0f, photoTimer + PhotoRate * delta);
    shadowTimer = std::min(1.0f, shadowTimer + ShadowRate * delta);
}

bool TStoryShow::Settled() const
{
    // No dialog counts as settled too, so a caller waiting on this is not held up when there is no
    // chapter.
    return !dialog || (dialog->Active && !dialog->Transitioning);
}

bool TStoryShow::Showing() const
{
    return dialog && started && dialog->Active;
}

void TStoryShow::Draw() const
{
    if (!Showing())
        return;
    dialog->Draw();
    DrawPhoto();
    ResetDrawState();
}

void TStoryShow::DrawPhoto() const
{
    // The photo is left out during transition 2, though the dialog itself is still drawn.
    if (!photo || dialog->Transitioning == 2)
        return;
    const float x = EaseOut(startX, endX, photoTimer);
    const float y = EaseOut(startY, endY, photoTimer);
    const float angle = EaseOut(startAngle, endAngle, photoTimer);
    const float scale = EaseOut(PhotoStartScale, PhotoEndScale, photoTimer);
    SetScale(scale, scale);
    SetRotation(angle);
    SetColor(0, 0, 0);
    // The shadow goes first so that the photo covers it. Halfway through its timer, with the
    // dialog at alpha 1, it has alpha 0.25 and lies 4 pixels right and down.
    SetAlpha(PhotoShadowAlpha * shadowTimer * dialog->Alpha);
    photo->Draw(x + PhotoShadowOffset * shadowTimer, y + PhotoShadowOffset * shadowTimer, 0);
    SetColor(255, 255, 255);
    SetAlpha(dialog->Alpha);
    photo->Draw(x, y, 0);
    ResetDrawState();
}

bool TStoryShow::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    if (!Showing())
        return false;
    if (dialog->Menu)
        dialog->Menu->ListButtons(buttons);
    return true;
}

void TStoryShow::DescribeState(TStateWriter& play) const
{
    if (!Showing())
    {
        play.AddRaw("story", "null");
        return;
    }
    TStateWriter story;
    dialog->page.DescribeState(story);
    story.AddBool("allShown", dialog->page.AllShown());
    story.AddBool("photo", photo != nullptr);
    // Both the narration and the speech channel may be null, so each is tested before the channel
    // is asked.
    story.AddBool("narrating", narration && Game->SpeechChannel && Game->SpeechChannel->IsPlaying());
    story.Add("music", static_cast<double>(Game->MusicChannel ? Game->MusicChannel->Volume() : 0.0f));
    std::vector<TButtonSpot> spots;
    if (dialog->Menu)
        dialog->Menu->ListButtons(spots);
    std::vector<std::string> ids;
    for (const TButtonSpot& spot : spots)
        ids.push_back(TStateWriter::Quote(spot.id));
    story.AddRaw("buttons", TStateWriter::Array(ids));
    play.Add("story", story);
}

void TStoryShow::Kill()
{
    if (dialog)
        dialog->Kill();
    dialog.reset();
    started = false;
    narration.reset();
    photo.reset();
}
