#pragma once

#include "framework/widgets/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TImageFont;
class TParticleGenerator;
class TParticleList;
class TParticle;

// One step of a particle's scripted sequence; the particle copies it in when the step starts.
struct TParticlePhase
{
    float Length = 0; // ticks
    int Hidden = 0;
    float dx = 0;
    float dy = 0;
    int SetCoords = 0; // 1: jump to (SetX, SetY) when the phase starts
    float SetX = 0;
    float SetY = 0;
    float xgravity = 0;
    float ygravity = 0;
    float FadeInMS = 0;
    float FadeSustainMS = 0;
    float FadeMS = 0;
    int DoRotate = 0;
    float RotationSpeed = 0;
    int SetAngle = 0;
    float Angle = 0;
    int DoScale = 0;
    float ScaleSpeed = 0;
    float Scale = 0; // when not 0, the scale set when the phase starts
    int Alpha = -1;  // when not -1, the alpha set when the phase starts
    std::function<void(TParticle&)> UserFunction; // called when the phase ends

    void SetFade(float inMs, float sustainMs, float outMs);
};

// A short-lived sprite: score pop-ups, sparkles, flying pieces, pointer trails. It moves, fades, spins, grows,
// can wait, run scripted phases, glide to a target, wobble, or be a line of text. A particle list owns it and
// it leaves the list when it dies; it dies once, whatever asks it to.
class TParticle : public TSprite
{
public:
    // Easing curves of the glide.
    static constexpr int SMOOTH = 1;
    static constexpr int UP = 2;
    static constexpr int DOWN = 3;
    static constexpr int QUAD = 4;
    static constexpr int QUINTIC = 5;

    using TCallback = std::function<void(TParticle&)>;

    TParticleList* Particles = nullptr; // the owning list, set when it is added; not owned
    int Hidden = 0;
    float LifeCounter = 0; // remaining life in ticks; 0 = unlimited
    float maxAlpha = 1;
    float FadeIn = 0;
    float FadeSustainCounter = 0;
    float FadeCounter = 0;
    float FadeInLength = 0;
    float FadeLength = 0;
    int DoLightBlend = 0;
    int DoRotate = 0; // 1 or more: clockwise; below 0: anticlockwise
    int DoScale = 0;
    int Data1 = 0;
    int Data2 = 0;
    int Data3 = 0;
    std::shared_ptr<void> DataObject;
    float FloatData1 = 0;
    std::vector<std::shared_ptr<TParticlePhase>> PhaseList;
    std::shared_ptr<TParticlePhase> CurrentPhase;
    float PhaseCounter = 0;
    int NoOutOfBounds = 0;
    int KillOnFade = 1;
    int KillAfterAnim = 0;
    float DelayCounter = 0;
    TCallback DelayFinished;
    int UpdateOriginalCoords = 0;
    TCallback UserMove;           // replaces the standard movement
    TCallback DestinationReached; // once per arrival at (DestX, DestY) or at the end of a glide
    int DestX = 0;
    int DestY = 0;
    TCallback UserKill;           // once, when the particle dies
    std::shared_ptr<TParticleGenerator> ParticleGenerator;
    std::shared_ptr<TParticle> AttachedParticle;
    int KillAttachedParticle = 1;
    std::shared_ptr<TSineCounter> sine;
    int sineDirection = 0;
    int sineAmount = 0;
    int tweenTypeX = 1;
    int tweenTypeY = 1;
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    float moveSpeed = 0; // glide progress per tick; 0 = no glide
    float moveTimer = 0;
    float endScaleX = 1;
    float endScaleY = 1;
    float startScaleX = 1;
    float startScaleY = 1;
    int tweenTypeScaleX = -1; // -1: scale not glided
    int tweenTypeScaleY = -1;
    std::string text; // drawn instead of the image when not empty
    int textRed = 255;
    int textGreen = 255;
    int textBlue = 255;
    std::shared_ptr<TImageFont> textFont;

    // A particle that is in no list yet; fadeMs > 0 fades it out from the start.
    static std::shared_ptr<TParticle> CreateSpecial(TGameImageRef image, float x, float y, float dx, float dy,
                                                    float ygravity, float fadeMs, int lightBlend, int rotate,
                                                    float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                                    int sine, const std::string& text);
    void SetTextColour(int red, int green, int blue);
    void SetDelay(int ms);
    void SetFade(int inMs, int sustainMs, int outMs);
    // Appends a phase of ms for the caller to fill in.
    TParticlePhase& AddPhase(int ms);
    void StartPhases();
    void ApplyPhase(const std::shared_ptr<TParticlePhase>& phase);
    // Returns 0 when the last phase ended and the particle died.
    int ManagePhases();
    void KillPhases();
    // Meant as UserMove: drifts the stored centre and wobbles x about it.
    static void SineMovement(TParticle& particle);

    // Per tick; returns 1 while alive, 0 once dead (a dead particle no longer updates).
    int Move() override;
    // Returns 0 when not drawn (inactive, hidden or dead).
    int Draw() override;
    // The particle as a black silhouette.
    void DrawMask();
    void Kill() override;
    bool Dead() const { return killed; }

    // The eased value between a and b at progress t, or nothing for an unknown curve.
    static std::optional<float> Ease(int type, float a, float b, float t);

private:
    void ManageGlide();
    void ReachTest();
    // Returns 1 when the fade-out ended and killed the particle.
    int ManageFade();
    void ManageSpin();
    void DrawText();

    bool killed = false;
    std::size_t phaseIndex = 0;
    bool glideArrived = false;
    bool reachArrived = false;
    int reachedX = 0;
    int reachedY = 0;
};
