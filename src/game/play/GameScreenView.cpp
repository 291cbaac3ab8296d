// What the play screen shows: drawing, and the same picture as state for automated runs.
#include "game/play/GameScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/NumberText.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/ParticleList.h"
#include "game/campaign/LevelCompleteScreen.h"
#include "game/minigames/MiniGameScreen.h"
#include "game/play/CardBlocker.h"
#include "game/play/PlayOverlay.h"
#include "game/play/RoundTeaching.h"
#include "game/campaign/StoryShow.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lists the piles from back to front, so cards leaving the table are drawn last. The pointers are
// borrowed and are valid only as long as the level keeps its piles.
std::vector<THolder*> PilesOf(const TLevel& level)
{
    return {level.gameCardPile.get(), level.deck.get(), level.discardPile.get(), level.movingPile.get()};
}

// These words go into the state for automated runs. None gives an empty string, which NameOrNull
// writes as null.
const char* ToolName(TToolKind tool)
{
    switch (tool)
    {
    case TToolKind::Tongs:
        return "tongs";
    case TToolKind::Spray:
        return "spray";
    case TToolKind::Spatula:
        return "spatula";
    case TToolKind::Knife:
        return "knife";
    case TToolKind::None:
        break;
    }
    return "";
}

// Works like ToolName, with None again ending up as null in the state.
const char* BlockerName(TBlockerKind blocker)
{
    switch (blocker)
    {
    case TBlockerKind::Grease:
        return "grease";
    case TBlockerKind::Egg:
        return "egg";
    case TBlockerKind::Steak:
        return "steak";
    case TBlockerKind::Onions:
        return "onions";
    case TBlockerKind::None:
        break;
    }
    return "";
}

// The top-left part of a picture, at its own size.
void DrawPart(const TGameImage& image, float left, float top, int width, int height)
{
    // An empty width or height draws nothing. Parts larger than the picture are not cut down here,
    // so callers must keep within its size.
    if (image.image && width > 0 && height > 0)
        DrawImageRectAt(*image.image, left, top, static_cast<float>(image.x), static_cast<float>(image.y),
                        static_cast<float>(width), static_cast<float>(height), 0);
}

