/*
 * Opens, runs, closes and draws a dialog panel with caption, headers, menu and pictures. Start
 * fixes size and position, then Manage runs each tick and Draw paints the result. Transitioning
 * ties them together: 0 at rest, 1 while opening, 2 while closing. x and y hold the resting place
 * throughout; a slide changes just OffsetX and OffsetY, which drawing adds. Close either ends the
 * dialog at once or starts the closing timeline, and Finalise then publishes the result.
 */
#include "framework/widgets/Dialog.h"

#include "framework/core/Channel.h"
#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameChannel.h"
#include "framework/core/KeyTables.h"
#include "framework/resources/Label.h"
#include "framework/resources/Shadow.h"
#include "framework/widgets/Animation.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Sprite.h"

#include <algorithm>

std::shared_ptr<TGameChannel> PlayDialogSound(const std::shared_ptr<TGameSound>& sound)
{
    // Dialog sounds need the channel pool; without it they are silent and the result is null, so
    // callers that keep the channel must test it.
    if (!sound || !Game->Channels)
        return nullptr;
    return Game->Channels->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
}

void TDialog::Init(const std::string& caption, TGameImageRef background, int width, int height, int left, int top)
{
    Caption = TLabel::CreateSpecial(caption, 0, 0, 1, 0, 0);
    Background = std::move(background);
    // Fill colour for a panel without a background picture.
    DialogColor = TColor{150, 150, 150, 1.0f};
    w = std::max(0, width);
    h = std::max(0, height);
    // A width of 0 or less leaves the width to the caption, and CalcSize then does no wrapping.
    FixedWidth = width > 0 ? 1 : 0;
    x = left;
    y = top;
}

void TDialog::SetupCaption(std::shared_ptr<TImageFont> font, std::shared_ptr<TColor> colour,
                           std::shared_ptr<TShadow> shadow)
{
    // Needs the label made by Init, so Init has to run first.
    Caption->Init(std::move(font), std::move(colour), std::move(shadow), 0, nullptr, "");
}

void TDialog::SetupTextHeader(const std::string& text, std::shared_ptr<TImageFont> font,
                              std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow, float headerX,
                              float headerY)
{
    // The position is in screen coordinates. CalcAll does not place headers, so they do not follow
    // a panel that gets centred.
    TextHeader = TLabel::CreateSpecial(text, headerX, headerY, 1, 0, 0);
    TextHeader->Init(std::move(font), std::move(colour), std::move(shadow), 0, nullptr, "");
}

void TDialog::HeaderLoad(const std::string& file, float headerX, float headerY)
{
    Header = TSprite::Create(headerX, headerY, Game->ImagePath + file + Ext);
}

void TDialog::SetWordWrap(int width)
{
    // Wrapping is worked out just for fixed-width panels. A positive width wraps there, 0 wraps at
    // the panel's inner width, and a negative one turns wrapping off.
    FixedWidth = 1;
    WordWrapWidth = width;
}

void TDialog::SetSlide(int slide, int sine)
{
    // 5 is replaced by a random side here, so the side is settled before any offset is computed.
    Slide = slide == 5 ? RandInt(1, 4) : std::clamp(slide, 0, 4);
    SlideSine = sine;
    // Text that snaps to whole pixels jitters while it moves.
    if (Slide != 0)
    {
        if (Caption)
            Caption->RoundCoords = 0;
        if (TextHeader)
            TextHeader->RoundCoords = 0;
    }
}

void TDialog::SetTransitions(int inMs, int outMs, float dim, int fadeDialog, int slide, int slideSine)
{
    SetSlide(slide, slideSine);
    // The opening begins here, not in Start. The timeline counts down, so its ratio falls from 1
    // to 0 and can serve directly as the distance still to travel.
    if (inMs > 0)
    {
        TransitionIn = TAnimation::Create(inMs, 0, 0, 0, 0);
        TransitionIn->Start();
        Transitioning = 1;
        CalcOffset();
        PlayDialogSound(SlideInSound);
    }
    // Only prepared here; Close starts it. With outMs at 0 or less no closing timeline is made.
    if (outMs > 0)
        TransitionOut = TAnimation::Create(outMs, 0, 0, 0, 0);
    DimBackground = dim;
    FadeDialog = fadeDialog;
}

