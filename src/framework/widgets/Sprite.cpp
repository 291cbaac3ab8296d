/*
 * Holds the state of a picture on screen and advances it in separate steps: movement, frame
 * animation, glow, rotation and scale. Setup methods store speeds and durations, and the matching
 * Manage methods use them up, scaled by the tick's time step. Nothing here calls the Manage
 * methods on its own, so an effect stands still until its method is called. Draw reads the
 * resulting fields, sets the renderer's scale, rotation, alpha and colour, and puts them back to
 * neutral values rather than to what they were before.
 */
#include "framework/widgets/Sprite.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/Maths.h"
#include "framework/core/XmlDocument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
double Radians(float degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

float Step()
{
    return Delta();
}
} // namespace

// Maps a clock to a frame. With a length of 1000, 4 frames and a clock of 250, counting up gives
// 0.25 * 4 = frame 1, and counting down gives 0.75 * 4 = frame 3. A clock equal to the length
// would give 4 when counting up, so the result is clamped to the last frame.
int FrameOfClock(float clock, float length, int frames, int countingUp)
{
    // Written as a negated comparison so that a length that is not a number is refused along with
    // zero and negative ones.
    if (frames < 1 || !(length > 0) || !std::isfinite(clock))
        return 0;
    const double ratio = static_cast<double>(clock) / length;
    const double position = countingUp ? ratio * frames : (1.0 - ratio) * frames;
    return std::clamp(TruncToInt(std::floor(position)), 0, frames - 1);
}

// ---- set-up ----

std::shared_ptr<TSprite> TSprite::Create(TGameImageRef image, float x, float y, int centre)
{
    auto sprite = std::make_shared<TSprite>();
    sprite->SetImage(std::move(image));
    sprite->SetPosition(x, y);
    // Centring replaces the given coordinates but leaves the picture's handle as it is, unlike
    // Centre, which sets the handle to the middle too.
    if (centre)
        sprite->SetPosition(static_cast<float>(Game->ScreenWidth / 2), static_cast<float>(Game->ScreenHeight / 2));
    return sprite;
}

std::shared_ptr<TSprite> TSprite::Create(float x, float y, const std::string& imagePath)
{
    return Create(TGameImage::Create(imagePath, -1, 1), x, y, 0);
}

std::shared_ptr<TSprite> TSprite::CreateFromFile(const std::string& file, float x, float y, int centre, int flags)
{
    auto sprite = Create(TGameImage::Create(Game->ImagePath + file + ".png", flags, 1), x, y, 0);
    if (centre)
        sprite->Centre();
    return sprite;
}

void TSprite::SetImage(TGameImageRef newImage)
{
    image = std::move(newImage);
    GetSize();
}

void TSprite::GetSize()
{
    // Without a picture the previous sizes stay in place, so w and h may describe the last picture
    // the sprite had.
    if (!image)
        return;
    w = image->w;
    h = image->h;
    w2 = image->w2;
    h2 = image->h2;
}

void TSprite::SetName(const std::string& newName)
{
    name = ToUpperAscii(newName);
}

void TSprite::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
}

void TSprite::SetXY(float newX, float newY, int storeOriginal)
{
    SetPosition(newX, newY);
    if (storeOriginal)
        StoreOriginalCoords();
}

void TSprite::StoreOriginalCoords()
{
    ox = x;
    oy = y;
}

void TSprite::StoreCentreCoords()
{
    cx = x;
    cy = y;
}

void TSprite::ScaleOriginalCoords()
{
    // Works from ox and oy, so calling it repeatedly does not multiply the scale up: an ox of 100
    // with a BaseScaleX of 1.5 gives 150 each time. StoreOriginalCoords has to have set them
    // first.
    x = ox * BaseScaleX;
    y = oy * BaseScaleY;
}

void TSprite::SetScaleXY(float sx, float sy)
{
    ScaleX = sx;
    // A zero sy means the same scale both ways: (2, 0) gives 2 by 2. A height scale of zero
    // therefore cannot be set through this method.
    ScaleY = sy != 0 ? sy : sx;
}

void TSprite::SetShadow(int on, float sx, float sy, float alpha)
{
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
}

void TSprite::Centre()
{
    if (image)
        image->MidHandle(1);
    SetPosition(static_cast<float>(Game->ScreenWidth / 2), static_cast<float>(Game->ScreenHeight / 2));
}

void TSprite::CentreX(float newY)
{
    if (image)
        image->MidHandle(1);
    SetPosition(static_cast<float>(Game->ScreenWidth / 2), newY);
}

void TSprite::ClearRotation()
{
    Rotation = 0;
}

