/*
 * Stacks buttons, arranges them as a group and reduces their states to one hovered and one clicked
 * name. Buttons enter through DoAddNew or Add, the layout helpers move them, and Manage runs them
 * and records the names that Clicked and MouseOver answer from. BuildMenu makes the same calls
 * from parsed menu data, and LoadMenuFile reads that data first. Sounds and shadow settings are
 * handed to a button when it is created, so set them before adding buttons. ScaleMenu works from
 * positions saved earlier by StoreOriginalCoords.
 */
#include "framework/widgets/Menu.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/MousePointer.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/MenuFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
std::shared_ptr<TGameSound> LoadMenuSound(const std::string& soundName)
{
    if (soundName.empty())
        return nullptr;
    return TGameSound::Create(Game->SoundPath + soundName + Game->MenuSoundExtension, 0);
}

bool FileExists(const std::string& path)
{
    return FileSystem::Exists(FileSystem::ResolveNoCase(path));
}

// The layout helpers start their search from this far out, so any on-screen button is nearer.
constexpr float FarEdge = 10000.0f;
} // namespace

std::shared_ptr<TMenu> TMenu::Create(const std::string& soundMO, const std::string& soundClick, float startX,
                                     float startY, int gap)
{
    auto menu = std::make_shared<TMenu>();
    menu->Init(soundMO, soundClick, startX, startY, gap);
    return menu;
}

void TMenu::Init(const std::string& soundMO, const std::string& soundClick, float startX, float startY, int gap)
{
    Buttons.clear();
    x = startX;
    y = startY;
    Gap = gap;
    // With AddGap and h at 0, the first stacked button adds its height without a gap. The shadow
    // settings and the input flags are not reset here.
    AddGap = 0;
    h = 0;
    NextY = static_cast<int>(startY);
    MouseOverName.clear();
    ClickedName.clear();
    SoundMouseOver = LoadMenuSound(soundMO);
    SoundClick = LoadMenuSound(soundClick);
}

// ---- building ----

std::shared_ptr<TButton> TMenu::DoAddNew(const std::string& imageName, const std::string& imageMO,
                                         const std::string& buttonName, int frameW, int frameH, int frames,
                                         const std::string& checkImage, int addShadow)
{
    auto button = std::make_shared<TButton>();
    button->UseMenuPath = 1;
    button->Load(imageName, imageMO, "", "", frameW, frameH, frames, checkImage);
    // NextY is only read here and the caller advances it, which lets AddPair create two buttons at
    // the same height.
    button->CentreX(static_cast<float>(NextY));
    button->SoundMouseOver = SoundMouseOver;
    button->SoundClick = SoundClick;
    if (addShadow)
        button->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
    // An empty buttonName leaves the name the button already has.
    if (!buttonName.empty())
        button->SetName(buttonName);
    Buttons.push_back(button);
    return button;
}

std::shared_ptr<TButton> TMenu::AddNew(const std::string& imageName, const std::string& imageMO,
                                       const std::string& buttonName, int frameW, int frameH, int frames,
                                       const std::string& checkImage, int addShadow)
{
    auto button = DoAddNew(imageName, imageMO, buttonName, frameW, frameH, frames, checkImage, addShadow);
    IncreaseHeight(*button);
    return button;
}

void TMenu::IncreaseHeight(const TButton& button)
{
    // NextY includes a gap after the last button and h does not. With Gap 10, buttons 40 and 30
    // high move NextY by 50 and then 40, while h goes to 40 and then 80.
    NextY += button.h + Gap;
    h += button.h + (AddGap ? Gap : 0);
    AddGap = 1;
}

std::shared_ptr<TButton> TMenu::AddQuick(const std::string& imageName, const std::string& buttonName)
{
    return AddNew(imageName, imageName + "MO", buttonName, 0, 0, 1, "", 1);
}

std::shared_ptr<TButton> TMenu::AddQuickAuto(const std::string& imageName, const std::string& buttonName)
{
    auto button = AddQuick(imageName, buttonName);
    if (FileExists(button->GetPath() + imageName + "_disabled.png"))
        button->LoadDisabled(imageName + "_disabled");
    if (FileExists(button->GetPath() + imageName + "_down.png"))
        button->LoadMouseClick(imageName + "_down", 200);
    return button;
}