// ---- size and placement ----

float TDialog::CaptionHeight() const
{
    return Caption ? Caption->CalcHeight() : 0.0f;
}

float TDialog::MenuHeight() const
{
    return Menu ? static_cast<float>(Menu->CalcHeight()) : 0.0f;
}

bool TDialog::CaptionWraps() const
{
    return Caption && Caption->WordWrap > 0;
}

void TDialog::CalcSize()
{
    if (!Caption)
        return;
    const float captionWidth = Caption->CalcWidth();
    // A background picture sets both sizes, overriding those given to Init.
    if (Background)
    {
        w = Background->w;
        h = Background->h;
    }
    else if (!FixedWidth)
        w = 2 * Border + static_cast<int>(captionWidth);
    if (!FixedWidth)
        return;
    // Wrap only when the caption is too wide. With w 300, Border 20 and no wrap width set, a
    // caption 400 wide wraps at 260, while one 250 wide stays on one line.
    int wrap = 0;
    if (WordWrapWidth > 0 && static_cast<float>(WordWrapWidth) < captionWidth)
        wrap = WordWrapWidth;
    else if (WordWrapWidth == 0 && captionWidth > static_cast<float>(w - 2 * Border))
        wrap = w - 2 * Border;
    // A panel narrower than its borders has no room to wrap into: the caption stays one line.
    if (wrap > 0)
    {
        Caption->WordWrap = wrap;
        Caption->PreCalcWordWrap();
    }
}

void TDialog::CalcXY()
{
    // Without Centre the position given to Init stands.
    if (!Centre)
        return;
    x = (Game->ScreenWidth - w) / 2;
    y = (Game->ScreenHeight - h) / 2;
}

void TDialog::SetLabelsXY()
{
    if (!Caption)
        return;
    // Both at 0 means automatic placing; any other pair is taken as screen coordinates. The
    // CaptionOffset values are added in either case.
    if (CaptionOX == 0 && CaptionOY == 0)
    {
        Caption->X = static_cast<float>(CaptionGetCentredX());
        // A caption of height 40 in a panel at y 100 with h 200 lands at 180. A single line that
        // is not centred starts one Border below the top.
        if (CaptionWraps() || CaptionCentreVert)
            Caption->Y = static_cast<float>(y) + static_cast<float>(h) / 2 - CaptionHeight() / 2;
        else
            Caption->Y = static_cast<float>(y + Border);
    }
    else
    {
        Caption->X = static_cast<float>(CaptionOX);
        Caption->Y = static_cast<float>(CaptionOY);
    }
    Caption->X += static_cast<float>(CaptionOffsetX);
    Caption->Y += static_cast<float>(CaptionOffsetY);
}

int TDialog::CaptionGetCentredX()
{
    return x + w / 2;
}

int TDialog::MenuGetCentredX()
{
    // Gives the menu's left edge, unlike the caption's X, which is a centre line: x 100, w 400 and
    // a menu 200 wide give 200.
    return Menu ? x + (w - Menu->CalcWidth()) / 2 : x;
}

void TDialog::CalcAll()
{
    // The order matters: centring needs the final size, and the labels need both size and
    // position.
    CalcSize();
    CalcXY();
    SetLabelsXY();
}

void TDialog::MenuPosition()
{
    if (Menu)
        Menu->ManageNoSound(OffsetX, OffsetY);
}

void TDialog::PlaceButtonsAt(const std::vector<std::pair<float, float>>& spots)
{
    if (!Menu)
        return;
    // Spots are relative to the panel's corner and matched by index; surplus buttons stay where
    // they are and surplus spots are ignored.
    for (std::size_t i = 0; i < Menu->Buttons.size() && i < spots.size(); ++i)
        Menu->Buttons[i]->MoveTo(static_cast<float>(x) + spots[i].first, static_cast<float>(y) + spots[i].second);
    // The qualified call runs this class's version, so a derived MenuPosition can use this helper
    // without calling itself again.
    TDialog::MenuPosition();
}