void TSprite::ClearScale()
{
    ScaleX = 1;
    ScaleY = 1;
}

void TSprite::ClearTransformations()
{
    ClearRotation();
    ClearScale();
}

void TSprite::Stop()
{
    dx = 0;
    dy = 0;
}

void TSprite::StopAnim()
{
    // A zero counter makes DrawAt fall back to ImageFrame, and a single frame makes ManageAnim
    // return at once.
    AnimCounter = 0;
    FramesTotal = 1;
}

void TSprite::Init() {}

float TSprite::Width()
{
    return static_cast<float>(w) * ScaleX;
}

float TSprite::Height()
{
    return static_cast<float>(h) * ScaleY;
}

void TSprite::Kill()
{
    // Taken out of the field first, so two sprites attached to each other cannot kill each other for ever.
    std::shared_ptr<TSprite> attached = std::move(AttachedSprite);
    AttachedSprite.reset();
    // With any other value of KillAttachedSprite the sprite only lets go of its reference.
    if (attached && KillAttachedSprite == 1)
        attached->Kill();
}

// ---- drawing ----

int TSprite::Draw()
{
    DoDraw();
    // The glow is a second pass over the picture just drawn. DrawLight goes through DoDraw and not
    // Draw, otherwise it would start another glow pass without end.
    if (GlowMode > 0)
        DrawLight(Glow, 1, 1, 1, nullptr);
    return 0;
}

void TSprite::DoDraw()
{
    if (!visible)
        return;
    SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    SetRotation(Rotation);
    if (UseAlpha)
        SetAlpha(Alpha);
    if (Color)
        SetColor(Color->r, Color->g, Color->b);
    if (RoundCoords)
        DrawRounded();
    else
        DrawNormal();
    SetScale(1, 1);
    SetRotation(0);
    if (UseAlpha)
        SetAlpha(1);
    if (Color)
        SetColor(255, 255, 255);
}

void TSprite::DrawNormal()
{
    DrawAt(UseOffset ? x + offx : x, UseOffset ? y + offy : y);
}

void TSprite::DrawRounded()
{
    const float px = UseOffset ? x + offx : x;
    const float py = UseOffset ? y + offy : y;
    // Rounds to the nearest whole pixel with halves going up: 10.5 becomes 11 and -2.5 becomes -2.
    DrawAt(std::floor(px + 0.5f), std::floor(py + 0.5f));
}

void TSprite::DrawAt(float px, float py)
{
    const TGameImage* drawImage = ImageToDraw();
    if (!drawImage)
        return;
    // The animated frame is used only while the counter is above zero. That is why the animation
    // code parks a counter at 0.01 instead of 0 at its low end.
    const int drawFrame = AnimCounter > 0 ? GetAnimFrame() : ImageFrame;
    DrawShadow(*drawImage, drawFrame, 0);
    DrawImageOrAtlas(*drawImage, px, py, drawFrame);
    if (SecondImage)
        DrawImageOrAtlas(*SecondImage, px + static_cast<float>(SecondImageX), py + static_cast<float>(SecondImageY),
                         SecondImageFrame);
}

const TGameImage* TSprite::ImageToDraw() const
{
    if (AlternativeImage)
        return AlternativeImage.get();
    return image.get();
}

void TSprite::DrawImageOrAtlas(const TGameImage& drawImage, float px, float py, int drawFrame)
{
    if (!drawImage.image)
        return;
    if (drawImage.atlas)
        DrawAtas(drawImage, px, py, drawFrame);
    else
        DrawImageAt(*drawImage.image, px, py, drawFrame, 1);
}

// Copies the entry's own rectangle out of the shared atlas picture at its original size. An entry
// has no frames, so the frame number is ignored. The handle is worked out here from whole-number
// halves: 33 wide gives 16.
void TSprite::DrawAtas(const TGameImage& atlasImage, float px, float py, int /*drawFrame*/)
{
    if (!atlasImage.image)
        return;
    const float rectW = static_cast<float>(atlasImage.w);
    const float rectH = static_cast<float>(atlasImage.h);
    const float handleX = atlasImage.midhandled ? static_cast<float>(atlasImage.w / 2) : 0.0f;
    const float handleY = atlasImage.midhandled ? static_cast<float>(atlasImage.h / 2) : 0.0f;
    DrawSubImageRectAt(*atlasImage.image, px, py, rectW, rectH, static_cast<float>(atlasImage.x),
                       static_cast<float>(atlasImage.y), rectW, rectH, handleX, handleY, 0);
}

