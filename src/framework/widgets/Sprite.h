#pragma once

#include "framework/core/Color.h"
#include "framework/resources/GameImage.h"
#include "framework/widgets/SineCounter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The drawable, movable object of the framework: position and velocity, an image with frame animation, alpha,
// tint, scale, rotation, glow and drop shadow. Buttons, cards, particles, markers and mini-game pieces derive from
// it; the owner calls the Manage/Move operations it needs each tick and Draw each frame.
class TSprite : public std::enable_shared_from_this<TSprite>
{
public:
    TSprite() = default;
    virtual ~TSprite() = default;

    std::string name; // upper case (SetName)
    int active = 0;   // free for derived classes
    int visible = 1;
    float x = 0; // position of the image handle
    float y = 0;
    float offx = 0; // drawing offset, added while UseOffset is set
    float offy = 0;
    int UseOffset = 0;
    float dx = 0; // velocity per tick
    float dy = 0;
    float xspeed = 0; // MoveLeft/MoveRight/MoveUp/MoveDown
    float yspeed = 0;
    float speed = 0; // MoveForward
    float xgravity = 0;
    float ygravity = 0;
    int w = 0;
    int h = 0;
    float w2 = 0;
    float h2 = 0;
    TGameImageRef image;
    int RoundCoords = 0;
    int ImageFrame = 0;              // drawn while no frame animation runs
    std::optional<TColor> Color;     // tint, applied without its alpha
    int Shadow = 0;
    float ShadowX = 3.0f;
    float ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;        // multiplied by Alpha
    int frame = 0;
    int FramesTotal = 1;
    float AnimCounter = 0;           // frame-animation clock in ticks; 0 = no animation
    int AnimLength = 1000;           // ticks of one run
    int AnimCounterDir = 0;          // 1: the clock counts up in normal play; 0: down
    int AnimReverse = 0;
    int PingPong = 0;
    float FrameLength = 0;
    int Loop = 1;
    int LoopCount = 0;               // remaining runs when > 0; 0 = unlimited
    float ScaleX = 1;
    float ScaleY = 1;
    float BaseScaleX = 1;
    float BaseScaleY = 1;
    float ScaleXSpeed = 0.1f;
    float ScaleYSpeed = 0.1f;
    float ScaleCounter = 0;
    int ScaleLength = 1000;
    int ScaleLoop = 0;               // 0 grow once; 1 pulsing, growing; 2 pulsing, shrinking
    float ScaleOldCounter = 0;
    float Rotation = 0;              // degrees, about the image handle
    float RotationSpeed = 1;
    float RotationCounter = 0;
    int RotationLength = 1000;
    int RotationLoop = 0;
    int UseAlpha = 1;
    float Alpha = 1;
    int GlowMode = 0;                // 0 off, 1 steady, 2 fading, 3 pulsing
    float Glow = 0;
    float GlowSpeed = 0;
    float GlowMin = 0;
    float GlowMax = 1;
    float GlowRange = 1;
    std::shared_ptr<TSineCounter> GlowCounter = std::make_shared<TSineCounter>();
    TGameImageRef AlternativeImage;  // drawn instead of image when set
    std::shared_ptr<TSineCounter> MiscSineCounter;
    float cx = 0;
    float cy = 0;
    std::function<int(TSprite&)> AnimStoppedFunction; // a frame animation ended or wrapped
    float ox = 0;
    float oy = 0;
    std::shared_ptr<TSprite> AttachedSprite;
    int KillAttachedSprite = 1;
    float ex = 0;
    float ey = 0;
    float oa = 0;
    float na = 0;
    float oldRotation = 0;
    float newRotation = 0;
    float tweenTimer = 0;
    float tweenTimerSpeed = 1;
    TGameImageRef SecondImage;       // overlay drawn over the main image
    int SecondImageX = 0;
    int SecondImageY = 0;
    int SecondImageFrame = 0;
    int displayInList = 0;

