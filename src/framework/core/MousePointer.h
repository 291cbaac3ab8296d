#pragma once

#include "framework/core/Image.h"
#include "framework/core/ParticleLayer.h"

#include <functional>
#include <memory>
#include <string>

// The game's mouse pointer: position in design coordinates, held buttons and per-tick presses, wheel, and the
// picture (with an optional tool icon and particle trail) drawn in place of the system pointer.
class TMousePointer
{
public:
    virtual ~TMousePointer() = default;

    virtual void On();
    virtual void Off();
    // Loads ImagePath + name + Ext as the picture with its hot spot at (handleX, handleY).
    virtual void Load(const std::string& name, int handleX, int handleY);
    virtual void CalcSize();
    // Reads position and buttons straight from the platform.
    virtual void Update();
    virtual int Manage();
    virtual void UpdateCoords();
    virtual void ClearButtons();
    virtual void ClearMouseHit();
    virtual int GetMb() { return mb; }
    virtual int GetMh(int clear);
    virtual void CalcButtonTotals();
    virtual void XSpeed();
    virtual void YSpeed();
    // x in the coordinates of the normal area (the wide-screen margin removed).
    virtual int GetX();
    virtual int GetY() { return y; }
    virtual void Draw();

    // Event handling, called by the tick's event pump.
    void OnMove(int designX, int designY);
    void OnButtonDown(int button);
    void OnButtonUp(int button);
    void OnWheel(int amount) { z += amount; }

    int Active = 1;
    TImageRef Image;
    int ImageFrame = 0;
    std::string Ext = ".png";
    int Rotation = 0;
    int useSystemPointer = 0;
    TImageRef Image2;
    int Image2Frame = 0;
    int Image2xoff = 0;
    int Image2yoff = 0;
    float Image2Scale = 1.0f;
    int x = 0;
    int y = 0;
    int z = 0;
    int lastx = 0;
    int lasty = 0;
    int speedX = 0;
    int speedY = 0;
    int w = 0;
    int h = 0;
    int b1 = 0;
    int b2 = 0;
    int b3 = 0;
    int mb = 0;
    int h1 = 0;
    int h2 = 0;
    int h3 = 0;
    int mh = 0;
    std::function<void()> ParticleFunc;
    std::shared_ptr<TParticleLayer> ParticleList;
    int drawParticleMask = 0;
    float SparkleCounter = 0;
    int SparkleLength = 15;
    std::function<void(int, int)> UserDraw;
};
