/*
 * Runs a showcase screen: boards of buttons open dialogs, a player manager, a slide show and
 * particle bursts, and a line near the bottom tells how the last action ended. Load builds the
 * menus and helpers, Start fades the screen in, Logic and Draw then do the work of a tick and a
 * frame, and Kill takes it all down. Logic hands each tick to the slide show, the player manager,
 * the open dialog or the menus, the first of these that applies. Outcomes go into LastResult and
 * LastText, which DrawLastResult shows and DescribeState reports.
 */
#include "app/GalleryScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/MousePointer.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/Font.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Profile.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogTextInput.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/ListBox.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Particle.h"
#include "framework/widgets/ParticleList.h"
#include "framework/widgets/PlayerManager.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/TextInput.h"
#include "framework/widgets/ToolTip.h"
#include "game/campaign/Player.h"
#include "game/campaign/PlayerListSetup.h"
#include "game/campaign/ProfileHooks.h"

#include <array>

namespace
{
// The name is the identifier that Clicked and MouseOver are asked for; the key finds the caption
// in the game's text map.
struct TColumnButton
{
    const char* name;
    const char* key;
};

// The "Dialogs" board: one button per dialog kind, then the tooltip target and the player list.
constexpr std::array<TColumnButton, 7> DialogButtons{{{"okdialog", "GALLERY_OK_DIALOG"},
                                                      {"yesnodialog", "GALLERY_YESNO_DIALOG"},
                                                      {"textdialog", "GALLERY_TEXT_DIALOG"},
                                                      {"listdialog", "GALLERY_LIST_DIALOG"},
                                                      {"sliderdialog", "GALLERY_SLIDER"},
                                                      {"tooltip", "GALLERY_TOOLTIP"},
                                                      {"players", "GALLERY_PLAYERS"}}};
// The "Effects" board, under the slide show's thumbnail.
constexpr std::array<TColumnButton, 2> EffectButtons{{{"slideshow", "GALLERY_SLIDE_SHOW"},
                                                      {"particles", "GALLERY_PARTICLES"}}};

// Three boards side by side (design pixels); the columns of buttons start under their title strips.
struct TBoard
{
    const char* titleKey;
    float x;
};
// The boards are 300 wide with 22 between them: 40 + 322 = 362 and 362 + 322 = 684. The order
// matters, because BuildColumns, HandleMenus and DrawBoards pick boards 1 and 2 by index.
constexpr std::array<TBoard, 3> Boards{{{"GALLERY_BUTTONS", 40}, {"GALLERY_DIALOGS", 362}, {"GALLERY_EFFECTS", 684}}};
constexpr float BoardY = 86;
constexpr float BoardWidth = 300;
constexpr float TitleStripMiddle = 33; // below the board's top
constexpr float ColumnInset = 40;      // the 220-pixel buttons sit in the middle of the board
constexpr float ColumnTop = BoardY + 70;
constexpr float ThumbnailScale = 0.25f;
// The framed thumbnail is 768 * 0.25 + 8 = 200 high around y 252, so it covers 152 to 352. The
// effect buttons start at 372, 20 pixels below it; a change of the scale has to keep them apart.
constexpr float ThumbnailMiddleY = ColumnTop + 96;
constexpr float EffectsTop = ColumnTop + 216;
constexpr float BurstY = 570;
constexpr float LastResultY = 668;

constexpr int DialogWidth = 560;
constexpr int SliderBarWidth = 300; // slider_bar.png
// Kitchen colours for the fields inside the dialogs: linen boxes, butter-yellow highlight.
constexpr TColor FieldColour{246, 235, 214, 1.0f};
constexpr TColor HighlightColour{247, 227, 161, 1.0f};

// Gives null for an unknown font name instead of failing, so the result may be null where it is
// handed on.
std::shared_ptr<TImageFont> ImageFontOf(const std::string& name)
{
    const auto font = FindNamedFont(name);
    return font ? font->ImageFont : nullptr;
}

// Makes a new copy on each call, so a change made through one widget's colour reaches neither the
// other widgets nor the game's own setting.
std::shared_ptr<TColor> MenuColour()
{
    return std::make_shared<TColor>(Game->MenuTextColour);
}

// Cream text with a soft dark drop, for words lying on the wood or on the teal strips.
void DrawEmbossed(const TFont& font, const std::string& text, float centreX, float y)
{
    // The centre is turned into a left edge, and the dark copy is drawn first, 2 pixels right and
    // down, so that the cream text lies over it.
    const float x = centreX - font.TextWidth(text) / 2.0f;
    SetBlend(TBlend::Alpha);
    SetColor(43, 26, 14);
    SetAlpha(0.55f);
    font.Draw(text, x + 2, y + 2);
    SetColor(255, 249, 238);
    SetAlpha(1.0f);
    font.Draw(text, x, y);
    // The draw colour is shared state; left cream, it would carry over into whatever is drawn
    // next.
    SetColor(255, 255, 255);
}

// Count is deduced from the table, so the same code builds the column of seven and the column of
// two. Buttons get their names from the table, and HandleMenus must ask for exactly those names.
template <std::size_t Count>
std::shared_ptr<TMenu> BuildColumn(const std::array<TColumnButton, Count>& entries, float left, float top)
{
    auto menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    menu->SetShadow(1, 0, 3, 0.3f);
    for (const TColumnButton& entry : entries)
    {
        auto button = menu->AddQuick("button", entry.name);
        button->SetFixedGlowOnMO(0.25f, 0.005f, 0);
        button->SetupCaption(Game->GeneralText->Find(entry.key), ImageFontOf("MAINBUTTONFONT"), MenuColour(), nullptr,
                             std::make_shared<TColor>(Game->MenuTextMouseOverColour), 1);
    }
    menu->SetX(left);
    menu->SetY(top);
    return menu;
}
} // namespace

