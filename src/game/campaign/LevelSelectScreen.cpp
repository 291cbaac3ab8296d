/*
 * Runs the campaign map: a scrolling picture with a marker per state, from which the player
 * unlocks states and picks a round. Load must come first, since it reads the states, builds the
 * progress object over them and makes the menus and markers that the per-tick and drawing code
 * uses without checks. Logic then gives the tick to the guide, to an open panel, or to the map
 * itself, in that order. The scroll offset is shared by drawing, hit tests and the state report: a
 * state's screen position is that offset plus its map coordinates. A chosen round is saved into
 * the profile and handed on through PlayRoundHook.
 */
#include "game/campaign/LevelSelectScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/MousePointer.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/ToolTip.h"
#include "game/campaign/Player.h"
#include "game/campaign/StoreScreen.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int MapSize = 2048;
constexpr int TileSize = 256;
// 2048 / 256 gives 8 tiles a row. MapSize has to stay a multiple of TileSize, or the division
// would drop a strip at the right and bottom.
constexpr int TilesPerRow = MapSize / TileSize;
// The map scrolls over y 335..1753 of the picture; the pointer drags it above the menu strip at the bottom.
constexpr float TopBorder = -335;
constexpr int BottomEdge = 1753;
// Shuts the pointer out of the lowest 90 pixels for dragging and for marker hits alike, so a press
// on the menu strip does not also act on the map behind it.
constexpr int MenuStrip = 90;
constexpr float MarkerScale = 1.0f;
// Added to a marker's timer per tick, so growing from 0 to 1 takes about 50 ticks.
constexpr float MarkerGrowRate = 0.02f;
constexpr float HoverGrowth = 0.1f;
// Taken off each side of the picture: a marker 60 pixels wide answers within 20 pixels of its
// centre, not 30.
constexpr int MarkerHitInset = 10;
// Pixels moved in one tick. The test is strictly greater, so 3 pixels on either axis are needed to
// stop a running glide.
constexpr int DragStartSpeed = 2;
constexpr float DragHoldTicks = 50;
constexpr float ArrowMomentum = 2;
constexpr int OffScreenInset = 100;
// Smaller than OffScreenInset, so an arrow sits nearer the screen edge than the line past which a
// state counts as out of view.
constexpr int ArrowInset = 60;
// Indexed by the numeric value of a marker's look, as are LookNames and markerPictures. A new or
// moved look has to be entered at the same place in both lists.
constexpr const char* MarkerFiles[] = {"map/marker.png", "map/current.png", "map/canbuymarker.png",
                                       "map/completemarker.png", "map/completemarker_notallstars.png"};
constexpr const char* LookNames[] = {"locked", "unlocked", "canunlock", "complete", "completenotallstars"};
constexpr TColor PanelInk{40, 105, 105, 1.0f};
constexpr TColor PanelGrey{130, 130, 130, 1.0f};

std::string Text(const std::string& key)
{
    return Game->GeneralText->Find(key);
}

void SetInk(TColor colour)
{
    // The components are passed on as they stand, on a 0 to 255 scale, and the alpha of the colour
    // is not applied. The ink stays set afterwards, so callers go back to white themselves.
    SetColor(static_cast<int>(colour.r), static_cast<int>(colour.g), static_cast<int>(colour.b));
}

void DrawCentred(const TFont& font, const std::string& text, float centreX, float y)
{
    // Half the text's width is taken off, so text 80 wide centred on 512 starts at 472. The
    // centring is horizontal; y goes to the font unchanged.
    font.Draw(text, centreX - font.TextWidth(text) / 2, y);
}

// Black, then white two pixels up and to the left: words that read on any colour of the map.
void DrawOutlined(const TFont& font, const std::string& text, float x, float y, float alpha)
{
    SetAlpha(alpha);
    SetColor(0, 0, 0);
    font.Draw(text, x, y);
    SetColor(255, 255, 255);
    font.Draw(text, x - 2, y - 2);
    SetAlpha(1);
}

int ScreenWidth()
{
    return Game->NormalWidth;
}

int ScreenHeight()
{
    return Game->NormalHeight;
}
} // namespace

TLevelSelectScreen::TLevelSelectScreen()
{
    name = "levelselect";
}

