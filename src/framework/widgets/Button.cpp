/*
 * Loads, runs and draws a clickable control. Loading fetches pictures and sounds and ends with
 * Init, which measures the size, so captions, placing and pointer tests come after it. Manage runs
 * once a tick and turns pointer and key state into MouseOver, Clicked, the hover growth and the
 * countdown of the pressed look. Draw reads that state, picks one look and layers shadow, picture,
 * glow and caption. Both shift x and y by offx and offy while they work and put them back before
 * returning, so code outside sees the resting position.
 */
#include "framework/widgets/Button.h"

#include "framework/core/Channel.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Label.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace
{
// The frame size counts from two frames up. With fewer, the whole file is one picture and frameW
// and frameH are ignored, so callers with a still picture pass 0, 0, 1.
TGameImageRef LoadButtonImage(const std::string& path, int frameW, int frameH, int frames)
{
    // Buttons are placed by their top-left corner, whatever the image list's centring says.
    TGameImageRef loaded = frames >= 2 ? TGameImage::CreateAuto(path, frameW, frameH, 0, frames, -1, 0)
                                       : TGameImage::Create(path, -1, 0);
    loaded->MidHandle(0);
    return loaded;
}
} // namespace

// UseMenuPath is still 0 during this load, so the pictures come from ImagePath. A button that
// needs MenuPath must have the flag set before Load is called on it.
std::shared_ptr<TButton> TButton::CreateSpecial(const std::string& imageName, const std::string& imageMO,
                                                const std::string& soundMO, const std::string& soundClick)
{
    auto button = std::make_shared<TButton>();
    button->Load(imageName, imageMO, soundMO, soundClick, 0, 0, 1, "");
    return button;
}

std::string TButton::GetPath()
{
    return UseMenuPath ? Game->MenuPath : Game->ImagePath;
}

void TButton::Load(const std::string& imageName, const std::string& imageMO, const std::string& soundMO,
                   const std::string& soundClick, int frameW, int frameH, int frames, const std::string& checkImage)
{
    SetName(imageName);
    // Private channels are made just for a game without a channel pool; PlayOn makes the same
    // choice when it plays.
    if (!Game->Channels)
    {
        ChannelMouseOver = Game->NewChannel();
        ChannelClick = Game->NewChannel();
    }
    LoadImages(imageName, imageMO, frameW, frameH, frames, checkImage);
    if (!soundMO.empty())
        SoundMouseOver = TGameSound::Create(Game->SoundPath + soundMO + ".wav", 0);
    if (!soundClick.empty())
        SoundClick = TGameSound::Create(Game->SoundPath + soundClick + ".wav", 0);
    // Comes after LoadImages so that GetSize runs with the picture already set.
    Init();
}

void TButton::LoadImages(const std::string& imageName, const std::string& imageMO, int frameW, int frameH,
                         int frames, const std::string& checkImage)
{
    SetImage(LoadButtonImage(GetPath() + imageName + ".png", frameW, frameH, frames));
    if (frames >= 2)
        FramesTotal = frames;
    // Cut into the same frames as the normal picture, because DrawLook uses one frame number for
    // both.
    if (!imageMO.empty())
        ImageMouseOver = LoadButtonImage(GetPath() + imageMO + ".png", frameW, frameH, frames);
    if (!checkImage.empty())
        ImageCheck = LoadButtonImage(GetPath() + checkImage + ".png", 0, 0, 1);
}

void TButton::LoadDisabled(const std::string& imageName)
{
    ImageDisabled = LoadButtonImage(GetPath() + imageName + ".png", 0, 0, 1);
}

void TButton::LoadMouseClick(const std::string& imageName, int ms)
{
    ImageMouseClick = LoadButtonImage(GetPath() + imageName + ".png", 0, 0, 1);
    // Turns milliseconds into the ticks that Manage counts down. Without a pressed picture Click
    // does not start the countdown, so a duration alone has no effect.
    MouseClickDuration = Game->CalcAnimLength(ms);
}

void TButton::Init()
{
    GetSize();
    // Resets click, hover, countdown and glow level, but leaves the glow mode and the hover growth
    // alone.
    ClearClick();
}

void TButton::Kill()
{
    // The channels are this button's own only when there is no pool, so they are stopped before
    // being released. Sounds playing through a pool are left to it.
    if (!Game->Channels)
    {
        if (ChannelMouseOver)
            ChannelMouseOver->Stop();
        if (ChannelClick)
            ChannelClick->Stop();
        ChannelMouseOver.reset();
        ChannelClick.reset();
    }
    Caption.reset();
    TSprite::Kill();
}