void TMenu::AddPair(const std::string& image1, const std::string& image2, int gapX, const std::string& prefix)
{
    // Upper case is needed because FindButton and Clicked compare stored names with an upper-cased
    // request.
    const std::string upperPrefix = ToUpperAscii(prefix);
    auto first = DoAddNew(image1, image1 + "MO", "", 0, 0, 1, "", 1);
    auto second = DoAddNew(image2, image2 + "MO", "", 0, 0, 1, "", 1);
    if (!upperPrefix.empty())
    {
        first->name = upperPrefix + first->name;
        second->name = upperPrefix + second->name;
    }
    // A first button at x 200, 100 wide, with gapX 20 puts the second at 320.
    second->MoveTo(first->x + static_cast<float>(first->w + gapX), first->y);
    // The pair counts as one row, as high as its taller button, so the next button clears both.
    IncreaseHeight(first->h >= second->h ? *first : *second);
}

void TMenu::Add(std::shared_ptr<TButton> button)
{
    Buttons.push_back(std::move(button));
}

std::shared_ptr<TButton> TMenu::FindButton(const std::string& buttonName) const
{
    // Only the request is upper-cased. A button whose stored name has lower-case letters is not
    // found, which matters for buttons appended through Add.
    const std::string wanted = ToUpperAscii(buttonName);
    for (const auto& button : Buttons)
        if (button->name == wanted)
            return button;
    return nullptr;
}

// ---- layout ----

float TMenu::CalcLeft()
{
    // The result is stored in x as well as returned. Without buttons x stays at FarEdge, though
    // SetX then overwrites it with the requested value.
    x = FarEdge;
    for (const auto& button : Buttons)
        x = std::min(x, button->x);
    return x;
}

float TMenu::CalcTop()
{
    y = FarEdge;
    for (const auto& button : Buttons)
        y = std::min(y, button->y);
    return y;
}

int TMenu::CalcWidth()
{
    // An empty menu must leave early, or the starting edges would give a width of -20000.
    if (Buttons.empty())
        return w = 0;
    int left = static_cast<int>(FarEdge);
    int right = -static_cast<int>(FarEdge);
    for (const auto& button : Buttons)
    {
        left = std::min(left, static_cast<int>(button->x));
        right = std::max(right, static_cast<int>(button->x) + button->w);
    }
    // Buttons at x 100 and 200, 50 and 80 wide, give 280 - 100 = 180, gaps included.
    return w = right - left;
}

int TMenu::CalcHeight()
{
    if (Buttons.empty())
        return h = 0;
    int top = static_cast<int>(FarEdge);
    int bottom = -static_cast<int>(FarEdge);
    for (const auto& button : Buttons)
    {
        top = std::min(top, static_cast<int>(button->y));
        bottom = std::max(bottom, static_cast<int>(button->y) + button->h);
    }
    // Replaces the running total that IncreaseHeight keeps in h with the span the buttons really
    // cover. NextY is left alone.
    return h = bottom - top;
}

void TMenu::SetX(float newX)
{
    // One shift for the whole group keeps the spacing. Left edges at 100 and 160 with newX 20 move
    // by -80, to 20 and 80.
    const float shift = newX - CalcLeft();
    for (const auto& button : Buttons)
        button->MoveBy(shift, 0);
    x = newX;
}

void TMenu::SetY(float newY)
{
    const float shift = newY - CalcTop();
    for (const auto& button : Buttons)
        button->MoveBy(0, shift);
    y = newY;
}

void TMenu::CentreHoriz()
{
    // Whole-number division: a screen 800 wide and a menu 301 wide give 249. A menu wider than the
    // screen gets a left edge at or below 0.
    SetX(static_cast<float>((Game->ScreenWidth - CalcWidth()) / 2));
}

void TMenu::CentreVert()
{
    SetY(static_cast<float>((Game->ScreenHeight - CalcHeight()) / 2));
}

void TMenu::Centre()
{
    CentreHoriz();
    CentreVert();
}

void TMenu::MakeColumn(int gap)
{
    // Starting at 0 is enough, since Centre moves the finished column as a block. Each button
    // keeps its x relative to the others.
    float offset = 0;
    for (const auto& button : Buttons)
    {
        button->MoveTo(button->x, offset);
        offset += static_cast<float>(button->h + gap);
    }
    Centre();
}