// The order matters: the states are moved into place before the progress object is built on them,
// and the markers, the start position, the shop button and the guide's sequence all ask that
// progress object. A missing player or an unreadable state list is fatal, while single entries
// that had to be skipped are just logged.
void TLevelSelectScreen::Load()
{
    if (player == nullptr)
        RaiseFatal("The map has no player");
    TResult<TStateListRead> read = LoadStateList(Game->DataPrefix + "data/text/levels.xml", player->SaveData.MaxLevels());
    if (!read)
        RaiseFatal(read.Error());
    for (const std::string& problem : read->skipped)
        if (LogProblem)
            LogProblem(problem);
    states = std::move(read->states);
    progress = std::make_unique<TMapProgress>(player->SaveData, states);
    LoadPictures();
    mapMenu = LoadMenuFile("levelSelect.xml");
    unlockMenu = LoadMenuFile("unlockDialog.xml");
    roundMenu = LoadMenuFile("roundSelectDialog.xml");
    // Disabled buttons report no click; the handlers check their conditions again as well.
    for (const auto& menu : {mapMenu, unlockMenu, roundMenu})
        for (const auto& button : menu->Buttons)
            button->ClickDisabled = 0;
    Menu = mapMenu;
    toolTip = std::make_shared<TToolTip>();
    toolTip->image = TGameImage::Create(Game->ImagePath + "map/mapTooltip.png", -1, 0);
    // Without the named font the tooltip keeps whatever font it was made with; its text is then
    // not set in the menu colour.
    if (const auto font = FindNamedFont("SMALLBUTTONFONT"))
        toolTip->Font = TFont::Create(font->ImageFont, std::make_shared<TColor>(Game->MenuTextColour), nullptr, 0,
                                      nullptr, "tooltip");
    toolTip->SetCollideCounterMax(300);
    toolTip->TextXOffset = 8;
    toolTip->TextYOffset = 6;
    toolTip->TextDrawWidth = 270;
    toolTip->LineGap = 26;
    BuildMarkers();
    PlaceMapAtStart();
    RefreshShopButton();
    panel = TPanel::None;
    lastChosen.clear();
    guide.Prepare(TMapGuide::SequenceFor(progress->UnlockedCount(), player->SaveData.GetNoOfLevelsComplete(),
                                         progress->CanUnlockNextLevel()));
}

void TLevelSelectScreen::LoadPictures()
{
    // Cuts the picture into 8 x 8 = 64 frames of 256 pixels, numbered along the rows, which is the
    // numbering DrawTiles relies on.
    tiles = TGameImage::CreateAuto(Game->ImagePath + "map/map.jpg", TileSize, TileSize, 0, TilesPerRow * TilesPerRow,
                                   -1, 0);
    // The loop runs to the size of markerPictures, so MarkerFiles needs at least that many
    // entries.
    for (size_t look = 0; look < markerPictures.size(); ++look)
        markerPictures[look] = TGameImage::Create(Game->ImagePath + MarkerFiles[look], -1, 1);
    flagBorder = TGameImage::Create(Game->ImagePath + "map/flagBorder.png", -1, 1);
    arrowPointer = TGameImage::Create(Game->ImagePath + "map/arrowpointer.png", -1, 1);
    titleBar = TGameImage::Create(Game->ImagePath + "hud/hud_title.png", -1, 1);
    panelPicture = TGameImage::Create(Game->ImagePath + "map/mapPanel.png", -1, 1);
    // Two frames of 44 pixels: DrawRoundPanel takes frame 1 for an earned star and frame 0 for a
    // missing one.
    roundStar = TGameImage::CreateAuto(Game->ImagePath + "hud/barstar.png", 44, 44, 0, 2, -1, 1);
}

void TLevelSelectScreen::BuildMarkers()
{
    markers.clear();
    // A marker holds a pointer into the state list, so refilling that list makes the markers stale
    // until they are built again.
    for (const auto& [id, state] : states.States())
        markers.push_back(TMarker{&state});
    // Sorted by y so that markers further south are drawn later and overlap those behind them. The
    // hit test walks the same order, so where two overlap the one drawn on top takes the click.
    // The stable sort keeps states of equal y in list order.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const TMarker& a, const TMarker& b) { return a.state->y < b.state->y; });
    // Fills in what is on offer and the look at once, so the first frame does not show a marker
    // with default values.
    UpdateMarkers();
}