void TButton::Precache()
{
    for (const TGameImageRef& look : {image, ImageMouseOver, ImageDisabled, ImageMouseClick})
        if (look)
            look->Precache();
}

// ---- caption and placement ----

void TButton::SetupCaption(const std::string& text, std::shared_ptr<TImageFont> imageFont,
                           std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow,
                           std::shared_ptr<TColor> inverseColour, int alignment)
{
    // The anchor is worked out once from the current position and size, so the button must be
    // loaded first. Later moves should go through MoveTo or MoveBy, which carry the caption along;
    // writing x or y directly leaves it behind.
    Caption = TLabel::CreateSpecial(text, x + w2, y + h2, alignment, 0, 1);
    Caption->Init(std::move(imageFont), std::move(colour), std::move(shadow), 0, std::move(inverseColour), "");
}

void TButton::SetupCaptionDown(TColor colour, float scale, float offX, float offY)
{
    // Used by DrawLook while the pressed picture shows. Scale and offsets are multiplied by the
    // hover growth there, so an offset of 2 on a button grown to 1.5 becomes 3.
    CaptionDownColor = colour;
    CaptionDownScale = scale;
    CaptionDownOffsetX = offX;
    CaptionDownOffsetY = offY;
}

void TButton::MoveTo(float toX, float toY)
{
    // Passes the distance on, so the caption keeps its place relative to the button: from x 100 to
    // 140 both move by 40.
    MoveBy(toX - x, toY - y);
}

void TButton::MoveBy(float byX, float byY)
{
    x += byX;
    y += byY;
    if (Caption)
    {
        Caption->X += byX;
        Caption->Y += byY;
    }
}

void TButton::CentreX(float newY)
{
    MoveTo(static_cast<float>((Game->ScreenWidth - w) / 2), newY);
}

// ---- effects ----

void TButton::SetFixedGlowOnMO(float maximum, float glowSpeed, int useMO)
{
    // Stores the settings; the glow itself starts when FixedGlowOnMOActivate runs on hover. useMO
    // keeps the mouse-over picture in place after the pointer has left, for as long as some glow
    // remains.
    FixedGlowOnMO = 1;
    FixedGlowOnMOUseMO = useMO;
    GlowMax = maximum;
    GlowSpeed = glowSpeed;
}

void TButton::SetAutoGlow(float minimum, float maximum, float glowSpeed, int autoGlowOnMO)
{
    // Takes effect at once instead of waiting for the pointer. autoGlowOnMO decides whether
    // DrawLook may also lay this glow over the mouse-over picture.
    SetGlow(3, maximum, glowSpeed, minimum, maximum);
    AutoGlowOnMO = autoGlowOnMO;
}

void TButton::SetupScaleOnMO(float maximum, float upSpeed, float downSpeed)
{
    // maximum is a size factor and the speeds are the change per unit of Delta(). With 1.2, 0.03
    // and 0.01, and a Delta() of 1, growing takes 7 ticks and shrinking about 20. A maximum of 1
    // or less switches growth off.
    ScaleOnMOMax = maximum;
    ScaleOnMOUpSpeed = upSpeed;
    ScaleOnMODownSpeed = downSpeed;
}

void TButton::FixedGlowOnMOActivate()
{
    // Manage calls this on each tick the pointer is over the button, which renews the glow. It is
    // held back while the pressed look counts down.
    if (FixedGlowOnMO && MouseClickCounter <= 0)
        SetGlow(2, GlowMax, GlowSpeed, 0, GlowMax);
}

void TButton::ManageScaleOnMO()
{
    ScaleOnMO = std::max(1.0f, ScaleOnMO - ScaleOnMODownSpeed * Delta());
}

// ---- sounds ----

void TButton::PlayOn(const std::shared_ptr<TGameSound>& sound, std::shared_ptr<TChannel>& privateChannel)
{
    if (!sound)
        return;
    // The pool takes precedence. With neither a pool nor a private channel the button stays
    // silent, and a null sound simply means none was loaded.
    if (Game->Channels)
        Game->Channels->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    else if (privateChannel)
        sound->PlayInChannel(privateChannel, 0.0f);
}

void TButton::PlayMouseOver()
{
    PlayOn(SoundMouseOver, ChannelMouseOver);
}

void TButton::PlayClick()
{
    PlayOn(SoundClick, ChannelClick);
}

void TButton::PlayClick2()
{
    PlayOn(SoundClick2, ChannelClick);
}

// ---- input ----

bool TButton::AcceptsClicks() const
{
    return Active && (!Disabled || ClickDisabled);
}

void TButton::ClearClick()
{
    Clicked = 0;
    MouseClickCounter = 0;
    MouseOver = 0;
    Glow = 0;
}

