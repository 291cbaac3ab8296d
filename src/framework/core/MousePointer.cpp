/*
 * Tracks the pointer in two ways that fill the same fields: Update polls the platform, while
 * OnMove, OnButtonDown and OnButtonUp take events. The button paths finish with CalcButtonTotals,
 * because mb and mh are stored sums and go stale without it. Manage derives the speeds from the
 * last position, and Draw paints at the position then held.
 */
#include "framework/core/MousePointer.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/resources/ImageLoading.h"

void TMousePointer::On()
{
    Active = 1;
    if (useSystemPointer && Game->Display)
        Game->Display->ShowCursor(true);
}

void TMousePointer::Off()
{
    Active = 0;
    if (ParticleList)
        ParticleList->Clear();
    if (useSystemPointer && Game->Display)
        Game->Display->ShowCursor(false);
}

void TMousePointer::Load(const std::string& name, int handleX, int handleY)
{
    Image = LoadImageOrFail(Game->ImagePath + name + Ext, -1);
    Image->SetHandle(static_cast<float>(handleX), static_cast<float>(handleY));
    // w and h come from the picture's frame, so a later change of Image needs this call again.
    CalcSize();
}

void TMousePointer::CalcSize()
{
    w = Image ? Image->FrameWidth() : 0;
    h = Image ? Image->FrameHeight() : 0;
}

void TMousePointer::Update()
{
    int windowX = 0;
    int windowY = 0;
    int buttons = 0;
    if (!Game->Display || !Game->Display->GetMouse(windowX, windowY, buttons))
        return;
    Game->MapPointer(windowX, windowY, x, y);
    // Bits 0, 1 and 2 become b1, b2 and b3: buttons 5 gives 1, 0, 1.
    const int held[3] = {buttons & 1, (buttons >> 1) & 1, (buttons >> 2) & 1};
    int* flags[3] = {&b1, &b2, &b3};
    int* hits[3] = {&h1, &h2, &h3};
    for (int i = 0; i < 3; ++i)
    {
        // Counts a press only while the stored flag is still 0, so a button held across two calls
        // adds one hit. The flag must be stored after this test.
        if (held[i] && !*flags[i])
            ++*hits[i];
        *flags[i] = held[i];
    }
    CalcButtonTotals();
}

int TMousePointer::Manage()
{
    // The speeds run before the Active test, so lastx and lasty follow a hidden pointer and
    // showing it again brings no jump.
    XSpeed();
    YSpeed();
    if (!Active)
        return 0;
    if (ParticleFunc)
    {
        ParticleFunc();
        if (ParticleList)
            ParticleList->Manage();
    }
    return 1;
}

void TMousePointer::UpdateCoords()
{
    int windowX = 0;
    int windowY = 0;
    int buttons = 0;
    if (!Game->Display || !Game->Display->GetMouse(windowX, windowY, buttons))
        return;
    Game->SetClientCoords();
    Game->MapPointer(windowX, windowY, x, y);
}

void TMousePointer::ClearButtons()
{
    b1 = b2 = b3 = mb = 0;
    ClearMouseHit();
}

void TMousePointer::ClearMouseHit()
{
    h1 = h2 = h3 = mh = 0;
}

int TMousePointer::GetMh(int clear)
{
    const int hits = mh;
    if (clear)
        ClearMouseHit();
    return hits;
}

void TMousePointer::CalcButtonTotals()
{
    mb = b1 + b2 + b3;
    mh = h1 + h2 + h3;
}

void TMousePointer::XSpeed()
{
    // Must come before lastx is overwritten: moving from 100 to 130 gives 30, and a second call
    // without a move gives 0.
    speedX = x - lastx;
    lastx = x;
}

void TMousePointer::YSpeed()
{
    speedY = y - lasty;
    lasty = y;
}

int TMousePointer::GetX()
{
    // Half the extra width lies on each side: widths 1000 and 800 give a margin of 100, so x 50
    // becomes -50.
    if (Game->WideScreen)
        return x - (Game->WideWidth - Game->NormalWidth) / 2;
    return x;
}

void TMousePointer::OnMove(int designX, int designY)
{
    x = designX;
    y = designY;
}

void TMousePointer::OnButtonDown(int button)
{
    if (button < 1 || button > 3)
        return;
    // Every press clears the other counts first, so a tick reports the last button pressed.
    ClearMouseHit();
    int* flags[3] = {&b1, &b2, &b3};
    int* hits[3] = {&h1, &h2, &h3};
    *flags[button - 1] = 1;
    ++*hits[button - 1];
    CalcButtonTotals();
}

void TMousePointer::OnButtonUp(int button)
{
    if (button < 1 || button > 3)
        return;
    int* flags[3] = {&b1, &b2, &b3};
    *flags[button - 1] = 0;
    // The hit counts stay, so a press and release between two reads still shows in GetMh.
    CalcButtonTotals();
}

void TMousePointer::Draw()
{
    // Ahead of the Active test, so x and y stay current while the pointer is hidden.
    if (!Game->FullScreen && !Game->ScriptedInput)
        UpdateCoords();
    if (!Active)
        return;
    if (ParticleList)
    {
        if (drawParticleMask)
            ParticleList->DrawMask();
        ParticleList->Draw();
    }
    TRenderer& target = *Game->Renderer();
    target.SetBlend(TBlend::Alpha);
    // The rotation covers Image2 and Image alike and returns to 0 before UserDraw; the scale is
    // undone straight after Image2.
    target.SetRotation(static_cast<float>(Rotation));
    // Pointer positions are in the wide area already: no wide-screen offset.
    if (Image2)
    {
        target.SetScale(Image2Scale, Image2Scale);
        DrawImageAt(*Image2, static_cast<float>(x + Image2xoff), static_cast<float>(y + Image2yoff), Image2Frame,
                    0);
        target.SetScale(1.0f, 1.0f);
    }
    if (!useSystemPointer)
    {
        if (Image)
            DrawImageAt(*Image, static_cast<float>(x), static_cast<float>(y), ImageFrame, 0);
        else
            target.FillRect(static_cast<float>(x), static_cast<float>(y), 1, 1);
    }
    target.SetRotation(0.0f);
    if (UserDraw)
        UserDraw(x, y);
}