// Centred on the chosen state, else on the highest unlocked one, else on the middle of the map with a glide to
// the states on offer.
void TLevelSelectScreen::PlaceMapAtStart()
{
    const float left = -Game->WideScreenOffSetX;
    // The borders are limits for the offset, not for the map: with a screen 768 high the lowest
    // offset is 768 - 1753 = -985, which brings row 1753 of the picture to the bottom edge. On a
    // wide screen the horizontal limits allow for the extra margin on both sides.
    scroll.SetBorders(left, static_cast<float>(-ScreenWidth()) - left, TopBorder,
                      static_cast<float>(ScreenHeight() - BottomEdge));
    const TUSState* start = states.FindLevel(player->Level);
    if (start == nullptr)
        start = states.FindLevel(progress->HighestUnlocked());
    if (start != nullptr)
    {
        scroll.CentreOn(static_cast<float>(start->x), static_cast<float>(start->y), ScreenWidth(), ScreenHeight());
        return;
    }
    scroll.CentreOn(MapSize / 2.0f, MapSize / 2.0f, ScreenWidth(), ScreenHeight());
    // The extremes start inside out, so the first state found sets all four. If none is found maxX
    // stays 0 and minX 2048, the test below fails and the map rests on its middle.
    int minX = MapSize, minY = MapSize, maxX = 0, maxY = 0;
    for (const int level : progress->OfferedStates())
        if (const TUSState* state = states.FindLevel(level))
        {
            minX = std::min(minX, state->x);
            maxX = std::max(maxX, state->x);
            minY = std::min(minY, state->y);
            maxY = std::max(maxY, state->y);
        }
    // CentreOn takes a point of the map, but TweenTo takes the offset to end at. Offered states
    // from x 400 to 1000 have their middle at 700, so on a screen 1024 wide the glide ends at 512
    // - 700 = -188.
    if (maxX >= minX)
        scroll.TweenTo(ScreenWidth() / 2.0f - (minX + (maxX - minX) / 2.0f),
                       ScreenHeight() / 2.0f - (minY + (maxY - minY) / 2.0f));
}