int TButton::Click(int repeat)
{
    // The running countdown refuses further clicks, so one press cannot count twice while the
    // pressed look shows. ClickWhenDown lifts this.
    if (MouseClickCounter > 0 && !ClickWhenDown)
        return 0;
    // Clicked is still set when clicks follow on consecutive ticks, so the sound plays for the
    // first of them alone. A repeat click without SoundClick2 falls back to the normal sound.
    if (!Clicked && !NoSound)
    {
        if (repeat && SoundClick2)
            PlayClick2();
        else
            PlayClick();
    }
    Clicked = 1;
    if (ImageMouseClick)
        MouseClickCounter = MouseClickDuration;
    return 1;
}

void TButton::SimulateClick()
{
    // Must come before Click: a click with a pressed picture starts the countdown, and the glow
    // would then be refused.
    FixedGlowOnMOActivate();
    if (Click(0))
        MouseOver = 1;
}

int TButton::MouseOverButton()
{
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    // The right and bottom edges are outside: with x 100 and w 50, 149 counts and 150 does not, so
    // two buttons that touch never both claim the pointer.
    const bool inside = mouseX >= x && mouseX < x + static_cast<float>(w) && mouseY >= y &&
                        mouseY < y + static_cast<float>(h);
    if (!inside)
        return 0;
    return MouseOverUserFunction && MouseOverUserFunction() != 0 ? 0 : 1;
}

void TButton::Manage()
{
    bool shrink = true;
    if (!AcceptsClicks())
    {
        MouseOver = 0;
        Clicked = 0;
        // A button that takes no clicks still lets a hover glow run on instead of freezing it part
        // way.
        if (FixedGlowOnMO)
            ManageGlow();
    }
    else
    {
        ManageAnim();
        if (GlowMode > 0)
            ManageGlow();
        // The pointer is tested where Draw shows the button, offset included.
        x += offx;
        y += offy;
        if (!MouseOverButton())
        {
            MouseOver = 0;
            Clicked = 0;
        }
        else
        {
            shrink = false;
            // MouseOver is left unchanged while the countdown runs, so the hover sound cannot play
            // during the pressed look.
            if (MouseClickCounter <= 0)
            {
                if (!MouseOver && !NoSound)
                    PlayMouseOver();
                MouseOver = 1;
            }
            FixedGlowOnMOActivate();
            if (Game->Mouse->h1 > 0)
                Click(0);
            else
                Clicked = 0;
            if (ScaleOnMOMax > 1)
                ScaleOnMO = std::min(ScaleOnMOMax, ScaleOnMO + ScaleOnMOUpSpeed * Delta());
        }
        x -= offx;
        y -= offy;
        // Runs after the pointer test, which clears Clicked when the pointer is elsewhere; done
        // earlier, a key press would be wiped in the same tick.
        if (OKButton && (KeyHit(Key::Enter) || (OKButtonUseSpace && KeyHit(Key::Space))))
            SimulateClick();
    }
    if (shrink)
        ManageScaleOnMO();
    // Stands outside the branches so that a button disabled by its own click is still released.
    // StayDown freezes the countdown, which holds the pressed look until ClearClick.
    if (MouseClickCounter > 0 && !StayDown)
        MouseClickCounter = std::max(0.0f, MouseClickCounter - Delta());
}

void TButton::ManageNoSound()
{
    // Silences a full Manage, clicks included. If the pointer is already over the button,
    // MouseOver gets set here, so the next normal tick does not play the hover sound.
    NoSound = 1;
    Manage();
    NoSound = 0;
}

// ---- drawing ----

void TButton::DrawGlowOver(const TGameImage& look, int lookFrame, bool lit)
{
    if (!lit || Glow <= 0 || !visible)
        return;
    SetBlend(TBlend::Light);
    // Grey level for a second pass of the same picture in light blend: Glow 0.5 gives 127, and 1
    // or more gives 255.
    const int level = std::clamp(static_cast<int>(Glow * 255), 0, 255);
    SetColor(level, level, level);
    DrawImageOrAtlas(look, x, y, lookFrame);
    SetBlend(TBlend::Alpha);
    SetColor(255, 255, 255);
}