void TDialog::PlaceMenuAtBottom()
{
    if (!Menu || Menu->Buttons.empty())
        return;
    if (MenuOX == 0 && MenuOY == 0)
    {
        Menu->SetX(static_cast<float>(MenuGetCentredX()));
        // The menu's lower edge ends one Border above the panel's: y 100, h 200, menu height 40
        // and Border 20 give 240.
        Menu->SetY(static_cast<float>(y + h - Menu->CalcHeight() - Border));
    }
    else
    {
        Menu->SetX(static_cast<float>(MenuOX));
        Menu->SetY(static_cast<float>(MenuOY));
    }
    TDialog::MenuPosition();
}

// ---- opening and closing ----

void TDialog::Start()
{
    CalcAll();
    MenuPosition();
    // Saved before it is overwritten, so that Finalise or Kill can restore it. Start should
    // therefore run once per opening.
    OldIgnoreEscapeKey = Game->IgnoreEscapeKey;
    Game->IgnoreEscapeKey = 1;
    Active = 1;
    if (Slide == 5)
        SetSlide(5, SlideSine);
    // SetTransitions may have computed the offset before the size and position were final, so it
    // is computed again.
    CalcOffset();
}

float TDialog::SlideProgress() const
{
    // The result is the share of the way off screen: 1 is fully out, 0 is at rest. Opening runs
    // from 1 to 0 and closing from 0 to 1, and SlideSine swaps the even movement for a sine curve.
    if (Transitioning == 1 && TransitionIn)
        return SlideSine ? 1 - TransitionIn->GetRatioInvSine() : TransitionIn->GetRatio();
    if (Transitioning == 2 && TransitionOut)
        return SlideSine ? 1 - TransitionOut->GetRatioSine() : TransitionOut->GetRatioInv();
    return 0;
}

void TDialog::CalcOffset()
{
    OffsetX = 0;
    OffsetY = 0;
    if (!Transitioning || !Slide)
        return;
    const float progress = SlideProgress();
    const float extra = static_cast<float>(SlideExtra);
    switch (Slide)
    {
    case 1:
        // Slides over the top edge. With y 100, h 200 and extra 10, progress 1 gives -310, which
        // puts the panel's lower edge at -10, just out of sight. The other cases do the same for
        // right, bottom and left.
        OffsetY = -(static_cast<float>(y + h) + extra) * progress;
        break;
    case 2:
        OffsetX = (static_cast<float>(Game->ScreenWidth - x) + extra) * progress;
        break;
    case 3:
        OffsetY = (static_cast<float>(Game->ScreenHeight - y) + extra) * progress;
        break;
    case 4:
        OffsetX = -(static_cast<float>(x + w) + extra) * progress;
        break;
    default:
        break;
    }
}

int TDialog::ManageTransitions()
{
    if (Transitioning == 1 && TransitionIn)
    {
        TransitionIn->Manage();
        if (TransitionIn->Finished || !TransitionIn->Active)
        {
            Transitioning = 0;
            // Draw sets the parts' alphas only while the dialog is below full alpha, so they would
            // otherwise keep the last partial value.
            if (FadeDialog)
                SetAlphas(1);
            // The channel is kept so that this sound can be faded out while the dialog closes.
            FadeChannel = PlayDialogSound(ActivateSound);
            // Keys and clicks made during the movement must not reach the menu once it starts to
            // listen.
            FlushKeys();
            FlushMouse();
        }
    }
    else if (Transitioning == 2 && TransitionOut)
    {
        TransitionOut->Manage();
        // SoundVolume is a percentage: at 80 and half way through closing the volume is 0.4.
        if (FadeChannel && FadeChannel->Channel)
            FadeChannel->Channel->SetVolume(TransitionOut->GetRatio() * static_cast<float>(Game->SoundVolume) / 100);
        if (TransitionOut->Finished || !TransitionOut->Active)
        {
            if (FadeDialog)
                SetAlphas(0);
            Transitioning = 0;
            FlushKeys();
            FlushMouse();
            Finalise();
            if (FadeChannel && FadeChannel->Channel)
                FadeChannel->Channel->SetVolume(0);
            CalcOffset();
            // Reports the tick in which closing ended, so that ManageCore leaves the menu alone.
            return 1;
        }
    }
    CalcOffset();
    return 0;
}