void TLevelSelectScreen::Start()
{
    TScreen::Start();
    // Taken afresh so that the first MoveMap measures from here. With an old position and the
    // button held, the whole distance moved in between would count as one drag.
    lastMouseX = Game->Mouse->GetX();
    lastMouseY = Game->Mouse->GetY();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

void TLevelSelectScreen::CoreStart()
{
    TScreen::CoreStart();
    ResetStops();
    lastMouseX = Game->Mouse->GetX();
    lastMouseY = Game->Mouse->GetY();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
}

void TLevelSelectScreen::RefreshShopButton()
{
    // The button and the click handler test the same two conditions, progress and the presence of
    // a store screen. Called again when a panel closes, since an unlock made there may have
    // changed the answer.
    if (const auto shop = mapMenu->FindButton("SHOP"))
        shop->Disabled = progress->ShopAvailable() && storeScreen != nullptr ? 0 : 1;
}

void TLevelSelectScreen::UpdateMarkers()
{
    // Fetched once for the pass and then searched per marker, rather than asked for again at each
    // one.
    const std::vector<int> offered = progress->OfferedStates();
    for (TMarker& marker : markers)
    {
        const int level = marker.state->Level();
        marker.offered = std::find(offered.begin(), offered.end(), level) != offered.end();
        marker.look = progress->MarkerLook(*marker.state, player->Level, marker.offered);
        if (marker.timer < 1)
        {
            marker.timer = std::min(1.0f, marker.timer + MarkerGrowRate);
            // A cubic ease-out: fast at first, slowing towards full size. At timer 0.5 the scale
            // is already 1 - 0.5 * 0.5 * 0.5 = 0.875. The clamp to 1 above makes the growth end
            // exactly at full scale and stops this block from running again.
            marker.scale = MarkerScale * (1 - std::pow(1 - marker.timer, 3.0f));
        }
    }
}

// Returns null when no marker has that level. The pointer leads into the marker list, so it must
// not be kept across BuildMarkers.
const TLevelSelectScreen::TMarker* TLevelSelectScreen::MarkerOf(int level) const
{
    for (const TMarker& marker : markers)
        if (marker.state->Level() == level)
            return &marker;
    return nullptr;
}

void TLevelSelectScreen::Logic()
{
    // The guide holds the map, its menu hidden, until he has said his line and gone.
    if (!guide.Finished())
    {
        // Markers go on growing behind the guide, but neither MoveMap nor the click handlers run,
        // so a glide set up by PlaceMapAtStart waits until he is gone.
        UpdateMarkers();
        guide.Logic(Delta());
        return;
    }
    TScreen::Logic();
    UpdateMarkers();
    if (panel != TPanel::None)
    {
        // Withdraws the hover, as HandleMarkerClicks, which would otherwise do so, is not reached
        // while a panel is open.
        toolTip->Collide(0);
        ManagePanel();
        return;
    }
    MoveMap();
    HandleMarkerClicks();
    HandleButtons();
}

void TLevelSelectScreen::MoveMap()
{
    const int mouseX = Game->Mouse->GetX();
    const int mouseY = Game->Mouse->GetY();
    const int dx = mouseX - lastMouseX;
    const int dy = mouseY - lastMouseY;
    // Stored before the test for a drag, so movement made over the menu strip or with the button
    // up is used up and does not jump the map when a drag begins.
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    const bool inside = mouseY < ScreenHeight() - MenuStrip && mapMenu->MouseOverName.empty();
    if (inside && Game->Mouse->GetMb() != 0)
    {
        mouseDownTimer += 1;
        // A press of at most 50 ticks with hardly any movement, such as a click on a marker,
        // leaves a glide in place; a quick move or a longer hold cancels it.
        if (std::abs(dx) > DragStartSpeed || std::abs(dy) > DragStartSpeed || mouseDownTimer > DragHoldTicks)
        {
            scroll.CancelTween();
            mouseDownTimer = 0;
        }
        if (dx != 0 || dy != 0)
            scroll.Drag(dx, dy);
        // Leaves before Step, so the scroll does not also advance by itself while the player holds
        // the map.
        return;
    }
    mouseDownTimer = 0;
    scroll.Step(1.0f);
}

void TLevelSelectScreen::HandleMarkerClicks()
{
    const int mouseX = Game->Mouse->GetX();
    const int mouseY = Game->Mouse->GetY();
    const TMarker* hovered = nullptr;
    for (TMarker& marker : markers)
    {
        // Cleared before any of the reasons to skip, so a marker that stops being offered or
        // starts growing again loses its hover enlargement.
        marker.hovered = false;
        const TGameImageRef& picture = markerPictures[static_cast<size_t>(marker.look)];
        if (!marker.offered || marker.timer < 1 || !picture || mouseY >= ScreenHeight() - MenuStrip)
            continue;
        const float halfW = picture->w / 2.0f - MarkerHitInset;
        const float halfH = picture->h / 2.0f - MarkerHitInset;
        const float x = scroll.x + static_cast<float>(marker.state->x);
        const float y = scroll.y + static_cast<float>(marker.state->y);
        if (std::abs(static_cast<float>(mouseX) - x) <= halfW && std::abs(static_cast<float>(mouseY) - y) <= halfH)
        {
            marker.hovered = true;
            // Overwritten by a later hit, so the topmost of overlapping markers supplies the
            // tooltip and the click, though the others under the pointer are enlarged too.
            hovered = &marker;
        }
    }
    toolTip->Collide(hovered != nullptr);
    if (hovered == nullptr)
        return;
    toolTip->SetText(TooltipText(*hovered->state));
    if (Game->Mouse->GetMh(1) == 0)
        return;
    const int level = hovered->state->Level();
    // A locked state can get here as well, since being offered is enough for a hit; it gets the
    // unlock panel instead of the rounds.
    OpenPanel(progress->IsUnlocked(level) ? TPanel::Round : TPanel::Unlock, level);
}

void TLevelSelectScreen::HandleButtons()
{
    // Positive momentum pushes the picture down, which brings its northern part into view; LEFT
    // works the same way across. The value is assigned and not added, so quick clicks do not build
    // up speed.
    if (mapMenu->Clicked("UP"))
        scroll.momentumY = ArrowMomentum;
    if (mapMenu->Clicked("DOWN"))
        scroll.momentumY = -ArrowMomentum;
    if (mapMenu->Clicked("LEFT"))
        scroll.momentumX = ArrowMomentum;
    if (mapMenu->Clicked("RIGHT"))
        scroll.momentumX = -ArrowMomentum;
    if (mapMenu->Clicked("SHOP") && progress->ShopAvailable() && storeScreen != nullptr)
    {
        storeScreen->backScreen = this;
        // Back from the store the map is found exactly as it was left.
        StopKill = 1;
        StopInit = 1;
        Game->DestinationTScreen = storeScreen;
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, nullptr, 0, 0, nullptr);
    }
    if (mapMenu->Clicked("back"))
    {
        // Uses the same destination as Escape, so both ways out lead to one place: the back screen
        // if there is one, else the exit screen.
        SetEscDestination();
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, Game->MusicChannel, 0, 0, nullptr);
    }
}