void TMenu::MakeRow(int gap, int rowY)
{
    float offset = 0;
    for (const auto& button : Buttons)
    {
        // Only x is rewritten, so differing y values survive as offsets within the row.
        button->MoveTo(offset, button->y);
        offset += static_cast<float>(button->w + gap);
    }
    Centre();
    if (rowY != 0)
        SetY(static_cast<float>(rowY));
}

void TMenu::PlaceInRows(int gap, int perRow)
{
    float offsetX = 0;
    float offsetY = 0;
    int rowHeight = 0;
    int inRow = 0;
    for (const auto& button : Buttons)
    {
        // Wrapping happens before a button is placed, so a full last row does not open an empty
        // one. With gap 10 and perRow 2, three buttons of 100 by 40 land at (0,0), (110,0) and
        // (0,50). The tallest button of a row decides where the next row starts.
        if (inRow == perRow)
        {
            offsetX = 0;
            offsetY += static_cast<float>(rowHeight + gap);
            rowHeight = 0;
            inRow = 0;
        }
        button->MoveTo(offsetX, offsetY);
        offsetX += static_cast<float>(button->w + gap);
        rowHeight = std::max(rowHeight, button->h);
        ++inRow;
    }
}

void TMenu::MakeRows(int gap, int perRow)
{
    if (perRow < 1 || Buttons.empty())
        return;
    PlaceInRows(gap, perRow);
    Centre();
}

void TMenu::SetPairX(const std::string& name1, const std::string& name2, float newX)
{
    auto first = FindButton(name1);
    if (!first)
        return;
    // The second button moves by the first one's shift, not to newX, so their distance stays the
    // same. Without the first nothing moves; without the second the first still does.
    const float shift = newX - first->x;
    first->MoveBy(shift, 0);
    if (auto second = FindButton(name2))
        second->MoveBy(shift, 0);
}

void TMenu::ScaleMenu(float scaleX, float scaleY)
{
    for (const auto& button : Buttons)
    {
        button->SetScaleXY(scaleX, scaleY);
        // Works from the stored coordinates, so repeated calls do not add up. With OX 100, a
        // button stored at 300 and scaleX 0.5, the new x is 100 + 200 * 0.5 = 200.
        button->MoveTo(OX + (button->ox - OX) * scaleX, OY + (button->oy - OY) * scaleY);
    }
}

void TMenu::StoreOriginalCoords()
{
    for (const auto& button : Buttons)
        button->StoreOriginalCoords();
    // The scaling origin is x and y as they stand now, so call this once the layout is finished
    // and again after changing it.
    OX = x;
    OY = y;
}

// ---- group setters ----

void TMenu::SetShadow(int on, float shadowX, float shadowY, float alpha)
{
    // Only sets what later buttons receive; ResetShadow passes it on to the existing ones.
    Shadow = on;
    ShadowX = shadowX;
    ShadowY = shadowY;
    ShadowAlpha = alpha;
}

void TMenu::ResetShadow()
{
    // Reaches every button, including those added without a shadow.
    for (const auto& button : Buttons)
        button->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
}

void TMenu::ChangeShadow(int on, float shadowX, float shadowY, float alpha)
{
    SetShadow(on, shadowX, shadowY, alpha);
    ResetShadow();
}

void TMenu::SetAlpha(float alpha)
{
    for (const auto& button : Buttons)
        button->Alpha = alpha;
}

void TMenu::SetButtonCaptionRoundCoords(int round, int roundX, int roundY)
{
    for (const auto& button : Buttons)
        if (button->Caption)
        {
            button->Caption->RoundCoords = round;
            button->Caption->RoundXCoord = roundX;
            button->Caption->RoundYCoord = roundY;
        }
}

void TMenu::ClearGlow()
{
    for (const auto& button : Buttons)
        button->Glow = 0;
}

void TMenu::ClearMouseClick()
{
    for (const auto& button : Buttons)
    {
        button->Clicked = 0;
        button->MouseClickCounter = 0;
    }
}

void TMenu::ClearMouseOver()
{
    for (const auto& button : Buttons)
        button->MouseOver = 0;
}

