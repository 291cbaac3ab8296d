#pragma once

#include "framework/resources/GameImage.h"
#include "game/campaign/MusicDuck.h"

#include <memory>
#include <string>
#include <vector>

class TDialogOK;
class TGameSound;
class TStateWriter;
struct TButtonSpot;

// The guide on the campaign map: a cook who slides up from the bottom edge, says a line with a text bubble beside
// him and slides away once the bubble is closed. The map plays at most one sequence per entry and takes no input
// until it has finished.
class TMapGuide
{
public:
    enum class TStage
    {
        SlideIn,  // coming up, the music going down
        Speaking, // the bubble is open
        SlideOut, // going back down
        Finished,
    };

    TMapGuide();
    ~TMapGuide();

    // Which sequence greets the player: 1 with no state unlocked yet, 2 when exactly one state is unlocked and it
    // is complete and the next can be afforded, else 0 (none).
    static int SequenceFor(int unlockedStates, int completeStates, bool canUnlockNext);

    // At the map's load: sequence 1 or 2 prepares its line ("story/brisket<N>.ogg", text "BRISKET<N>"); 0 leaves
    // the guide finished.
    void Prepare(int sequence);
    // One tick; answers whether the guide has finished (the map may go on).
    bool Logic(float delta);
    bool Finished() const { return stage == TStage::Finished; }
    // Nothing moves: the bubble is open and settled, or the guide has gone.
    bool Settled() const;
    int Sequence() const { return sequence; }

    void Draw() const;
    // The bubble's button while it is open; false when the guide holds no buttons.
    bool ListButtons(std::vector<TButtonSpot>& buttons) const;
    // "map.guide" (sequence, stage, text, buttons) or null.
    void DescribeState(TStateWriter& state) const;
    void Kill();

private:
    void OpenBubble();
    float GuideY() const;

    int sequence = 0;
    TStage stage = TStage::Finished;
    float timer = 0;
    std::string text;
    TGameImageRef picture;
    std::shared_ptr<TGameSound> voice;
    std::shared_ptr<TDialogOK> bubble;
    TMusicDuck duck;
};