int TLevelSelectScreen::SetEscDestination()
{
    Game->DestinationTScreen = backScreen != nullptr ? backScreen : Game->ExitScreen.get();
    return 0;
}

// Builds the lines from the top: name, lock state, then the price and the stars in hand for a
// locked state, and the stars collected for one unlocked or complete. The caller rebuilds it on
// each tick of hovering, so it follows the progress.
std::string TLevelSelectScreen::TooltipText(const TUSState& state) const
{
    const int level = state.Level();
    std::string text = state.name;
    if (progress->IsUnlocked(level))
        text += "\n" + Text("UNLOCKED");
    else
        text += "\n" + Text("LOCKED") + "\n" + Text("STARS_TO_UNLOCK") + ": " + std::to_string(state.stars) + "\n" +
                Text("AVAILABLE_STARS") + ": " + std::to_string(progress->TotalStars());
    if (progress->IsComplete(level))
        text += "\n" + Text("COMPLETED");
    if (progress->IsUnlocked(level) || progress->IsComplete(level))
        text += "\n" + Text("STARS_COLLECTED") + ": " + std::to_string(progress->StarsOfState(level)) + " / 30";
    return text;
}

void TLevelSelectScreen::OpenPanel(TPanel kind, int level)
{
    const TUSState* state = states.FindLevel(level);
    // An unknown level leaves the panel, its level and the current menu as they were.
    if (state == nullptr)
        return;
    panel = kind;
    panelLevel = level;
    panelFlag = TGameImage::Create(Game->ImagePath + state->FlagPicture(), -1, 1);
    // Has to agree with the panel kind: ManagePanel reads clicks from the menu of that kind, while
    // DrawPanel draws whatever Menu points to.
    Menu = kind == TPanel::Unlock ? unlockMenu : roundMenu;
    if (kind == TPanel::Unlock)
    {
        if (const auto unlock = unlockMenu->FindButton("UNLOCK"))
            unlock->Disabled = progress->TotalStars() >= state->stars ? 0 : 1;
    }
    else
    {
        // A round not yet open shows a blank plate.
        for (int round = 1; round <= TMapProgress::RoundsPerState; ++round)
            if (const auto button = roundMenu->FindButton(std::to_string(round)))
            {
                const bool available = progress->RoundAvailable(level, round);
                button->Disabled = available ? 0 : 1;
                if (button->Caption)
                    button->Caption->Text = available ? std::to_string(round) : std::string();
            }
    }
    Menu->ClearStates();
}

void TLevelSelectScreen::ClosePanel()
{
    panel = TPanel::None;
    Menu = mapMenu;
    mapMenu->ClearStates();
    RefreshShopButton();
}

void TLevelSelectScreen::ManagePanel()
{
    if (panel == TPanel::Unlock)
        ManageUnlockPanel();
    else
        ManageRoundPanel();
}

void TLevelSelectScreen::ManageUnlockPanel()
{
    if (unlockMenu->Clicked("Back"))
    {
        ClosePanel();
        return;
    }
    // Unlock has the final say: when it refuses, nothing is saved and the panel stays open.
    if (!unlockMenu->Clicked("UNLOCK") || !progress->Unlock(panelLevel))
        return;
    SaveProgress();
    for (TMarker& marker : markers)
        if (!progress->IsUnlocked(marker.state->Level()) && progress->Status(*marker.state) == TStateStatus::Locked)
            marker.timer = 0;
    // Straight on to the new state's rounds.
    OpenPanel(TPanel::Round, panelLevel);
}

void TLevelSelectScreen::ManageRoundPanel()
{
    if (roundMenu->Clicked("Back"))
    {
        ClosePanel();
        return;
    }
    for (int round = 1; round <= TMapProgress::RoundsPerState; ++round)
        if (roundMenu->Clicked(std::to_string(round)) && progress->RoundAvailable(panelLevel, round))
        {
            // Closing first puts the map menu back before the hook runs, so a return to this
            // screen finds the map and not an open panel. The level is copied beforehand and so
            // does not depend on what ClosePanel does to the panel's fields.
            const int level = panelLevel;
            ClosePanel();
            LevelSelected(level, round);
            return;
        }
}

void TLevelSelectScreen::LevelSelected(int level, int round)
{
    SaveProgress();
    // Compared before Level is overwritten below: the values are reset on a change of state, while
    // another round of the same state keeps them.
    if (level != player->Level)
    {
        player->resetValues();
        SaveProgress();
    }
    player->Level = level;
    player->SaveData.round = round;
    SaveProgress();
    // Level and round joined by a dash, so round 3 of level 12 is reported as "12-3" in
    // map.chosen.
    lastChosen = std::to_string(level) + "-" + std::to_string(round);
    if (PlayRoundHook)
        PlayRoundHook(level, round);
}

