#pragma once

#include "framework/core/Color.h"
#include "framework/resources/GameImage.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TAnimation;
class TGameChannel;
class TGameSound;
class TImageFont;
class TLabel;
class TMenu;
class TShadow;
class TSprite;

// One of the up to four pictures a dialog draws over its panel.
struct TDialogPicture
{
    TGameImageRef Picture;
    int X = 0;
    int Y = 0;
    int Frame = 0;
    float Scale = 1;
    float Angle = 0;
    std::shared_ptr<TShadow> Shadow;
    TColor Color;
};

// A panel over the current screen with a caption, pictures, a header and a button menu, that slides or fades in
// and out and reports a close result. The owner calls Manage each tick (0 while open, the result once closed),
// Draw each frame after its own drawing, and Kill when done. The OK, Yes/No and text-entry dialogs derive from it.
class TDialog
{
public:
    virtual ~TDialog() = default;

    std::shared_ptr<TLabel> Caption;
    TGameImageRef Background; // none: a filled rectangle in DialogColor
    int Active = 0;           // open: managed and drawn
    int Disabled = 0;         // the menu takes no input
    std::shared_ptr<TShadow> Shadow;
    int DrawHighlight = 1;
    int w = 0;
    int h = 0;
    int x = 0;
    int y = 0;
    int Border = 20;
    TColor DialogColor{150, 150, 150, 1.0f};
    std::shared_ptr<TMenu> Menu;
    int MenuShow = 1;
    int Centre = 1;
    int FixedWidth = 0;
    int WordWrapWidth = 0;
    int ReenableEscapeKey = 1;
    int OldIgnoreEscapeKey = 0;
    int CaptionOX = 0; // both 0: automatic placement
    int CaptionOY = 0;
    int CaptionOffsetX = 0;
    int CaptionOffsetY = 0;
    int CaptionCentreVert = 0;
    int MenuOX = 0; // both 0: automatic placement
    int MenuOY = 0;
    std::shared_ptr<TSprite> Header;
    std::string Ext = ".png";
    std::shared_ptr<TLabel> TextHeader;
    std::array<TDialogPicture, 4> Pictures;
    std::shared_ptr<TAnimation> TransitionIn;
    std::shared_ptr<TAnimation> TransitionOut;
    int Transitioning = 0; // 0 none, 1 opening, 2 closing
    float DimBackground = 0;
    int FadeDialog = 0;
    int CloseResultTemp = 0;
    int CloseResult = 0;
    std::shared_ptr<TGameChannel> FadeChannel;
    int Slide = 0; // 1 from the top, 2 right, 3 bottom, 4 left; 5 picks one of them at random
    int SlideSine = 0;
    int SlideExtra = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    float Alpha = 1;
    std::shared_ptr<TGameSound> ActivateSound;
    std::shared_ptr<TGameSound> SlideInSound;
    std::shared_ptr<TGameSound> SlideOutSound;
    float rotateImage = 0;

    // A non-zero width fixes the width: the caption word-wraps to it.
    virtual void Init(const std::string& caption, TGameImageRef background, int width, int height, int left,
                      int top);
    // Opens the dialog: sizes and places it, holds Escape off for the screen, and marks it active.
    virtual void Start();
    virtual void SetupCaption(std::shared_ptr<TImageFont> font, std::shared_ptr<TColor> colour,
                              std::shared_ptr<TShadow> shadow);
    virtual void SetupTextHeader(const std::string& text, std::shared_ptr<TImageFont> font,
                                 std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow, float headerX,
                                 float headerY);
    virtual void SetSlide(int slide, int sine);
    // Times in ms; 0 means no timeline for that direction.
    virtual void SetTransitions(int inMs, int outMs, float dim, int fadeDialog, int slide, int slideSine);
    virtual void CalcAll();
    virtual void CalcSize();
    virtual void CalcXY();
    virtual void CalcOffset();
    virtual int CaptionGetCentredX();
    virtual void HeaderLoad(const std::string& file, float headerX, float headerY);
    virtual void SetLabelsXY();
    virtual void MenuPosition();
    // Moves each button of the menu to its place on the dialog (from the dialog's top-left corner), in button
    // order, then runs the menu once.
    void PlaceButtonsAt(const std::vector<std::pair<float, float>>& spots);
    virtual int MenuGetCentredX();
    virtual int Manage();
    // 0 when inactive, else 1 (also in the tick in which closing completes).
    virtual int ManageCore();
    // 1 in the tick in which the closing timeline ends.
    virtual int ManageTransitions();
    virtual int Draw();
    virtual void SetAlphas(float alpha);
    virtual void SetWordWrap(int width);
    virtual void DoDrawHighlight();
    // Without a closing timeline the dialog finalises at once and the result is returned; otherwise 0.
    virtual int Close(int result);
    virtual void Finalise();
    // Also safe on an open dialog: what Start switched off is switched back on.
    virtual void Kill();

protected:
    // The slide progress: 1 = fully off screen, 0 = in place.
    float SlideProgress() const;
    // The dialog's alpha and the veil's for this frame.
    void TransitionLevels(float& dialogAlpha, float& veil) const;
    void DrawPanel(float dialogAlpha);
    void DrawPictures(float dialogAlpha);
    // Places the menu centred under the content, or at (MenuOX, MenuOY), then lets it settle silently.
    void PlaceMenuAtBottom();
    float CaptionHeight() const;
    float MenuHeight() const;
    bool CaptionWraps() const;
};

// Plays a dialog sound through the channel pool; answers the channel, or none.
std::shared_ptr<TGameChannel> PlayDialogSound(const std::shared_ptr<TGameSound>& sound);