int TDialog::ManageCore()
{
    if (!Active)
        return 0;
    if (ManageTransitions())
        return 1;
    if (Menu)
    {
        // The menu takes input only when the dialog is enabled and at rest; otherwise just its
        // fixed glows run on.
        if (!Disabled && !Transitioning)
            Menu->Manage(0, 0);
        else
            Menu->ManageFixedGlowOnly();
    }
    return 1;
}

int TDialog::Manage()
{
    if (!ManageCore())
        return 0;
    // The result comes back in the one tick in which the closing timeline ends; later calls stop
    // at the inactive test and return 0. A close result of 0 cannot be told from a dialog that is
    // still open.
    return Active ? 0 : CloseResult;
}

int TDialog::Close(int result)
{
    // Held back until Finalise, so CloseResult does not change while the dialog is still closing.
    CloseResultTemp = result;
    // Without a closing timeline the caller gets the result here, and later Manage calls return 0.
    // With one, this returns 0 and Manage delivers the result.
    if (!TransitionOut)
    {
        Finalise();
        return result;
    }
    TransitionOut->Start();
    Transitioning = 2;
    PlayDialogSound(SlideOutSound);
    return 0;
}

void TDialog::Finalise()
{
    Active = 0;
    if (ReenableEscapeKey)
        Game->IgnoreEscapeKey = OldIgnoreEscapeKey;
    CloseResult = CloseResultTemp;
}

void TDialog::Kill()
{
    // A dialog that has already closed gave the escape key back in Finalise. Restoring it again
    // could overwrite a setting made since.
    if (Active)
    {
        Active = 0;
        Transitioning = 0;
        if (ReenableEscapeKey)
            Game->IgnoreEscapeKey = OldIgnoreEscapeKey;
    }
    Caption.reset();
    TextHeader.reset();
    if (Menu)
        Menu->Kill();
    Menu.reset();
    if (Header)
        Header->Kill();
    Header.reset();
    Background.reset();
    Shadow.reset();
    for (TDialogPicture& picture : Pictures)
        picture = TDialogPicture{};
    ActivateSound.reset();
    SlideInSound.reset();
    SlideOutSound.reset();
}

// ---- drawing ----

void TDialog::SetAlphas(float alpha)
{
    Alpha = alpha;
    if (Header)
        Header->Alpha = alpha;
    if (Menu)
        Menu->SetAlpha(alpha);
    if (Caption)
        Caption->Alpha = alpha;
    if (TextHeader)
        TextHeader->Alpha = alpha;
}

void TDialog::TransitionLevels(float& dialogAlpha, float& veil) const
{
    dialogAlpha = 1;
    veil = DimBackground;
    float ratio = 1;
    // Opening rises from 0 to 1 and closing falls back. The veil follows even when FadeDialog is
    // off: with DimBackground 0.6 it is 0.3 half way.
    if (Transitioning == 1 && TransitionIn)
        ratio = TransitionIn->GetRatioInv();
    else if (Transitioning == 2 && TransitionOut)
        ratio = TransitionOut->GetRatio();
    else
        return;
    if (FadeDialog)
        dialogAlpha = ratio;
    veil = ratio * DimBackground;
}

void TDialog::DoDrawHighlight()
{
    if (!DrawHighlight)
        return;
    const float left = static_cast<float>(x) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY;
    SetColor(255, 255, 255);
    SetAlpha(Alpha / 2);
    // A light line along the top and left edges at half the dialog's alpha; the 1 taken off keeps
    // the ends inside the panel.
    DrawLineAt(left, top, left + static_cast<float>(w - 1), top);
    DrawLineAt(left, top, left, top + static_cast<float>(h - 1));
    SetAlpha(1);
}