    virtual void SetXY(float newX, float newY, int storeOriginal);
    virtual int AnimBoundsCheckLower();
    virtual int AnimBoundsCheckUpper();
    // Keeps the whole image on the normal screen area.
    virtual void BoundsCheck();
    virtual void Centre();
    virtual void CentreX(float newY);
    virtual void ClearRotation();
    virtual void ClearScale();
    virtual void ClearTransformations();
    // A sprite of image at (x, y), or at the screen centre when centre is set.
    static std::shared_ptr<TSprite> Create(TGameImageRef image, float x, float y, int centre);
    // A sprite at (x, y) of the picture file at imagePath (extension included), centred on its handle; a file
    // that cannot be loaded is fatal.
    static std::shared_ptr<TSprite> Create(float x, float y, const std::string& imagePath);
    // ImagePath + file + ".png", centred on its handle.
    static std::shared_ptr<TSprite> CreateFromFile(const std::string& file, float x, float y, int centre, int flags);
    virtual void DoDraw();
    // DoDraw, then the glow pass when GlowMode > 0.
    virtual int Draw();
    // Draws the sprite again with additive light at the given intensity (image: none = the sprite's own).
    // Returns 1, or 0 when invisible.
    virtual int DrawLight(float intensity, float red, float green, float blue, TGameImageRef lightImage);
    virtual void DrawNormal();
    virtual void DrawRounded();
    // Draws only the atlas rectangle of an atlas entry, never the whole sheet.
    virtual void DrawAtas(const TGameImage& atlasImage, float px, float py, int drawFrame);
    virtual void DrawShadow(const TGameImage& shadowImage, int drawFrame, int useScroll);
    // Draws at the position minus the game's scroll; ignores visible, Color and the overlay.
    virtual void DrawWithOffset();
    virtual int GetAnimFrame();
    virtual void GetSize();
    // h x ScaleY (the base scale is not included).
    virtual float Height();
    virtual void Init();
    virtual void Kill();
    // Advances the frame animation; returns 1 when the clock reached a bound this tick.
    virtual int ManageAnim();
    virtual void ManageGlow();
    virtual void ManageRotation();
    virtual void ManageScale();
    // Velocity, then gravity. Returns 0; derived classes return their own status.
    virtual int Move();
    virtual void MoveAttachedSprite();
    virtual void MoveDown();
    virtual void MoveForward();
    virtual void MoveLeft();
    virtual void MoveOriginalCoords();
    virtual void MoveRight();
    virtual void MoveUp();
    // 1 when the sprite has left the visible area (wide margins included).
    virtual int OutOfBounds();
    virtual void RandomiseAnimPos();
    virtual void ScaleOriginalCoords();
    virtual void SetGlow(int mode, float glow, float glowSpeed, float minimum, float maximum);
    virtual void SetImage(TGameImageRef newImage);
    virtual void SetName(const std::string& newName);
    virtual void SetPosition(float newX, float newY);
    // sy = 0 means sy = sx.
    virtual void SetScaleXY(float sx, float sy);
    virtual void SetShadow(int on, float sx, float sy, float alpha);
    virtual void SetupAnim(int frames, int ms, int counterDir, int reverse, int randomStart, int pingPong,
                           int loop);
    virtual void SetupRotation(float rotationSpeed, int ms, int loop, int randomStart);
    virtual void SetupScale(float xSpeed, float ySpeed, int ms, int loop);
    virtual void Stop();
    virtual void StopAnim();
    virtual void StoreCentreCoords();
    virtual void StoreOriginalCoords();
    // w x ScaleX (the base scale is not included).
    virtual float Width();

protected:
    // The picture to draw: AlternativeImage when set, else image (may be null).
    const TGameImage* ImageToDraw() const;
    // One frame of an image, or its atlas rectangle, with the handle at (px, py).
    void DrawImageOrAtlas(const TGameImage& drawImage, float px, float py, int drawFrame);
    void DrawAt(float px, float py);
};

// The frame of a clock: ratio = clock / length, frame = floor(ratio x n) counting up or floor((1 - ratio) x n)
// counting down, clamped to 0..n-1. A zero length or a clock that is not a number gives frame 0.
int FrameOfClock(float clock, float length, int frames, int countingUp);
