#pragma once

#include "framework/core/LoadingBar.h"
#include "framework/core/Screen.h"

#include <functional>
#include <memory>
#include <string>

// The screen shown while start-up loads the game's content: a background, a bar that advances once per declared
// loading step, and a caption. It leads on to its destination as soon as it runs.
class TLoadingScreen : public TScreen
{
public:
    void Start() override;
    void Kill() override;
    void Logic() override;
    void Draw() override;

    void SpecialLoad(const std::string& background, const std::string& bar, const std::string& caption,
                     int captionX, int captionY);
    void SetSteps(int steps);
    // A "loading" notice for screens whose Load takes long; mode 1 clears and shows the frame itself.
    void DrawLoading(int mode);
    void Progress();

    std::unique_ptr<TLoadingBar> LoadingBar = std::make_unique<TLoadingBar>();
    int Finished = 0;
    TImageRef LoadingTextImage;
    int LoadingX = 0;
    int LoadingY = 0;
    int DrawLoadingTextImage2 = 0;
    TImageRef LoadingTextImage2;
    std::function<void()> CustomDrawFunction;
    std::function<void()> CustomKillFunction;
    int EscapeCloses = 1;
    int FadeMusic = 0;
};