void TLevelSelectScreen::SaveProgress()
{
    // With no current profile this does nothing and reports nothing. A failed write goes to the
    // log, if one is set, and play carries on.
    if (!Game->CurrentProfile)
        return;
    const TStatus saved = player->WriteProfile(Game->CurrentProfile.get());
    if (!saved && LogProblem)
        LogProblem(saved.Error());
}

void TLevelSelectScreen::Kill()
{
    guide.Kill();
    // Logic and Draw use the tooltip without a check, so Load has to run again before either is
    // called after this.
    toolTip.reset();
    panel = TPanel::None;
    Menu = mapMenu;
    TScreen::Kill();
}

void TLevelSelectScreen::DrawTiles() const
{
    if (!tiles)
        return;
    // The tiles are laid down without blending; alpha blending has to be back before the markers
    // and panels are drawn over them.
    SetBlend(TBlend::Solid);
    for (int row = 0; row < TilesPerRow; ++row)
        for (int column = 0; column < TilesPerRow; ++column)
        {
            const float x = scroll.x + static_cast<float>(column * TileSize);
            const float y = scroll.y + static_cast<float>(row * TileSize);
            // Skips tiles wholly outside the view, counting the wide-screen margins left and
            // right, where the map shows as well.
            if (x + TileSize < -Game->WideScreenOffSetX || x > ScreenWidth() + Game->WideScreenOffSetX ||
                y + TileSize < 0 || y > ScreenHeight())
                continue;
            // Frames run along the rows: row 2, column 3 is frame 2 * 8 + 3 = 19.
            tiles->Draw(x, y, row * TilesPerRow + column);
        }
    SetBlend(TBlend::Alpha);
}

void TLevelSelectScreen::DrawMarker(const TMarker& marker) const
{
    const TGameImageRef& picture = markerPictures[static_cast<size_t>(marker.look)];
    if (!picture)
        return;
    const float x = scroll.x + static_cast<float>(marker.state->x);
    const float y = scroll.y + static_cast<float>(marker.state->y);
    const float scale = marker.scale + (marker.hovered ? HoverGrowth : 0);
    const float alpha = marker.offered || marker.look != TMarkerLook::Grey ? 1.0f : 0.75f;
    SetAlpha(alpha);
    SetScale(scale, scale);
    picture->Draw(x, y, 0);
    SetScale(1, 1);
    const auto font = FindNamedFont("SMALLBUTTONFONT");
    if (!font || marker.timer < 1)
        return;
    const std::string& label = marker.state->name;
    const std::string alignment = ToUpperAscii(marker.state->alignment);
    const float halfW = picture->w / 2.0f;
    const float halfH = picture->h / 2.0f;
    // Centred on the marker by default, and so for any alignment word other than the three below.
    // The word was put in capitals first, so its case in the data does not matter.
    float textX = x - font->TextWidth(label) / 2;
    float textY = y - font->TextHeight() / 2;
    if (alignment == "RIGHT")
    {
        textX = x + halfW;
        textY = y - halfH;
    }
    else if (alignment == "LEFT")
    {
        textX = x - halfW - font->TextWidth(label);
        textY = y - halfH;
    }
    else if (alignment == "TOP")
        textY = y - halfH - font->TextHeight();
    DrawOutlined(*font, label, textX, textY, alpha);
}