// The result is raw JSON, already quoted, and must therefore be written with AddRaw.
std::string NameOrNull(const std::string& name)
{
    return name.empty() ? "null" : TStateWriter::Quote(name);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The inventory slots and the menu board

std::vector<TGameScreen::TSlotSpot> TGameScreen::Slots() const
{
    // Builds the list anew on each call. Drawing, clicking and SpotOf all work from it, so a slot
    // left out here is neither shown nor clickable. Quick play has no slots.
    std::vector<TSlotSpot> slots;
    if (request.quick != 0)
        return slots;
    // A slot whose picture is not loaded is dropped. The coordinates are the centre of the slot,
    // and the size comes from the picture.
    const auto add = [&](const std::string& id, const std::string& picture, float x, float y) {
        const auto found = pictures.find(picture);
        if (found == pictures.end() || !found->second)
            return;
        slots.push_back({id, picture, x, y, found->second->w, found->second->h});
    };
    add("undo", "undo-button", undoX, undoY);
    const TToolCharges& charges = rules->Charges();
    // The order must match the tool numbers used by the rules' charges: 0 cleaver, 1 grinder, 2
    // spoon.
    const char* ids[3] = {"cleaver", "grinder", "spoon"};
    const char* images[3] = {"cleaver_btn", "pepperGrinder_btn", "spoon_btn"};
    size_t place = 0;
    // Owned tools close up without gaps: with only the cleaver and the spoon, the spoon takes the
    // second place. Tools beyond the available places are left out.
    for (int tool = 0; tool < 3; ++tool)
        if (charges.owned[tool] != 0 && place < toolPlaces.size())
        {
            add(ids[tool], images[tool], toolPlaces[place].first, toolPlaces[place].second);
            ++place;
        }
    // The menu board needs both ownership in the save and a sprite in the layout, which supplies
    // its position.
    const auto board = layout.layoutImages.find("menuboard");
    if (player->SaveData.menuboard != 0 && board != layout.layoutImages.end())
        add("menuboard", "menuboard", board->second->x, board->second->y);
    return slots;
}

// Tells whether a click on the slot would act now. ListButtons reports it and DrawSlots chooses
// the picture by it, so look and behaviour agree.
bool TGameScreen::SlotEnabled(const std::string& id) const
{
    if (!player->canClick || phase != TPhase::Playing)
        return false;
    if (id == "undo")
        return rules->CanUndo();
    if (id == "menuboard")
        return rules->CanUseWildCards();
    // Any id other than those tested counts as the spoon, so only ids from Slots may be passed.
    const int tool = id == "cleaver" ? 0 : id == "grinder" ? 1 : 2;
    // A charged tool is still refused while another tool is held on the pointer.
    return rules->HeldTool() == TToolKind::None && rules->Charges().Ready(tool);
}

void TGameScreen::DrawSlots() const
{
    const TToolCharges& charges = rules->Charges();
    if (request.quick == 0)
        if (const auto bar = pictures.find("inventory"); bar != pictures.end() && bar->second)
            bar->second->Draw(inventoryX, inventoryY, 0);
    for (const TSlotSpot& slot : Slots())
    {
        if (slot.id == "menuboard") // a layout sprite, drawn with the layout
            continue;
        const bool enabled = SlotEnabled(slot.id);
        // A charging tool shows its ready picture under the grey cover; a full one that cannot act now is greyed.
        const int tool = slot.id == "cleaver" ? 0 : slot.id == "grinder" ? 1 : slot.id == "spoon" ? 2 : -1;
        // The amount is what is still missing, so zero means fully charged. The undo slot has tool
        // -1 and never reads the array.
        const bool charging = tool >= 0 && charges.amount[tool] > 0;
        const std::string picture = enabled || charging ? slot.picture : slot.picture + "_disabled";
        if (const auto found = pictures.find(picture); found != pictures.end() && found->second)
            found->second->Draw(slot.x, slot.y, 0);
        // The grey cover of a charging tool shrinks from the top as it charges.
        if (charging)
        {
            const auto grey = pictures.find(slot.picture + "-grey");
            if (grey != pictures.end() && grey->second)
            {
                // The missing amount serves directly as a height in pixels: 30 greys the top 30
                // rows. Below 1 it is cut to 0 and DrawPart draws nothing.
                const float covered = static_cast<float>(charges.amount[tool]);
                const float top = slot.y - static_cast<float>(grey->second->h) / 2;
                DrawPart(*grey->second, slot.x - static_cast<float>(grey->second->w) / 2, top, grey->second->w,
                         static_cast<int>(covered));
            }
        }
    }
}

void TGameScreen::DrawWildCards() const
{
    const auto wild = pictures.find("wild1");
    if (wild == pictures.end() || !wild->second || player->SaveData.menuboard == 0)
        return;
    // Only cards still available take up a step, so the stack has no holes. On a screen 600 high
    // they sit at y 420, 400, 380, where Apply starts their flights.
    float y = static_cast<float>(Game->ScreenHeight) - 150;
    for (int value : rules->WildCardValues())
        if (value > 0)
        {
            wild->second->Draw(60, y - 30, 0);
            y -= 20;
        }
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing

void TGameScreen::DrawBar() const
{
    // Draws the star meter by showing only the left part of the full bar's picture. Without the
    // layout sprite or the picture there is no bar.
    const auto bar = layout.layoutImages.find("bar");
    const auto full = pictures.find("bar_full");
    if (bar == layout.layoutImages.end() || full == pictures.end() || !full->second)
        return;
    const TGameImageRef& fill = full->second;
    const float left = bar->second->x - static_cast<float>(fill->w) / 2;
    // The meter is measured in pixels of the picture. With a picture 200 wide, 120.7 shows 120
    // columns and 250 shows all 200.
    const int shown = std::clamp(static_cast<int>(barMeter), 0, fill->w);
    if (shown > 0)
        DrawPart(*fill, left, bar->second->y - static_cast<float>(fill->h) / 2, shown, fill->h);
    if (request.quick != 0)
        return;
    const auto mark = pictures.find("barstar");
    if (mark == pictures.end() || !mark->second)
        return;
    // The marks are offsets from the bar's left edge. With starsShown at 2, the first two stars
    // use picture 1 and the last uses picture 0.
    for (int star = 0; star < 3; ++star)
        mark->second->Draw(left + static_cast<float>(rules->Bar().marks[star]), bar->second->y, star < starsShown ? 1 : 0);
}

// Draws a tick over a label, but only while the label's text equals its stored text. Any other
// text, or a missing label or picture, means no tick.
void TGameScreen::DrawTick(const std::string& labelId) const
{
    const auto label = layout.labels.find(labelId);
    const auto tick = pictures.find("tick");
    if (label == layout.labels.end() || tick == pictures.end() || !tick->second ||
        label->second->Text != label->second->textStore)
        return;
    // Without a font the label has no height to measure, so the tick's own height is used and its
    // top lines up with the label.
    const float height =
        label->second->ImageFont ? label->second->CalcHeight() : static_cast<float>(tick->second->h);
    tick->second->Draw(label->second->X + static_cast<float>(tick->second->w) / 2, label->second->Y + height / 2,
                       0);
}

// Paints from back to front, so the order of the calls decides what covers what. It should agree
// with ListButtons, which gives clicks to the upper layers first.
void TGameScreen::Draw()
{
    level.Draw();
    for (THolder* pile : PilesOf(level))
        pile->Draw();
    // A second pass over all piles puts flying cards above resting ones, whichever pile each
    // belongs to.
    for (THolder* pile : PilesOf(level))
        pile->DrawMovingCards();
    for (const auto& sprite : layout.layoutImagesList)
        sprite->Draw();
    DrawBar();
    for (const auto& [id, label] : layout.labels)
        label->Draw(0, 0, 1);
    // Ticks follow the labels because they are placed on top of them.
    DrawTick("CHEF_LOCATION");
    DrawTick("STAR_LOCATION");
    DrawSlots();
    DrawWildCards();
    if (Menu && phase == TPhase::Playing)
        Menu->Draw(0, 0);
    if (player->SaveData.tutorial != 0 && phase == TPhase::Playing)
        if (const auto arrow = pictures.find("hintArrow"); arrow != pictures.end() && arrow->second)
            arrow->second->Draw(hintX, hintY, 0);
    // Flights come after the slots and layout sprites, so hats and coins pass over the trays they
    // land on.
    flights->Draw();
    Game->ParticlesList->Draw();
    for (const auto& entry : miniGames)
        entry.second->Draw();
    DrawGo();
    if (phase == TPhase::Ending || phase == TPhase::Ended)
        if (const auto message = pictures.find(endMessage); message != pictures.end() && message->second)
        {
            // The end message pops in over the first few hundred milliseconds and then rests.
            const float grown = std::min(1.0f, endShownTicks / 60.0f);
            // Grows from 0.4 to 1 with a small swell in between: after 30 ticks grown is 0.5 and
            // the scale is 0.4 + 0.3 + 0.08 = 0.78. The sine is practically zero at the end, so
            // the message rests at full size.
            const float scale = 0.4f + 0.6f * grown + 0.08f * std::sin(grown * 3.14159265f);
            SetScale(scale, scale);
            SetAlpha(grown);
            message->second->Draw(static_cast<float>(Game->ScreenWidth) / 2, 200, 0);
            // Scale and alpha stay in force until reset, and would otherwise distort the results
            // and pages drawn next.
            ResetDrawState();
        }
    // From here on come the layers that can cover the table; the menu overlay is last and so lies
    // above everything.
    if (results->Active)
        results->Draw();
    teaching->Draw();
    story->Draw();
    if (menuOverlay)
        menuOverlay->Draw();
    ResetDrawState();
}

// The GO banner of the round's start: it grows in, holds and fades while the first card is dealt.
void TGameScreen::DrawGo() const
{
    if (phase != TPhase::Intro)
        return;
    const auto go = pictures.find("GO");
    if (go == pictures.end() || !go->second)
        return;
    // introTicks counts down, so this runs from 0 to 1: 90 ticks left of 120 give 0.25. The lower
    // limit of 1 avoids dividing by zero.
    const float shown = std::clamp(1.0f - introTicks / std::max(1.0f, introTotal), 0.0f, 1.0f);
    // Grows from 0.5 to 1.1 during the first third, then keeps that size.
    const float scale = 0.5f + 0.6f * std::min(1.0f, shown * 3.0f);
    SetScale(scale, scale);
    // Fully visible from a quarter of the way to 0.7, then fading to nothing at 1; at 0.85 the
    // alpha is 0.5.
    SetAlpha(shown < 0.7f ? std::min(1.0f, shown * 4.0f) : (1.0f - shown) / 0.3f);
    go->second->Draw(static_cast<float>(Game->ScreenWidth) / 2, static_cast<float>(Game->ScreenHeight) / 2 - 40, 0);
    ResetDrawState();
}

// ---------------------------------------------------------------------------------------------------------------
// State for automated runs

void TGameScreen::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    // Collects the buttons that can be clicked now, from the uppermost layer that takes input. An
    // open menu hides all others. BotPress searches this list from the back, so later entries
    // count as lying on top.
    if (MenuOpen())
    {
        menuOverlay->ListButtons(buttons);
        return;
    }
    // A running mini-game hides the play screen's own buttons.
    if (const TMiniGameScreen* active = ActiveMiniGame())
    {
        // A page over the game takes the clicks first.
        if (!teaching->ListButtons(buttons))
            active->ListButtons(buttons);
        return;
    }
    if (results->Active)
    {
        // A page over the results takes the clicks first.
        if (!teaching->ListButtons(buttons))
            results->ListButtons(buttons);
        return;
    }
    // A true result means the story has taken over the clicks, so nothing beneath it is listed.
    // The same holds for teaching below.
    if (story->ListButtons(buttons))
        return;
    if (teaching->ListButtons(buttons))
        return;
    // Once the round has ended, the table's own menu and slots no longer respond.
    if (phase == TPhase::Ended)
        return;
    if (Menu && phase == TPhase::Playing)
        Menu->ListButtons(buttons);
    // Disabled slots are listed too, with their flag, so a reader can tell a greyed slot from an
    // absent one.
    for (const TSlotSpot& slot : Slots())
    {
        TButtonSpot spot;
        spot.id = slot.id;
        // Slots are stored by their centre and buttons by their top left corner: a slot at x 100
        // and 40 wide gives 80.
        spot.x = slot.x - static_cast<float>(slot.w) / 2;
        spot.y = slot.y - static_cast<float>(slot.h) / 2;
        spot.w = slot.w;
        spot.h = slot.h;
        spot.enabled = SlotEnabled(slot.id);
        buttons.push_back(spot);
    }
}

// Describes one card, taking its meaning from the rules and its present position from the sprite.
// The id must be within the sprite list, though the entry itself may be null.
std::string TGameScreen::CardJson(int id) const
{
    const TRoundCard& card = rules->Card(id);
    const TCardRef& sprite = sprites[static_cast<size_t>(id)];
    TStateWriter json;
    json.Add("id", id);
    json.Add("suit", card.kind == TCardKind::Tool ? std::string("tool") : ToLowerAscii(card.suit));
    json.Add("value", card.value);
    // During a flight this is the position on screen. The z and angle below come from the rules
    // and can already be those of the destination.
    json.Add("x", static_cast<double>(sprite ? sprite->x : card.x));
    json.Add("y", static_cast<double>(sprite ? sprite->y : card.y));
    json.Add("z", card.z);
    json.Add("angle", static_cast<double>(card.angle));
    // A stock card is reported face down whatever its own flag says.
    json.AddBool("faceUp", card.place != TCardPlace::Stock && card.faceUp != 0);
    json.AddBool("showFace", card.showFace != 0);
    json.AddBool("clickable", rules->Clickable(id));
    json.AddBool("validPlay", rules->ValidPlay(id));
    json.AddBool("isolated", card.isolated != 0);
    json.AddRaw("blocker", NameOrNull(BlockerName(card.blocker)));
    json.AddRaw("tool", NameOrNull(ToolName(card.tool)));
    json.AddBool("hat", card.chefHat != 0);
    // Written raw, so the quotation marks belong to the values and null stays a real null.
    json.AddRaw("madeBy", card.madeBy == TMadeBy::Pick      ? "\"pick\""
                          : card.madeBy == TMadeBy::Grinder ? "\"grinder\""
                                                            : "null");
    json.AddBool("shaking", sprite && sprite->shake != 0);
    json.AddBool("moving", sprite && sprite->moving != 0);
    return json.Json();
}

// Keeps the order of the ids as the rules give them.
std::string TGameScreen::PileJson(const std::vector<int>& ids) const
{
    std::vector<std::string> items;
    items.reserve(ids.size());
    for (int id : ids)
        items.push_back(CardJson(id));
    return TStateWriter::Array(items);
}

// Writes the screen's state for automated runs. Before the rules exist it adds nothing at all, not
// even the results or the menu.
void TGameScreen::DescribeState(TStateWriter& state) const
{
    if (!rules)
        return;
    static constexpr const char* Modes[] = {"casual", "normal", "hard"};
    const TRoundScore& score = rules->Score();
    const TStarBar& bar = rules->Bar();
    TStateWriter play;
    // Modes count from 1, and the clamp keeps odd values inside the table: 0 reads as casual, 2 as
    // normal and 5 as hard.
    play.Add("mode", Modes[std::clamp(rules->Setup().gameMode, 1, 3) - 1]);
    play.Add("quick", request.quick);
    play.Add("level", levelFile);
    play.Add("phase", PhaseName());
    // Stricter than the player's own flag: an open menu or a teaching page also makes this false.
    play.AddBool("canClick", player->canClick != 0 && phase == TPhase::Playing && !MenuOpen() &&
                                 !teaching->isTutOrObjShowing());
    play.AddBool("moving", !settled);
    play.AddRaw("stock", PileJson(rules->Stock()));
    play.AddRaw("discard", PileJson(rules->Discard()));
    play.AddRaw("table", PileJson(rules->Table()));
    play.AddRaw("removed", PileJson(rules->Removed()));
    play.AddRaw("heldTool", NameOrNull(ToolName(rules->HeldTool())));
    play.Add("score", score.roundScore);
    // The total is null until the round has fully ended, so a reader cannot mistake an unfinished
    // sum for the result.
    play.AddRaw("roundTotal", phase == TPhase::Ended ? std::to_string(roundTotal) : "null");
    play.Add("cardPoints", score.cardPoints);
    play.Add("run", score.runTotal);
    play.Add("multiplier", static_cast<double>(score.bonus));
    TStateWriter barJson;
    // fill is what DrawBar shows, while target is the value held by the rules; the two can differ.
    barJson.Add("fill", static_cast<double>(barMeter));
    barJson.Add("target", static_cast<double>(bar.Fill()));
    barJson.Add("width", bar.width);
    barJson.AddArray("marks", {std::to_string(bar.marks[0]), std::to_string(bar.marks[1]), std::to_string(bar.marks[2])});
    play.Add("bar", barJson);
    play.Add("stars", request.quick != 0 ? 0 : starsShown);
    play.Add("starsNeeded", rules->StarsNeeded());
    // Hats on the table and in the air: the count drops as a hat reaches its tray.
    play.Add("hats", rules->Hats() + flights->HatsInFlight());
    TStateWriter flying;
    // These hats are also part of the count above: two on the table and one in the air give hats 3
    // and flying hats 1.
    flying.Add("hats", flights->Count(TFlightKind::Hat));
    flying.Add("coins", flights->Count(TFlightKind::Coin));
    flying.Add("cleaver", flights->Count(TFlightKind::Cleaver));
    play.Add("flying", flying);
    play.Add("undoLeft", rules->UndoLeft());
    TStateWriter charges;
    // Same tool order as in Slots, since the position is used as the index into the charges.
    const char* tools[3] = {"cleaver", "grinder", "spoon"};
    for (int tool = 0; tool < 3; ++tool)
    {
        TStateWriter charge;
        charge.Add("charge", static_cast<double>(rules->Charges().Charge(tool)));
        charge.AddBool("ready", rules->Charges().Ready(tool));
        charges.Add(tools[tool], charge);
    }
    play.Add("charges", charges);
    play.Add("wildCards", rules->WildCardsLeft());
    play.AddBool("autoFinish", rules->Setup().autoFinish != 0);
    play.AddBool("finishShown", phase == TPhase::Playing && rules->CanFinish());
    const TRoundOutcome outcome = rules->Outcome();
    play.Add("outcome", outcome == TRoundOutcome::Won ? "won" : outcome == TRoundOutcome::Lost ? "lost" : "none");
    play.AddBool("perfect", rules->Perfect());
    // Quick play deals its next table by itself: the round that ended last (or was dealt anew) stays readable.
    play.AddRaw("lastRound", lastQuickRound.empty() ? "null" : lastQuickRound);
    play.Add("cash", player->Score);
    TStateWriter hint;
    // Repeats the conditions under which Draw shows the arrow; a change there has to be made here
    // too.
    hint.AddBool("shown", player->SaveData.tutorial != 0 && phase == TPhase::Playing && pictures.count("hintArrow") &&
                              pictures.at("hintArrow"));
    hint.Add("x", static_cast<double>(hintX));
    hint.Add("y", static_cast<double>(hintY));
    // A negative number means the hint points at no card.
    hint.AddRaw("card", hintCard >= 0 ? std::to_string(hintCard) : "null");
    play.Add("hint", hint);
    // Teaching and story write inside the play section, so they must come before it is added to
    // the state. Results, mini-game and menu write beside it.
    teaching->DescribeState(play);
    story->DescribeState(play);
    state.Add("play", play);
    results->DescribeState(state);
    if (const TMiniGameScreen* active = ActiveMiniGame())
        active->DescribeState(state);
    if (menuOverlay)
        menuOverlay->DescribeState(state);
}