void TMenu::ClearScale()
{
    for (const auto& button : Buttons)
        button->ScaleOnMO = 1;
}

void TMenu::ClearStates()
{
    // Only button states are cleared. MouseOverName and ClickedName keep what the last Manage
    // recorded.
    ClearGlow();
    ClearMouseClick();
    ClearMouseOver();
    ClearScale();
}

void TMenu::Precache()
{
    for (const auto& button : Buttons)
        button->Precache();
}

void TMenu::Kill()
{
    // Each button is killed before the list lets go of it, because other holders of the shared
    // pointer may keep the object alive.
    for (const auto& button : Buttons)
        button->Kill();
    Buttons.clear();
}

// ---- per tick and per frame ----

int TMenu::Manage(float offx, float offy)
{
    // Both early returns come before the names are cleared, so an unconsumed click stays readable
    // while the menu is frozen.
    if (Game->Fading() || !AcceptInput)
    {
        ManageFixedGlowOnly();
        return 0;
    }
    if (!Game->Mouse->Active)
        return 0;
    // Cleared on each run, so the names describe this one alone. If several buttons report the
    // same state, the last in the list wins.
    MouseOverName.clear();
    ClickedName.clear();
    for (const auto& button : Buttons)
    {
        button->offx = offx;
        button->offy = offy;
        if (NoSound)
            button->ManageNoSound();
        else
            button->Manage();
        if (button->MouseOver)
            MouseOverName = button->name;
        if (button->Clicked)
            ClickedName = button->name;
    }
    return 1;
}

int TMenu::ManageNoSound(float offx, float offy)
{
    // The flag selects the silent branch in Manage for this one call and is 0 afterwards.
    NoSound = 1;
    const int result = Manage(offx, offy);
    NoSound = 0;
    return result;
}

void TMenu::ManageFixedGlowOnly()
{
    for (const auto& button : Buttons)
        if (button->FixedGlowOnMO)
            button->ManageGlow();
}

void TMenu::ManageScaleOnMO()
{
    for (const auto& button : Buttons)
        button->ManageScaleOnMO();
}

void TMenu::Draw(float offx, float offy)
{
    for (const auto& button : Buttons)
    {
        button->offx = offx;
        button->offy = offy;
        button->Draw();
    }
}

int TMenu::Clicked(const std::string& buttonName)
{
    // The empty test comes first, so an empty buttonName cannot match the state where nothing was
    // clicked.
    if (ClickedName.empty() || ToUpperAscii(buttonName) != ClickedName)
        return 0;
    if (ClearClickedName)
        ClickedName.clear();
    return 1;
}

int TMenu::ClickedEnabled(const std::string& buttonName)
{
    const auto button = FindButton(buttonName);
    // Refusing before Clicked is called leaves the click unconsumed.
    if (!button || button->Disabled || !button->Active)
        return 0;
    return Clicked(buttonName);
}

int TMenu::MouseOver(const std::string& buttonName)
{
    if (MouseOverName.empty() || ToUpperAscii(buttonName) != MouseOverName)
        return 0;
    // Off by default, so the hovered name can be asked for repeatedly until the next Manage.
    if (ClearMouseOverName)
        MouseOverName.clear();
    return 1;
}

// ---- menu files ----