// An arrow at the screen edge for each state on offer but not yet unlocked that lies out of view, pointing at it.
// Unlocked states get none: late in the campaign they would fringe the screen with dozens of arrows.
void TLevelSelectScreen::DrawArrows() const
{
    if (!arrowPointer)
        return;
    const float centreX = ScreenWidth() / 2.0f;
    const float centreY = ScreenHeight() / 2.0f;
    for (const TMarker& marker : markers)
    {
        if (!marker.offered || progress->IsUnlocked(marker.state->Level()))
            continue;
        const float x = scroll.x + static_cast<float>(marker.state->x);
        const float y = scroll.y + static_cast<float>(marker.state->y);
        // With a margin of 50 the visible area starts at -50, so the limit is 50 on the left and
        // the screen width less 50 on the right: 100 pixels inside either edge.
        const float left = -Game->WideScreenOffSetX + OffScreenInset;
        if (x >= left && x <= ScreenWidth() - left && y >= OffScreenInset && y <= ScreenHeight() - OffScreenInset)
            continue;
        const float dx = x - centreX;
        const float dy = y - centreY;
        // Shrinks the line from the centre to the state until it meets the nearer limit. On a 1024
        // x 768 screen with dx 900 and dy 300 the factors are 452 / 900 = 0.50 and 324 / 300 =
        // 1.08; the smaller puts the arrow 452 right and about 151 down. The floor of 1 avoids a
        // division by zero for a state straight above or beside.
        const float reach = std::min((centreX - ArrowInset) / std::max(std::abs(dx), 1.0f),
                                     (centreY - ArrowInset) / std::max(std::abs(dy), 1.0f));
        SetColor(200, 200, 200);
        // atan2 gives radians and the rotation is set in degrees. An angle of 0 means a state
        // straight to the right, so the picture itself has to point right.
        SetRotation(std::atan2(dy, dx) * 180.0f / static_cast<float>(M_PI));
        arrowPointer->Draw(centreX + dx * reach, centreY + dy * reach, 0);
        SetRotation(0);
        SetColor(255, 255, 255);
    }
}

void TLevelSelectScreen::DrawTitle() const
{
    const float centreX = ScreenWidth() / 2.0f;
    if (titleBar)
        titleBar->Draw(centreX, 30, 0);
    if (const auto font = FindNamedFont("XLARGEBUTTONFONT"))
    {
        SetInk(PanelInk);
        DrawCentred(*font, Text("LEVEL_SELECT"), centreX, 30 - font->TextHeight() / 2);
        SetColor(255, 255, 255);
    }
}

void TLevelSelectScreen::DrawUnlockPanel(float centreX, float top) const
{
    const TUSState* state = states.FindLevel(panelLevel);
    const auto big = FindNamedFont("XLARGEBUTTONFONT");
    const auto small = FindNamedFont("MAINBUTTONFONT");
    if (state == nullptr || !big || !small)
        return;
    const bool affordable = progress->TotalStars() >= state->stars;
    SetInk(PanelInk);
    DrawCentred(*big, Text("UNLOCK") + " " + state->name, centreX, top + 44);
    // This ink holds for both lines of figures, so price and stars in hand turn grey together when
    // the stars fall short.
    SetInk(affordable ? PanelInk : PanelGrey);
    DrawCentred(*small, Text("STARS_TO_UNLOCK") + ": " + std::to_string(state->stars) + " " + Text("STARS"), centreX,
                top + 196);
    DrawCentred(*small, Text("AVAILABLE") + ": " + std::to_string(progress->TotalStars()) + " " + Text("STARS"),
                centreX, top + 230);
    SetColor(255, 255, 255);
}

void TLevelSelectScreen::DrawRoundPanel(float centreX, float top) const
{
    const TUSState* state = states.FindLevel(panelLevel);
    const auto big = FindNamedFont("XLARGEBUTTONFONT");
    if (state == nullptr || !big)
        return;
    SetInk(PanelInk);
    DrawCentred(*big, state->name, centreX, top + 44);
    SetColor(255, 255, 255);
    // Each round button carries its best stars underneath: three small marks, lit for the stars earned.
    if (!roundStar)
        return;
    SetScale(0.4f, 0.4f);
    for (int round = 1; round <= TMapProgress::RoundsPerState; ++round)
    {
        const auto button = roundMenu->FindButton(std::to_string(round));
        // Relies on OpenPanel having set Disabled from the round's availability, so a blank plate
        // carries no stars.
        if (!button || button->Disabled)
            continue;
        const int stars = progress->RoundStars(panelLevel, round);
        // The marks stand 16 pixels apart at -16, 0 and 16 from the button's middle. With 2 stars
        // earned, marks 0 and 1 are lit and mark 2 is not.
        for (int star = 0; star < 3; ++star)
            roundStar->Draw(button->x + button->w / 2.0f + static_cast<float>((star - 1) * 16), button->y + button->h + 4,
                            star < stars ? 1 : 0);
    }
    SetScale(1, 1);
}