TGalleryScreen::TGalleryScreen()
{
    name = "gallery";
}

std::string TGalleryScreen::Caption(const std::string& key) const
{
    return Game->GeneralText->Find(key);
}

// Captions and fonts are looked up here and handed to the widgets, so the game's text map and
// named fonts must be loaded before this runs.
void TGalleryScreen::Load()
{
    ImageLoad("backgrounds/oak_table.jpg", -1, 1);
    board = TGameImage::Create(Game->ImagePath + "gui/galleryPanel.png", -1, 0);
    Menu = LoadMenuFile("gallery.xml");
    // The disabled button shows its disabled look and refuses clicks.
    if (auto disabled = Menu->FindButton("disabled"))
    {
        disabled->Disabled = 1;
        disabled->ClickDisabled = 0;
    }
    BuildColumns();
    toolTip = std::make_shared<TToolTip>();
    toolTip->image = TGameImage::Create(Game->ImagePath + "gui/tooltip.png", -1, 0);
    toolTip->Font = TFont::Create(ImageFontOf("SMALLBUTTONFONT"), MenuColour(), nullptr, 0, nullptr, "tooltip");
    toolTip->SetCollideCounterMax(300);
    toolTip->FadeInSpeed = 0.04f;
    toolTip->TextXOffset = 12; // inside the card's rim, text centred in its height
    toolTip->TextYOffset = 14;
    toolTip->SetText(Caption("GALLERY_TOOLTIP_TEXT"));
    particles = std::make_shared<TParticleList>();
    slideShow.Load(FindNamedFont("XLARGEBUTTONFONT"));
}

void TGalleryScreen::BuildColumns()
{
    // The columns start at x 362 + 40 = 402 and 684 + 40 = 724. They are menus of their own beside
    // Menu, so this class has to manage, draw, clear and kill them itself.
    dialogMenu = BuildColumn(DialogButtons, Boards[1].x + ColumnInset, ColumnTop);
    effectsMenu = BuildColumn(EffectButtons, Boards[2].x + ColumnInset, EffectsTop);
}

