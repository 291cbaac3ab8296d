#pragma once

#include "framework/resources/GameImage.h"
#include "framework/widgets/TransitionEffect.h"

#include <functional>
#include <memory>
#include <string>

// One picture of a slide show and its up to three phases (in, hold, out). The intro and outro hang their
// captions and particles on it through UserDraw.
class TSlide
{
public:
    virtual ~TSlide() = default;

    std::string name;
    TGameImageRef Image;
    std::shared_ptr<TTransitionEffect> InEffect;
    std::shared_ptr<TTransitionEffect> HoldEffect;
    std::shared_ptr<TTransitionEffect> OutEffect;
    std::shared_ptr<TTransitionEffect> CurrentEffect; // the running phase
    float Counter = 0;                                  // ticks spent in the running phase
    float x = 0;                                        // position of the picture's handle
    float y = 0;
    float ox = 0;
    float oy = 0;
    float scale = 1;
    int Centred = 1;
    std::shared_ptr<TSlide> LastSlide; // the slide shown before this one, for the cross-fade
    std::function<int(TSlide&)> UserManage; // a result of 0 freezes the movement for that tick
    std::function<void(TSlide&)> UserDraw;  // called after the picture

    // An empty imagePath makes a slide without a picture; a picture that cannot be loaded is fatal.
    static std::shared_ptr<TSlide> Create(const std::string& imagePath, int flags, int centred,
                                          std::shared_ptr<TTransitionEffect> in,
                                          std::shared_ptr<TTransitionEffect> hold,
                                          std::shared_ptr<TTransitionEffect> out, const std::string& name);
    virtual void CentreCoords();
    virtual void Kill();
    virtual void StoreOriginalCoords();
    // Per tick; returns 1 when the slide is over (at once for a slide without any phase).
    virtual int Manage();
    virtual void Draw();
    // The running phase's mask picture at the screen centre at that scale.
    virtual void DrawMask(float maskScale);

private:
    enum class TPhase
    {
        In,
        Hold,
        Out
    };
    void MoveBy(const TTransitionEffect& effect);
    // The next phase after the running one, or false when the slide is over.
    bool NextPhase();
    void DrawPicture() const;
    void DrawFades(float progress);
    TPhase phase = TPhase::In;
};