void TLevelSelectScreen::DrawPanel() const
{
    SetColor(0, 0, 0);
    SetAlpha(0.45f);
    // Starts left of zero and is wider by both margins, so the veil also darkens the wide-screen
    // strips.
    DrawRectAt(-Game->WideScreenOffSetX, 0, ScreenWidth() + 2 * Game->WideScreenOffSetX, ScreenHeight());
    SetAlpha(1);
    SetColor(255, 255, 255);
    const float centreX = ScreenWidth() / 2.0f;
    const float centreY = ScreenHeight() / 2.0f;
    if (panelPicture)
        panelPicture->Draw(centreX, centreY, 0);
    // The flag and the texts are placed from this edge. The 200 stands in for half the height when
    // the picture is absent, which keeps them in place around the centre.
    const float top = centreY - (panelPicture ? panelPicture->h / 2.0f : 200.0f);
    const float flagY = panel == TPanel::Unlock ? top + 135 : top + 128;
    const float flagScale = panel == TPanel::Unlock ? 1.0f : 0.75f;
    SetScale(flagScale, flagScale);
    if (panelFlag)
        panelFlag->Draw(centreX, flagY, 0);
    if (flagBorder)
        flagBorder->Draw(centreX, flagY, 0);
    SetScale(1, 1);
    if (panel == TPanel::Unlock)
        DrawUnlockPanel(centreX, top);
    else
        DrawRoundPanel(centreX, top);
    Menu->Draw(0, 0);
}

// Paints from back to front. Arrows wait until a glide is over, as they would slide along the
// edges with it. The guide comes before the panel and the map menu, matching the order in which
// Logic hands out the tick.
void TLevelSelectScreen::Draw()
{
    DrawTiles();
    for (const TMarker& marker : markers)
        DrawMarker(marker);
    if (!scroll.Tweening())
        DrawArrows();
    DrawTitle();
    if (!guide.Finished())
    {
        guide.Draw();
        ResetDrawState();
        return;
    }
    if (panel != TPanel::None)
    {
        DrawPanel();
        ResetDrawState();
        return;
    }
    mapMenu->Draw(0, 0);
    toolTip->Draw();
    ResetDrawState();
}

void TLevelSelectScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    // The screen's own buttons are listed when the guide answers false, so his and the map's are
    // not offered together.
    if (!guide.ListButtons(buttons))
        TScreen::ListButtons(buttons);
}

bool TLevelSelectScreen::Settled() const
{
    // The guide is asked first because the glide stands still while he is up; waiting for the
    // scroll then would not end.
    return guide.Finished() ? !scroll.Tweening() : guide.Settled();
}

void TLevelSelectScreen::DescribeState(TStateWriter& state) const
{
    // Joins the ids of the states whose level passes the test, with single spaces between them.
    // map.offered below differs: it lists level numbers, not ids.
    const auto list = [this](auto&& keep) {
        std::string text;
        for (const auto& [id, entry] : states.States())
            if (keep(entry.Level()))
                text += (text.empty() ? "" : " ") + id;
        return text;
    };
    state.Add("map.unlocked", list([this](int level) { return progress->IsUnlocked(level); }));
    state.Add("map.complete", list([this](int level) { return progress->IsComplete(level); }));
    std::string offered;
    for (const int level : progress->OfferedStates())
        offered += (offered.empty() ? "" : " ") + std::to_string(level);
    state.Add("map.offered", offered);
    state.Add("map.totalStars", progress->TotalStars());
    state.Add("map.cash", player->Score);
    state.Add("map.state", player->Level);
    state.Add("map.round", player->SaveData.round);
    state.Add("map.offsetX", static_cast<int>(scroll.x));
    state.Add("map.offsetY", static_cast<int>(scroll.y));
    state.AddBool("map.tweening", scroll.Tweening());
    state.Add("map.panel", panel == TPanel::None     ? std::string("none")
                           : panel == TPanel::Unlock ? "unlock " + std::to_string(panelLevel)
                                                     : "round " + std::to_string(panelLevel));
    state.Add("map.chosen", lastChosen);
    guide.DescribeState(state);
    // One entry per marker: "<id>|<name>|<status>|<screen x>|<screen y>".
    std::string entries;
    for (const TMarker& marker : markers)
    {
        // The offset is cut to a whole number before the state's position is added: -188.7 becomes
        // -188, and a state at x 400 is reported at 212. Markers out of view are listed too, so a
        // position can be negative or beyond the screen.
        entries += (entries.empty() ? "" : ";") + marker.state->id + "|" + marker.state->name + "|" +
                   LookNames[static_cast<size_t>(marker.look)] + "|" +
                   std::to_string(static_cast<int>(scroll.x) + marker.state->x) + "|" +
                   std::to_string(static_cast<int>(scroll.y) + marker.state->y);
    }
    state.Add("map.markers", entries);
}