void TGalleryScreen::Start()
{
    TScreen::Start();
    if (dialogMenu)
        dialogMenu->ManageNoSound(0, 0);
    if (effectsMenu)
        effectsMenu->ManageNoSound(0, 0);
    // The second argument is 0 for this fade and 1 for the one that leaves the screen in
    // HandleMenus.
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

// Builds and starts the dialog, then lays a list or slider over it. Those two are separate members
// that the dialog knows nothing of, so ManageDialog and Draw handle them by hand. Called from
// HandleMenus, which Logic reaches only while no dialog is open.
void TGalleryScreen::OpenDialog(TOpenDialog kind)
{
    const auto captionFont = ImageFontOf("MAINBUTTONFONT");
    switch (kind)
    {
    case TOpenDialog::YesNo:
        dialog = TDialogYesNo::Create(Caption("GALLERY_YESNO_TEXT"), nullptr, DialogWidth, 0, 0, 1, 40);
        break;
    case TOpenDialog::TextEntry:
    {
        auto entry = TDialogTextInput::Create(Caption("ENTER_NAME"), "", 12, nullptr, DialogWidth, 0, 0, 300);
        entry->MenuCreate(1, 40);
        entry->SetupText(captionFont, MenuColour(), nullptr);
        entry->BoxColor = FieldColour;
        entry->TextInput->MakeCharsFileNameSafe();
        // Stored through the base type only after the set-up that needs the text dialog's own
        // members; ManageDialog casts it back to read the text.
        dialog = entry;
        break;
    }
    default:
    {
        // The OK, list and slider kinds share this dialog and differ in caption and in the gap
        // above the button.
        auto message = TDialogOK::Create(Caption(kind == TOpenDialog::ListBox  ? "GALLERY_LIST_TEXT"
                                                 : kind == TOpenDialog::Slider ? "GALLERY_SLIDER_TEXT"
                                                                               : "GALLERY_OK_TEXT"),
                                         nullptr, DialogWidth, 0, 0);
        // Room for the list or the bar between the caption and the button.
        if (kind == TOpenDialog::ListBox)
            message->Gap = 170;
        else if (kind == TOpenDialog::Slider)
            message->Gap = 80;
        dialog = message;
        break;
    }
    }
    // Look and transitions are common to the dialog kinds, so they are set once here, before
    // Start.
    dialog->SetupCaption(captionFont, MenuColour(), nullptr);
    // Cream paper with a soft drop, like the boards behind it.
    dialog->DialogColor = TColor{255, 249, 238, 1.0f};
    dialog->Shadow = TShadow::Create(0, 6, 0.4f);
    dialog->SetTransitions(300, 300, 0.5f, 1, 1, 1);
    dialog->Start();
    // Remembered because ManageDialog names the result after it; the dialog object alone does not
    // tell an OK box from a list or slider.
    openDialog = kind;
    if (kind == TOpenDialog::ListBox)
    {
        // 60 pixels in from the left and 560 - 120 = 440 wide, which leaves 60 on the right as
        // well. Draw repeats the offsets 60 and 70, so change them together.
        listBox = TListBox::Create(static_cast<float>(dialog->x + 60), static_cast<float>(dialog->y + 70),
                                   DialogWidth - 120, 150, 400);
        listBox->SetupFont(TFont::Create(ImageFontOf("MAINBUTTONFONT"), MenuColour(), nullptr, 0, nullptr, "list"));
        listBox->SetupBox(FieldColour);
        listBox->HighlightCol = HighlightColour;
        listBox->Strings = {Caption("CASUAL_MODE"), Caption("NORMAL_MODE"), Caption("HARD_MODE")};
        listBox->SetIndex(0);
    }
    // The 300 pixel bar is centred: (560 - 300) / 2 = 130 pixels from the dialog's left edge.
    if (kind == TOpenDialog::Slider)
        slider = TSlider::CreateSpecial("gui/slider_bar", "gui/slider",
                                        static_cast<float>(dialog->x + (DialogWidth - SliderBarWidth) / 2),
                                        static_cast<float>(dialog->y + 80), 8, "volume", 10);
}

void TGalleryScreen::ManageDialog()
{
    // While the dialog is in transition, its contents are drawn away from their resting place, so
    // they take no input. They are managed before the dialog so that a change in the same tick as
    // the closing click still counts.
    if (listBox && !dialog->Transitioning)
        listBox->Manage();
    if (slider && !dialog->Transitioning)
        slider->Manage();
    // Zero means the dialog stays open; another value is the answer and closes it below.
    const int result = dialog->Manage();
    if (result == 0)
        return;
    // Indexed by the enum's value, so the order has to follow TOpenDialog; a new kind needs a name
    // here as well.
    static constexpr std::array<const char*, 6> kindNames{"none", "ok", "yesno", "text", "list", "slider"};
    LastResult = std::string(kindNames[static_cast<size_t>(openDialog)]) + " " + std::to_string(result);
    // The cast succeeds only for the text dialog, and the typed text is taken over only with
    // answer 1.
    if (auto entry = std::dynamic_pointer_cast<TDialogTextInput>(dialog); entry && result == 1)
        LastText = entry->TextInput->Text;
    if (listBox)
        LastText = listBox->Value;
    if (slider)
        LastText = std::to_string(slider->Value);
    // Comes after the values have been read, since the resets below let go of the list and slider
    // that hold them.
    dialog->Kill();
    dialog.reset();
    listBox.reset();
    slider.reset();
    openDialog = TOpenDialog::None;
}

void TGalleryScreen::Burst(int atX, int atY)
{
    // Sparkles and onion rings thrown up out of the lower part of the board; they fall back and fade.
    const TGameImageRef pictures[] = {Game->ImageBank->Find("cross_particle"), Game->ImageBank->Find("onion_particle")};
    // Odd and even turns alternate the two pictures, giving 15 of each; the gold tint below uses
    // the same test, so it falls on the sparkles alone.
    for (int i = 0; i < 30; ++i)
    {
        // RandInt gives whole numbers, so speeds are drawn in hundredths: -1.40 to 1.40 sideways
        // and -4.50 to -2.00 vertically, where negative is upwards.
        const float dx = static_cast<float>(RandInt(-140, 140)) / 100.0f;
        const float dy = static_cast<float>(RandInt(-450, -200)) / 100.0f;
        auto particle = particles->AddNew(atX, atY, pictures[i % 2], dx, dy, 0.05f, 0, 0, 1,
                                          static_cast<float>(RandInt(-5, 5)), 1.3f, -0.002f, 1200, 0, 0, "");
        // Full strength while rising, then fading out as they fall.
        particle->SetFade(0, 500, 700);
        if (i % 2 == 0)
            particle->Color = TColor{224, 165, 38, 1.0f}; // gold sparkles
    }
}

void TGalleryScreen::HandleMenus()
{
    TScreen::Logic();
    // Both columns are managed before their clicks are asked for further down, so that a click is
    // acted on in the same tick.
    dialogMenu->Manage(0, 0);
    effectsMenu->Manage(0, 0);
    // Fed on each tick with whether the mouse is over the button. That button only serves as a
    // hover target; clicking it does nothing here.
    toolTip->Collide(dialogMenu->MouseOver("tooltip"));
    for (const char* action : {"play", "options"})
        if (Menu->Clicked(action))
            LastResult = std::string("menu ") + action;
    if (Menu->Clicked("hints"))
        if (auto hints = Menu->FindButton("hints"))
        {
            // The button itself holds the on or off state; the screen keeps no second copy.
            hints->checked = !hints->checked;
            LastResult = "menu hints " + std::to_string(hints->checked ? 1 : 0);
        }
    if (effectsMenu->Clicked("particles"))
        Burst(static_cast<int>(Boards[2].x + BoardWidth / 2), static_cast<int>(BurstY));
    if (effectsMenu->Clicked("slideshow"))
    {
        // While the show plays, Escape cuts it short instead of leaving the gallery.
        escapeWasIgnored = Game->IgnoreEscapeKey;
        // The earlier value is saved first. ManageSlideShow puts it back when the show ends, and
        // Kill does so if the screen closes during the show.
        Game->IgnoreEscapeKey = 1;
        slideShow.Play();
        // Skips the checks below, so the same tick cannot also leave the gallery or open a dialog
        // under the show.
        return;
    }
    if (Menu->Clicked("back"))
    {
        // Only names the next screen and starts the fade; this function does not switch screens
        // itself.
        Game->DestinationTScreen = Game->ExitScreen.get();
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, nullptr, 0, 0, nullptr);
    }
    // Entry i belongs to DialogButtons[i], so the first five buttons must stay in this order. For
    // example, index 3 pairs "listdialog" with ListBox.
    const std::array<TOpenDialog, 5> kinds{TOpenDialog::OK, TOpenDialog::YesNo, TOpenDialog::TextEntry,
                                           TOpenDialog::ListBox, TOpenDialog::Slider};
    for (size_t i = 0; i < kinds.size(); ++i)
        if (dialogMenu->Clicked(DialogButtons[i].name))
            OpenDialog(kinds[i]);
    if (dialogMenu->Clicked("players"))
        OpenPlayerManager();
}

