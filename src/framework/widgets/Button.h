#pragma once

#include "framework/core/Color.h"
#include "framework/resources/GameImage.h"
#include "framework/widgets/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TChannel;
class TGameSound;
class TImageFont;
class TLabel;
class TShadow;

// Every clickable control: a sprite with normal, mouse-over, pressed, disabled and checked looks, hover and click
// sounds, a caption, and glow or grow effects on hover. Menus run and draw them; screens read Clicked.
class TButton : public TSprite
{
public:
    TGameImageRef ImageDisabled;
    TGameImageRef ImageMouseClick;
    TGameImageRef ImageMouseOver;
    TGameImageRef ImageCheck;
    int checked = 0;
    std::shared_ptr<TGameSound> SoundMouseOver;
    std::shared_ptr<TGameSound> SoundClick;
    std::shared_ptr<TGameSound> SoundClick2; // played for a repeat click, Click(1)
    std::shared_ptr<TLabel> Caption;
    std::optional<TColor> CaptionDisabledColor;
    int Active = 1;
    int AlwaysDraw = 0;
    int Animated = 0;
    // A disabled button still accepts clicks unless this is 0 (see AcceptsClicks).
    int ClickDisabled = 1;
    int ClickWhenDown = 0;
    int Disabled = 0;
    int OKButton = 0; // Enter (and Space while OKButtonUseSpace) clicks it
    int OKButtonUseSpace = 1;
    int StayDown = 0;
    int UseGlowOnMO = 1;
    int UseMenuPath = 0;
    // When set and it answers non-zero, the mouse does not count as over the button.
    std::function<int()> MouseOverUserFunction;
    int Clicked = 0; // set only in the tick of the click
    int MouseOver = 0;
    int AutoGlowOnMO = 0;
    std::optional<TColor> CaptionDownColor;
    float CaptionDownScale = 1;
    float CaptionDownOffsetX = 0;
    float CaptionDownOffsetY = 0;
    std::shared_ptr<TChannel> ChannelMouseOver; // only when the game has no channel pool
    std::shared_ptr<TChannel> ChannelClick;
    int FixedGlowOnMO = 0;
    int FixedGlowOnMOUseMO = 0;
    float MouseClickCounter = 0; // ticks of the pressed look left
    float MouseClickDuration = 0;
    int NoSound = 0;
    int OldRoundedCoords = 0;
    float ScaleOnMOMax = 1; // above 1: grow on hover
    float ScaleOnMO = 1;
    float ScaleOnMOUpSpeed = 0.03f;
    float ScaleOnMODownSpeed = 0.01f;
    int data = 0;
    TGameImageRef extraImage;

    virtual void ClearClick();
    // Accepts a click unless the pressed look is still showing; repeat marks an auto-repeat click.
    virtual int Click(int repeat);
    static std::shared_ptr<TButton> CreateSpecial(const std::string& imageName, const std::string& imageMO,
                                                  const std::string& soundMO, const std::string& soundClick);
    virtual void DrawCaption(const std::optional<TColor>& colour, int mouseOverColour, float scale, float shiftX,
                             float shiftY);
    virtual void FixedGlowOnMOActivate();
    // MenuPath when UseMenuPath is set, else ImagePath.
    virtual std::string GetPath();
    // Images from GetPath() + name + ".png", sounds from SoundPath + name + ".wav"; empty names are skipped.
    // A missing normal or mouse-over picture is fatal.
    virtual void Load(const std::string& imageName, const std::string& imageMO, const std::string& soundMO,
                      const std::string& soundClick, int frameW, int frameH, int frames,
                      const std::string& checkImage);
    virtual void LoadDisabled(const std::string& imageName);
    virtual void LoadImages(const std::string& imageName, const std::string& imageMO, int frameW, int frameH,
                            int frames, const std::string& checkImage);
    virtual void LoadMouseClick(const std::string& imageName, int ms);
    // Whether the pointer is over the button's rectangle and the user function lets it count.
    virtual int MouseOverButton();
    virtual void Manage();
    virtual void ManageNoSound();
    virtual void ManageScaleOnMO();
    virtual void MoveBy(float byX, float byY);
    virtual void MoveTo(float toX, float toY);
    virtual void PlayClick();
    virtual void PlayClick2();
    virtual void PlayMouseOver();
    virtual void Precache();
    virtual void SetFixedGlowOnMO(float maximum, float glowSpeed, int useMO);
    virtual void SetAutoGlow(float minimum, float maximum, float glowSpeed, int autoGlowOnMO);
    // alignment: 0 left, 1 centre, 2 right; the caption is centred vertically on the button.
    virtual void SetupCaption(const std::string& text, std::shared_ptr<TImageFont> imageFont,
                              std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow,
                              std::shared_ptr<TColor> inverseColour, int alignment);
    virtual void SetupCaptionDown(TColor colour, float scale, float offX, float offY);
    virtual void SetupScaleOnMO(float maximum, float upSpeed, float downSpeed);
    // Clicks the button as if by mouse (the OK key does this).
    virtual void SimulateClick();

    void CentreX(float newY) override;
    int Draw() override;
    void Init() override;
    void Kill() override;

    // Whether a click reaches the owner: never for an inactive button, and for a disabled one only while
    // ClickDisabled is set. Screens that must refuse disabled buttons set ClickDisabled to 0.
    bool AcceptsClicks() const;

private:
    void DrawLook();
    void DrawGlowOver(const TGameImage& look, int lookFrame, bool lit);
    void PlayOn(const std::shared_ptr<TGameSound>& sound, std::shared_ptr<TChannel>& privateChannel);
};