void TSprite::DrawShadow(const TGameImage& shadowImage, int drawFrame, int useScroll)
{
    if (!Shadow)
        return;
    TRenderer& target = *Game->Renderer();
    int red = 255;
    int green = 255;
    int blue = 255;
    // The current colour is kept because in a DrawLight pass it carries the light's intensity;
    // without putting it back the picture would be drawn black after its shadow.
    target.GetColor(red, green, blue);
    SetColor(0, 0, 0);
    SetAlpha(ShadowAlpha * Alpha);
    float sx = x + ShadowX + (UseOffset ? offx : 0);
    float sy = y + ShadowY + (UseOffset ? offy : 0);
    if (useScroll)
    {
        sx -= Game->ScrollX;
        sy -= Game->ScrollY;
    }
    DrawImageOrAtlas(shadowImage, sx, sy, drawFrame);
    if (Color)
        SetColor(Color->r, Color->g, Color->b);
    else
        SetColor(red, green, blue);
    SetAlpha(Alpha);
}

// Draws at world coordinates by taking the scroll position off the sprite's place, and passes 1 to
// DrawShadow so that the shadow scrolls along. Unlike DoDraw it does not look at visible and
// leaves SecondImage out.
void TSprite::DrawWithOffset()
{
    const TGameImage* drawImage = ImageToDraw();
    SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    SetRotation(Rotation);
    if (UseAlpha)
        SetAlpha(Alpha);
    if (drawImage)
    {
        const int drawFrame = AnimCounter > 0 ? GetAnimFrame() : ImageFrame;
        DrawShadow(*drawImage, drawFrame, 1);
        const float px = (UseOffset ? x + offx : x) - Game->ScrollX;
        const float py = (UseOffset ? y + offy : y) - Game->ScrollY;
        // Atlas entries still draw only their own rectangle, as everywhere else.
        DrawImageOrAtlas(*drawImage, px, py, drawFrame);
    }
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
}

int TSprite::DrawLight(float intensity, float red, float green, float blue, TGameImageRef lightImage)
{
    if (!visible)
        return 0;
    SetBlend(TBlend::Light);
    SetColor(TruncToInt(intensity * 255 * red), TruncToInt(intensity * 255 * green),
             TruncToInt(intensity * 255 * blue));
    // The light picture stands in for the normal one during this one DoDraw. With null,
    // ImageToDraw falls back to the sprite's own image, which is how Draw makes its glow.
    AlternativeImage = std::move(lightImage);
    DoDraw();
    AlternativeImage.reset();
    SetBlend(TBlend::Alpha);
    SetColor(255, 255, 255);
    return 1;
}

// ---- frame animation ----

int TSprite::GetAnimFrame()
{
    return FrameOfClock(AnimCounter, static_cast<float>(AnimLength), FramesTotal, AnimCounterDir);
}

// Counter direction and reverse together choose the starting end. For direction 0 the counter
// starts at the full length and runs down, showing the first frame first; reversed, it starts at
// 0.01 and runs up from the last frame. For other directions it starts at 0, or at the full length
// when reversed.
void TSprite::SetupAnim(int frames, int ms, int counterDir, int reverse, int randomStart, int pingPong, int loop)
{
    frame = 0;
    FramesTotal = frames;
    AnimLength = TruncToInt(Game->CalcAnimLength(ms));
    AnimCounterDir = counterDir;
    AnimReverse = reverse;
    PingPong = pingPong;
    Loop = loop;
    FrameLength = frames > 0 ? static_cast<float>(AnimLength) / static_cast<float>(frames) : 0.0f;
    if (randomStart)
        RandomiseAnimPos();
    else if (counterDir == 0)
        AnimCounter = reverse ? 0.01f : static_cast<float>(AnimLength);
    else
        AnimCounter = reverse ? static_cast<float>(AnimLength) : 0.0f;
}

void TSprite::RandomiseAnimPos()
{
    // The lower bound keeps the counter above zero, and the max keeps the range valid when
    // AnimLength is 0.
    AnimCounter = Game->Random.Float(0.01f, std::max(0.01f, static_cast<float>(AnimLength)));
}

int TSprite::ManageAnim()
{
    if (FramesTotal < 2)
        return 0;
    // Reverse flips the direction in which the counter runs, while GetAnimFrame maps it by
    // AnimCounterDir alone. The same counter thus means the same frame both ways, and the frames
    // play backwards.
    const bool countingUp = AnimCounterDir != 0 ? AnimReverse == 0 : AnimReverse != 0;
    int result = 0;
    if (countingUp)
    {
        AnimCounter += Step();
        result = AnimBoundsCheckUpper();
    }
    else
    {
        AnimCounter -= Step();
        result = AnimBoundsCheckLower();
    }
    frame = GetAnimFrame();
    return result;
}