void TGalleryScreen::Logic()
{
    // Runs whatever is open, so a burst goes on moving under a dialog.
    particles->Manage();
    // Only the boards feed the tooltip; under a dialog or the show it fades away.
    if (slideShow.Playing() || playerManager || dialog)
        toolTip->Collide(0);
    // Whatever lies on top takes the tick alone, which keeps clicks from reaching the buttons
    // beneath. A dialog opened by HandleMenus is first managed on the next tick.
    if (slideShow.Playing())
        ManageSlideShow();
    else if (playerManager)
        ManagePlayerManager();
    else if (dialog)
        ManageDialog();
    else
        HandleMenus();
}

void TGalleryScreen::ManageSlideShow()
{
    // A click anywhere or Escape cuts the show short.
    const int clicked = Game->Mouse->GetMh(1) || KeyHit(Key::Escape);
    // False means the show goes on, and nothing has to be restored yet.
    if (!slideShow.Manage(clicked))
        return;
    Game->IgnoreEscapeKey = escapeWasIgnored;
    // 0 stands for a show ended by a click or Escape, 1 for one that ran to its end.
    LastResult = std::string("slides ") + (clicked ? "0" : "1");
    LastText = std::to_string(slideShow.SlidesSeen());
    // The menus were not managed while the show ran, so button states from before it are dropped
    // rather than acted on afterwards.
    Menu->ClearStates();
    dialogMenu->ClearStates();
    effectsMenu->ClearStates();
}

