#pragma once

#include "framework/core/Screen.h"
#include "game/frontend/StoryFiles.h"

#include <memory>
#include <string>
#include <vector>

class TGameSound;
class TSlideShow;

// The narrated slide show before the title screen: pictures with captions faded in and out under a spoken
// story, skipped with Return, Space, Escape or a click. The outro is the same show with its own files.
class TIntroScreen : public TScreen
{
public:
    TIntroScreen();

    void Load() override;
    void Start() override;
    void Logic() override;
    void Draw() override;
    void Kill() override;
    void DescribeState(TStateWriter& state) const override;

    // Reads the captions; a missing or wrong file is fatal.
    void LoadStoryText(const std::string& file);

protected:
    struct TShowFiles
    {
        const char* screenName;
        const char* slidesFile;    // under data/xml/slides/
        const char* narration;     // under the sound folder
        const char* captionFile;   // under data/text/
        const char* captionRoot;
    };
    explicit TIntroScreen(const TShowFiles& files);

private:
    void ManagePointer();
    void ManageCaptions();
    void LeaveFor(float fadeMs);

    TShowFiles files;
    std::shared_ptr<TSlideShow> SlideShow;
    std::shared_ptr<TGameSound> introSound;
    std::vector<TCaption> captions;
    std::vector<float> storyDelay; // per caption, in ticks
    int introIndex = 0;
    float textalpha = 0;
    int fade = 1; // 0 showing, 1 fading in, 2 fading out
    float counter = 0;
    float mouseTimerOff = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
    int escapeWasIgnored = 0;
    int leaving = 0;
};