int TSprite::AnimBoundsCheckUpper()
{
    const float length = static_cast<float>(AnimLength);
    if (AnimCounter < length)
        return 0;
    if (PingPong)
    {
        // The overshoot is reflected and one frame is skipped so that the end frame is not shown
        // twice. With a length of 1000, 4 frames and a counter of 1010 this gives 1000 - 10 - 250
        // = 740, which in direction 0 is frame 1, right after frame 0.
        AnimCounter = length - (AnimCounter - length) - FrameLength;
        AnimReverse = 0;
        return 1;
    }
    if (!Loop)
        AnimCounter = length;
    else if (LoopCount > 0 && --LoopCount == 0)
    {
        Loop = 0;
        AnimCounter = length;
        return 1;
    }
    else
        AnimCounter -= length;
    // Called at each wrap of a loop. An animation that does not loop stays at its end, so further
    // ManageAnim calls arrive here again, and the function must cope with repeated calls.
    if (AnimStoppedFunction)
        AnimStoppedFunction(*this);
    return 1;
}

int TSprite::AnimBoundsCheckLower()
{
    if (AnimCounter > 0)
        return 0;
    if (PingPong)
    {
        // Mirror image of the upper case: with 4 frames over 1000, a counter of -10 becomes 10 +
        // 250 = 260, so in direction 0 frame 2 follows frame 3.
        AnimCounter = -AnimCounter + FrameLength;
        if (AnimCounter == 0)
            AnimCounter = 0.01f;
        AnimReverse = 1;
        return 1;
    }
    if (!Loop)
        AnimCounter = 0.01f;
    else if (LoopCount > 0 && --LoopCount == 0)
    {
        Loop = 0;
        AnimCounter = 0.01f;
        return 1;
    }
    else
        AnimCounter += static_cast<float>(AnimLength);
    if (AnimStoppedFunction)
        AnimStoppedFunction(*this);
    return 1;
}

// ---- glow, rotation, scale ----

void TSprite::SetGlow(int mode, float glow, float glowSpeed, float minimum, float maximum)
{
    GlowMode = mode;
    Glow = glow;
    GlowSpeed = glowSpeed;
    GlowMin = minimum;
    GlowMax = maximum;
    GlowRange = maximum - minimum;
    if (mode == 3)
    {
        if (!GlowCounter)
            GlowCounter = std::make_shared<TSineCounter>();
        GlowCounter->Init(0, 360, glowSpeed, 0);
    }
}

void TSprite::ManageGlow()
{
    // Mode 2 fades the glow down and stops at zero. Mode 3 swings it: with a range from 0.2 to 0.8
    // and a ratio of -0.5 the glow is 0.2 + 0.6 * 0.5 = 0.5. Other modes leave Glow unchanged, and
    // Draw still shows it if the mode is above zero.
    if (GlowMode == 2 && Glow > 0)
        Glow = std::max(0.0f, Glow - GlowSpeed * Step());
    else if (GlowMode == 3 && GlowCounter)
    {
        GlowCounter->Manage();
        Glow = GlowMin + GlowRange * std::fabs(GlowCounter->ratio);
    }
}

void TSprite::SetupRotation(float rotationSpeed, int ms, int loop, int randomStart)
{
    RotationSpeed = rotationSpeed;
    // A looping rotation has no end, so the duration is not used.
    if (loop)
    {
        RotationLoop = 1;
        if (randomStart)
            Rotation = Game->Random.Float(0, 360);
        return;
    }
    RotationLength = TruncToInt(Game->CalcAnimLength(ms));
    RotationCounter = static_cast<float>(RotationLength);
}

void TSprite::ManageRotation()
{
    if (!RotationLoop)
    {
        if (RotationCounter > 0)
        {
            RotationCounter -= Step();
            Rotation += RotationSpeed * Step();
        }
        return;
    }
    Rotation += RotationSpeed * Step();
    if (Rotation >= 360 || Rotation < 0)
    {
        // Brings the angle back to 0 up to 360 in either direction: 370 becomes 10, and -10 stays
        // -10 after fmod and then becomes 350.
        Rotation = std::fmod(Rotation, 360.0f);
        if (Rotation < 0)
            Rotation += 360;
        if (Rotation >= 360) // a tiny negative angle plus 360 rounds up to 360
            Rotation = 0;
    }
}