void TDialog::DrawPanel(float dialogAlpha)
{
    const float left = static_cast<float>(x) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY;
    // Shared by shadow and panel so that both have the same shape. The rotation is reset straight
    // away because the highlight and headers are drawn upright.
    auto drawShape = [&](float atX, float atY) {
        if (Background && Background->image)
        {
            SetRotation(rotateImage);
            Background->Draw(atX, atY, 0);
            SetRotation(0);
        }
        else
            DrawRectAt(atX, atY, static_cast<float>(w), static_cast<float>(h));
    };
    if (Shadow)
    {
        SetColor(0, 0, 0);
        SetAlpha(Shadow->Alpha * dialogAlpha);
        drawShape(left + Shadow->X, top + Shadow->Y);
    }
    if (Background)
    {
        SetColor(255, 255, 255);
        SetAlpha(dialogAlpha);
    }
    else
    {
        SetColor(DialogColor.r, DialogColor.g, DialogColor.b);
        SetAlpha(DialogColor.a * dialogAlpha);
    }
    drawShape(left, top);
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void TDialog::DrawPictures(float dialogAlpha)
{
    for (const TDialogPicture& picture : Pictures)
    {
        if (!picture.Picture || !picture.Picture->image)
            continue;
        const float atX = static_cast<float>(picture.X) + OffsetX;
        const float atY = static_cast<float>(picture.Y) + OffsetY;
        // Scale, rotation, colour and alpha are set anew for each picture, so nothing carries over
        // from the one before; the reset after the loop clears them for later drawing.
        SetScale(picture.Scale, picture.Scale);
        SetRotation(picture.Angle);
        if (picture.Shadow)
        {
            SetColor(0, 0, 0);
            SetAlpha(picture.Shadow->Alpha * dialogAlpha);
            picture.Picture->Draw(atX + picture.Shadow->X, atY + picture.Shadow->Y, picture.Frame);
        }
        SetColor(picture.Color.r, picture.Color.g, picture.Color.b);
        SetAlpha(picture.Color.a * dialogAlpha);
        picture.Picture->Draw(atX, atY, picture.Frame);
    }
    ResetDrawState();
    SetBlend(TBlend::Alpha);
}

int TDialog::Draw()
{
    if (!Active)
        return 0;
    float dialogAlpha = 1;
    float veil = 0;
    TransitionLevels(dialogAlpha, veil);
    SetBlend(TBlend::Alpha);
    if (veil > 0)
    {
        SetColor(0, 0, 0);
        SetAlpha(veil);
        // Widens the veil over the margins beside the normal screen area: with a width of 800 and
        // a margin of 100 it starts at -100 and is 1000 wide.
        const float margin = Game->WideScreenOffSetX;
        DrawRectAt(-margin, 0, static_cast<float>(Game->ScreenWidth) + 2 * margin,
                   static_cast<float>(Game->ScreenHeight));
        SetColor(255, 255, 255);
        SetAlpha(1);
    }
    // At full alpha the parts are left alone, so an alpha set on one of them separately survives.
    if (dialogAlpha < 1)
        SetAlphas(dialogAlpha);
    DrawPanel(dialogAlpha);
    DoDrawHighlight();
    if (Header)
    {
        // The header is drawn from its own position, so the slide offset is added for this draw
        // and then taken back; otherwise it would drift further each frame.
        const float savedX = Header->x;
        const float savedY = Header->y;
        Header->x += OffsetX;
        Header->y += OffsetY;
        Header->Draw();
        Header->x = savedX;
        Header->y = savedY;
    }
    if (TextHeader)
        TextHeader->Draw(OffsetX, OffsetY, 1);
    if (Caption)
        Caption->Draw(OffsetX, OffsetY, 1);
    if (Menu && MenuShow)
        Menu->Draw(OffsetX, OffsetY);
    DrawPictures(dialogAlpha);
    return 1;
}