namespace
{
std::shared_ptr<TColor> CaptionColour(const std::optional<TColor>& given, const TColor& fallback)
{
    // Each call makes a new object, so the captions are not handed a common colour.
    return std::make_shared<TColor>(given ? *given : fallback);
}

std::shared_ptr<TImageFont> NamedImageFont(const std::string& fontName)
{
    if (fontName.empty())
        return nullptr;
    const std::shared_ptr<TFont> font = FindNamedFont(fontName);
    return font ? font->ImageFont : nullptr;
}

void BuildButton(TMenu& menu, const TMenuFileButton& entry)
{
    TColor defaultColour = Game->MenuTextColour;
    // Alpha is forced to opaque on a local copy, leaving the game's own colour as it was.
    defaultColour.a = 1.0f;
    TColor defaultMouseOver = Game->MenuTextMouseOverColour;
    defaultMouseOver.a = 1.0f;
    // A key wins over the literal text, which is used only when the key is empty.
    const std::string text = entry.key.empty() ? entry.text : Game->GeneralText->Find(ToUpperAscii(entry.key));
    auto button = menu.AddNew(entry.image, entry.image + "MO", entry.action, 0, 0, 1, entry.checkImage,
                              entry.takeMenuShadow ? 1 : 0);
    // Has to follow AddNew, which may have just applied the menu's shadow. Here the shadow is
    // switched off, whereas takeMenuShadow decides whether it is applied in the first place.
    if (entry.shadowOff)
        button->Shadow = 0;
    if (FileExists(Game->MenuPath + entry.image + "_disabled.png"))
        button->LoadDisabled(entry.image + "_disabled");
    button->SetFixedGlowOnMO(0.25f, 0.005f, 0);
    button->SetupCaption(text, NamedImageFont(entry.font), CaptionColour(entry.colour, defaultColour), nullptr,
                         CaptionColour(entry.mouseOverColour, defaultMouseOver), entry.alignment);
    // Caption is used without a null test, so SetupCaption must have run before this.
    if (entry.offsetX)
        button->Caption->X += *entry.offsetX;
    // An offsetY of 5 adds 6 to Y, and a missing one adds nothing.
    if (entry.offsetY)
        button->Caption->Y += *entry.offsetY + 1;
    if (entry.x)
        button->MoveTo(*entry.x, button->y);
    if (entry.y)
        button->MoveTo(button->x, *entry.y);
    // Relative moves come after the absolute positions and add to them: x 200 with moveByX -20
    // ends at 180. Stacking has already advanced, so none of these moves affects the next button's
    // NextY.
    if (entry.moveByX)
        button->MoveBy(*entry.moveByX, 0);
    if (entry.moveByY)
        button->MoveBy(0, *entry.moveByY);
}
} // namespace

std::shared_ptr<TMenu> BuildMenu(const TMenuFile& file)
{
    auto menu = TMenu::Create("buttonMO", "buttonclick", file.x ? static_cast<float>(*file.x) : 0.0f,
                              file.y ? static_cast<float>(*file.y) : 0.0f, file.gap);
    // Must come before the buttons are built, since each one takes the shadow settings as it is
    // added.
    menu->SetShadow(file.shadow, static_cast<float>(file.shadowX), static_cast<float>(file.shadowY),
                    file.shadowAlpha);
    for (const TMenuFileButton& entry : file.buttons)
        BuildButton(*menu, entry);
    // Shifts the finished group so that its leftmost button lands on x. Buttons at 100 and 250
    // with a menu x of 40 end at 40 and 190, so a button's own x then only counts relative to the
    // others.
    if (file.x)
        menu->SetX(static_cast<float>(*file.x));
    if (file.y)
        menu->SetY(static_cast<float>(*file.y));
    if (auto okButton = menu->FindButton("OK"))
        okButton->OKButton = 1;
    return menu;
}

std::shared_ptr<TMenu> LoadMenuFile(const std::string& fileName)
{
    const std::string path = Game->DataPrefix + "data/xml/menus/" + fileName;
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    // Value is read after this test, so the code relies on RaiseFatal not returning.
    if (!document)
        RaiseFatal("Can not load menu file: " + path);
    TResult<TMenuFile> file = ReadMenuFile(document.Value());
    if (!file)
    {
        // This text must stay identical to the one ReadMenuFile returns, or the message would gain
        // the path prefix.
        if (file.Error() == "Not a menu file!")
            RaiseFatal(file.Error());
        RaiseFatal("Menu file " + path + ": " + file.Error());
    }
    return BuildMenu(file.Value());
}

void TMenu::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    for (const auto& button : Buttons)
    {
        // Alpha hides a button only while UseAlpha is set. Disabled buttons are still listed, with
        // enabled false.
        if (!button->Active || !button->visible || (button->UseAlpha && button->Alpha <= 0))
            continue;
        TButtonSpot spot;
        spot.id = ToLowerAscii(button->name);
        spot.caption = button->Caption ? button->Caption->Text : std::string();
        // These are the button's own coordinates, without the offx and offy given to Draw.
        spot.x = button->x;
        spot.y = button->y;
        spot.w = button->w;
        spot.h = button->h;
        spot.enabled = button->Disabled == 0;
        buttons.push_back(spot);
    }
}