void TButton::DrawCaption(const std::optional<TColor>& colour, int mouseOverColour, float scale, float shiftX,
                          float shiftY)
{
    if (!Caption)
        return;
    TRenderer& target = *Game->Renderer();
    // The renderer's scale is shared with whatever is drawn next, so it is saved here and put back
    // at the end, as are the caption's alpha and rounding.
    const float savedScaleX = target.GetScaleX();
    const float savedScaleY = target.GetScaleY();
    target.SetScale(scale, scale);
    const float savedAlpha = Caption->Alpha;
    Caption->Alpha = UseAlpha ? Alpha : 1.0f;
    // Scaled text looks wrong when each line snaps to whole pixels.
    OldRoundedCoords = Caption->RoundCoords;
    if (scale != 1.0f)
        Caption->RoundCoords = 0;
    const float drawX = offx + shiftX;
    const float drawY = offy + shiftY;
    // An explicit colour wins over the mouse-over one.
    if (colour)
    {
        Caption->ApplyCustomColor(*colour);
        Caption->Draw(drawX, drawY, 0);
    }
    else if (mouseOverColour)
    {
        Caption->ApplyInverse();
        Caption->Draw(drawX, drawY, 0);
    }
    else
        Caption->Draw(drawX, drawY, 1);
    Caption->Alpha = savedAlpha;
    Caption->RoundCoords = OldRoundedCoords;
    target.SetScale(savedScaleX, savedScaleY);
}

// Draws one look (shadow first) with the sprite's scale and alpha in force, at the current position.
void TButton::DrawLook()
{
    // The looks are tried in the order pressed, mouse-over, normal, disabled. A disabled button
    // that still accepts clicks therefore shows the first two as well.
    const bool glowLit = GlowMode > 0 && Glow > 0;
    const bool growing = ScaleOnMO > 1;
    const float captionScale = growing ? ScaleOnMO : 1.0f;
    const int currentFrame = AnimCounter > 0 ? GetAnimFrame() : ImageFrame;
    auto drawImage = [&](const TGameImage& look, int lookFrame) {
        SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
        if (UseAlpha)
            SetAlpha(Alpha);
        DrawShadow(look, 0, 0);
        DrawImageOrAtlas(look, x, y, lookFrame);
    };
    if (MouseClickCounter > 0 && ImageMouseClick)
    {
        drawImage(*ImageMouseClick, 0);
        DrawGlowOver(*ImageMouseClick, 0, glowLit);
        DrawCaption(CaptionDownColor, 0, CaptionDownScale * captionScale, CaptionDownOffsetX * captionScale,
                    CaptionDownOffsetY * captionScale);
    }
    else if (ImageMouseOver && (MouseOver || (FixedGlowOnMOUseMO && glowLit)))
    {
        drawImage(*ImageMouseOver, currentFrame);
        // Over the mouse-over picture the glow needs a hover or auto glow set up for it, and
        // UseGlowOnMO as a master switch.
        DrawGlowOver(*ImageMouseOver, currentFrame, glowLit && (FixedGlowOnMO || AutoGlowOnMO) && UseGlowOnMO);
        DrawCaption(std::nullopt, 1, captionScale, 0, 0);
    }
    else if (!Disabled || !ImageDisabled)
    {
        // A button without a picture still draws its caption. This branch also serves a disabled
        // button that has no disabled picture, with the disabled caption colour.
        if (image)
            drawImage(*image, currentFrame);
        if (image)
            DrawGlowOver(*image, currentFrame, glowLit);
        DrawCaption(Disabled ? CaptionDisabledColor : std::nullopt, 0, captionScale, 0, 0);
    }
    else
    {
        drawImage(*ImageDisabled, 0);
        DrawCaption(CaptionDisabledColor, 0, captionScale, 0, 0);
    }
}

int TButton::Draw()
{
    if (!Active && !AlwaysDraw)
        return 0;
    SetBlend(TBlend::Alpha);
    const float savedX = x;
    const float savedY = y;
    const float savedScaleX = ScaleX;
    const float savedScaleY = ScaleY;
    x += offx;
    y += offy;
    if (ScaleOnMO > 1)
    {
        // Grow around the centre; the caption stays centred by itself.
        ScaleX = ScaleY = ScaleOnMO;
        // Half of the added size goes to each side: a width of 100 at scale 1.2 becomes 120, so x
        // moves left by 10.
        x += (1 - ScaleOnMO) * static_cast<float>(w) / 2;
        y += (1 - ScaleOnMO) * static_cast<float>(h) / 2;
    }
    DrawLook();
    // The extra pictures below keep their own size, though they follow the shifted corner.
    SetScale(1, 1);
    if (checked && ImageCheck)
        DrawImageOrAtlas(*ImageCheck, x, y, 0);
    if (AlternativeImage)
        DrawImageOrAtlas(*AlternativeImage, x + w2, y + h2, 0);
    if (SecondImage)
        DrawImageOrAtlas(*SecondImage, x + static_cast<float>(SecondImageX), y + static_cast<float>(SecondImageY),
                         SecondImageFrame);
    x = savedX;
    y = savedY;
    ScaleX = savedScaleX;
    ScaleY = savedScaleY;
    SetAlpha(1);
    return 1;
}