void TGalleryScreen::DrawBoards() const
{
    if (Image)
    {
        // The background needs no blending. It is shifted left by the wide-screen offset because
        // drawing positions count from the design area's left edge.
        SetBlend(TBlend::Solid);
        DrawImageAt(*Image, -Game->WideScreenOffSetX, 0, 0, 1);
    }
    SetBlend(TBlend::Alpha);
    const auto titleFont = FindNamedFont("XLARGEBUTTONFONT");
    const auto boardFont = FindNamedFont("MAINBUTTONFONT");
    const float middle = static_cast<float>(Game->NormalWidth) / 2.0f;
    if (titleFont)
        DrawEmbossed(*titleFont, Caption("GALLERY_TITLE"), middle, BoardY / 2.0f - titleFont->TextHeight() / 2.0f);
    for (const TBoard& entry : Boards)
    {
        if (board)
            board->Draw(entry.x, BoardY, 0);
        if (boardFont)
            DrawEmbossed(*boardFont, Caption(entry.titleKey), entry.x + BoardWidth / 2.0f,
                         BoardY + TitleStripMiddle - boardFont->TextHeight() / 2.0f);
    }
    // The show's first picture in a copper frame.
    const float thumbnailX = Boards[2].x + BoardWidth / 2.0f;
    // 1024 * 0.25 + 8 = 264 by 200, so the frame shows 4 pixels on each side of the picture: 2 of
    // the dark rim and 2 of the lighter copper drawn over it.
    const float frameW = 1024 * ThumbnailScale + 8;
    const float frameH = 768 * ThumbnailScale + 8;
    SetColor(110, 53, 18);
    DrawRectAt(thumbnailX - frameW / 2.0f, ThumbnailMiddleY - frameH / 2.0f, frameW, frameH);
    SetColor(197, 106, 43);
    DrawRectAt(thumbnailX - frameW / 2.0f + 2, ThumbnailMiddleY - frameH / 2.0f + 2, frameW - 4, frameH - 4);
    // Back to white, so the frame's copper does not tint the thumbnail.
    SetColor(255, 255, 255);
    slideShow.DrawThumbnail(thumbnailX, ThumbnailMiddleY, ThumbnailScale);
}

