#pragma once

#include "framework/resources/GameImage.h"
#include "game/campaign/MusicDuck.h"

#include <memory>
#include <vector>

class TGameSound;
class TStateWriter;
class TStoryDialog;
struct TButtonSpot;

// A chapter of the chef's story before a campaign round: the play screen asks for one when it loads a round,
// starts it before the intro, and holds the table while it is open. It owns the book dialog, the narration on
// the speech channel (the music lowered under it) and the chapter's photo flying onto the page.
class TStoryShow
{
public:
    TStoryShow();
    ~TStoryShow();

    // At the screen's load: makes the chapter's dialog when a milestone of complete states has just been reached
    // and this is round 1 of a state outside a mini-game; else drops any earlier one. A missing story or recipe
    // file is fatal.
    void Prepare(int completeStates, int round, int miniGameMode);
    // A chapter waits to be shown.
    bool Due() const { return dialog && !started; }
    // Opens the dialog and starts the narration.
    void Start();
    // One tick; true while the dialog is open (the table waits). Closing it restores the music and stops the voice.
    bool Manage();
    // The dialog is open and not sliding, so a script may press its button.
    bool Settled() const;
    bool Showing() const;

    void Draw() const;
    // The open dialog's buttons; false when none is open.
    bool ListButtons(std::vector<TButtonSpot>& buttons) const;
    // "story": chapter, recipe, ingredients, lines shown and buttons; null when none is open.
    void DescribeState(TStateWriter& play) const;
    void Kill();

private:
    void PreparePhoto(const std::string& file);
    void MovePhoto(float delta);
    void DrawPhoto() const;

    std::shared_ptr<TStoryDialog> dialog;
    bool started = false;
    std::shared_ptr<TGameSound> narration;
    TMusicDuck duck;
    TGameImageRef photo;
    float photoTimer = 0;
    float shadowTimer = 0;
    float startX = 0, startY = 0, startAngle = 0;
    float endX = 0, endY = 0, endAngle = 0;
};