void TSprite::SetupScale(float xSpeed, float ySpeed, int ms, int loop)
{
    ScaleXSpeed = xSpeed;
    ScaleYSpeed = ySpeed;
    ScaleLength = TruncToInt(Game->CalcAnimLength(ms));
    ScaleCounter = static_cast<float>(ScaleLength);
    ScaleOldCounter = static_cast<float>(ScaleLength);
    ScaleLoop = loop;
}

void TSprite::ManageScale()
{
    const float step = Step();
    if (ScaleLoop == 0)
    {
        if (ScaleCounter > 0)
        {
            ScaleCounter = std::max(0.0f, ScaleCounter - step);
            ScaleX += ScaleXSpeed * step;
            ScaleY += ScaleYSpeed * step;
        }
        return;
    }
    // ScaleLoop doubles as the phase of the swing: 1 adds the speeds and 2 takes them away. When
    // the counter runs out it is refilled from ScaleOldCounter and the phase changes, so the
    // sprite pulses.
    const float direction = ScaleLoop == 1 ? 1.0f : -1.0f;
    ScaleCounter -= step;
    ScaleX += direction * ScaleXSpeed * step;
    ScaleY += direction * ScaleYSpeed * step;
    if (ScaleCounter <= 0)
    {
        ScaleCounter = ScaleOldCounter;
        ScaleLoop = ScaleLoop == 1 ? 2 : 1;
    }
}

// ---- movement ----

int TSprite::Move()
{
    // The position moves with the old speed and gravity is added afterwards. With dx 2, xgravity 1
    // and a step of 1, x moves by 2 and dx becomes 3 for the next tick.
    const float step = Step();
    x += dx * step;
    y += dy * step;
    if (xgravity != 0)
        dx += xgravity * step;
    if (ygravity != 0)
        dy += ygravity * step;
    return 0;
}

// Same motion as Move, applied to ox and oy; x and y do not follow until ScaleOriginalCoords is
// called. Calling this and Move in one tick would add gravity twice, since both change dx and dy.
void TSprite::MoveOriginalCoords()
{
    const float step = Step();
    ox += dx * step;
    oy += dy * step;
    if (xgravity != 0)
        dx += xgravity * step;
    if (ygravity != 0)
        dy += ygravity * step;
}

void TSprite::MoveLeft()
{
    x -= xspeed * Step();
    BoundsCheck();
}

void TSprite::MoveRight()
{
    x += xspeed * Step();
    BoundsCheck();
}

void TSprite::MoveUp()
{
    y -= yspeed * Step();
    BoundsCheck();
}

void TSprite::MoveDown()
{
    y += yspeed * Step();
    BoundsCheck();
}

void TSprite::MoveForward()
{
    // Rotation 0 points up the screen and 90 points right, because y grows downwards. The speeds
    // are overwritten on each call, so gravity that Move adds does not build up from one call to
    // the next.
    dx = static_cast<float>(std::sin(Radians(Rotation)) * speed);
    dy = static_cast<float>(-std::cos(Radians(Rotation)) * speed);
    Move();
}

void TSprite::MoveAttachedSprite()
{
    if (!AttachedSprite)
        return;
    // Uses this sprite's speed, not the attached one's. Move changes dx and dy after moving, so
    // with gravity the order of the two calls affects how far the attached sprite goes.
    AttachedSprite->x += dx * Step();
    AttachedSprite->y += dy * Step();
}

void TSprite::BoundsCheck()
{
    // Not std::clamp: an image wider than the screen would give it an empty range.
    const float right = static_cast<float>(Game->ScreenWidth) - w2;
    const float bottom = static_cast<float>(Game->ScreenHeight) - h2;
    // Keeps the whole picture on screen, taking x and y as its middle: with a screen 800 wide and
    // a w2 of 20, x stays within 20 to 780. If w2 is 500, the right limit of 300 wins.
    x = std::min(std::max(x, w2), right);
    y = std::min(std::max(y, h2), bottom);
}

int TSprite::OutOfBounds()
{
    int width = 0;
    int height = 0;
    Game->GetResolution(width, height);
    const float left = -Game->WideScreenOffSetX;
    const float right = static_cast<float>(width);
    const float bottom = static_cast<float>(height);
    // A sprite counts as gone only when its whole picture has left. With a left edge at 0 and a
    // picture 40 wide, that means x below -20 when the handle is in the middle, but below -40 when
    // it is at the corner.
    if (image && image->midhandled)
        return x < left - w2 || x > right + w2 || y < left - h2 || y > bottom + h2 ? 1 : 0;
    return x < left - static_cast<float>(w) || x > right || y < left - static_cast<float>(h) || y > bottom ? 1 : 0;
}