void TGalleryScreen::DrawLastResult() const
{
    const auto font = FindNamedFont("SMALLBUTTONFONT");
    // Draws nothing until a first action has left a result.
    if (!font || LastResult.empty())
        return;
    std::string text = LastResult;
    if (!LastText.empty())
        text += " \"" + LastText + "\"";
    // The quoted text follows the result, so "slides 1" with the text "5" is put into the caption
    // as: slides 1 "5".
    DrawEmbossed(*font, ReplaceValueMarker(Caption("GALLERY_LAST_RESULT"), text),
                 static_cast<float>(Game->NormalWidth) / 2.0f, LastResultY);
}

// Paints from back to front: boards, menus, result line, particles, tooltip, player manager,
// dialog. A playing show replaces the whole picture.
void TGalleryScreen::Draw()
{
    if (slideShow.Playing())
    {
        slideShow.Draw();
        return;
    }
    DrawBoards();
    Menu->Draw(0, 0);
    dialogMenu->Draw(0, 0);
    effectsMenu->Draw(0, 0);
    DrawLastResult();
    particles->Draw();
    toolTip->Draw();
    if (playerManager)
        playerManager->Draw();
    if (!dialog)
        return;
    dialog->Draw();
    if (listBox)
    {
        // Moves the list along with the dialog during its transition; the offsets are added to the
        // resting place each time, so they do not add up.
        listBox->SetCoords(static_cast<float>(dialog->x + 60) + dialog->OffsetX,
                           static_cast<float>(dialog->y + 70) + dialog->OffsetY);
        listBox->Draw();
    }
    if (slider)
    {
        // The slider's bar and knob have separate vertical positions, so both are shifted for this
        // one drawing and then put back. Without that the offset would add up from frame to frame
        // and misplace the slider for the mouse.
        const float savedY = slider->y;
        const int savedDotY = slider->DotY;
        slider->y += dialog->OffsetY;
        slider->DotY += static_cast<int>(dialog->OffsetY);
        slider->Draw();
        slider->y = savedY;
        slider->DotY = savedDotY;
    }
}

// Each pointer is tested and then reset, so these steps also work when no dialog or manager is
// open, or when Load has not built the menus.
void TGalleryScreen::Kill()
{
    if (dialog)
        dialog->Kill();
    dialog.reset();
    listBox.reset();
    slider.reset();
    openDialog = TOpenDialog::None;
    if (playerManager)
        playerManager->Kill();
    playerManager.reset();
    if (dialogMenu)
        dialogMenu->Kill();
    dialogMenu.reset();
    if (effectsMenu)
        effectsMenu->Kill();
    effectsMenu.reset();
    // Has to come before slideShow.Kill, while Playing still tells whether the Escape setting was
    // changed.
    if (slideShow.Playing())
        Game->IgnoreEscapeKey = escapeWasIgnored;
    slideShow.Kill();
    board.reset();
    if (toolTip)
        toolTip->Kill();
    toolTip.reset();
    if (particles)
        particles->Clear();
    particles.reset();
    TScreen::Kill();
}

void TGalleryScreen::DescribeState(TStateWriter& state) const
{
    state.Add("lastResult", LastResult);
    state.Add("lastText", LastText);
    state.Add("slide", slideShow.CurrentSlide());
}

void TGalleryScreen::OpenPlayerManager()
{
    // Made on first use and kept: neither closing the manager nor Kill drops it, so the hooks are
    // installed once per player object and the player outlives the manager that works on it.
    if (!player)
    {
        player = std::make_shared<TPlayer>();
        InstallProfileHooks(*player);
    }
    // A failure is reported in LastResult, but the manager opens all the same.
    const TStatus current = EnsureCurrentProfile(*player);
    if (!current)
        LastResult = "players error: " + current.Error();
    playerManager = ShowPlayerManager(*player);
}

void TGalleryScreen::ManagePlayerManager()
{
    const int result = playerManager->Manage();
    if (result == 0)
        return;
    LastResult = "players " + std::to_string(result);
    // There may be no current profile once the manager closes; the text is then empty.
    LastText = Game->CurrentProfile ? Game->CurrentProfile->Name : "";
    playerManager->Kill();
    playerManager.reset();
}
