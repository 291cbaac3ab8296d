/*
 * Runs the game as a state machine driven once a tick by Logic, which returns the events gathered
 * and leaves the tick's outcome to be asked for. Timed states share one step counter; when it
 * reaches the state's length, the end of the phase changes the board or the selection and picks
 * the next state. A match thus goes from swap to fade to fall, and back to fade while new lines
 * appear. Pointer input acts in the states that wait for the player, and drawing poses are worked
 * out from the state and the counter.
 */
#include "game/minigames/Match3Level.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace
{
// The standard quadratic easing curves of (time t, start b, change c, duration d).
float EaseInQuad(float t, float b, float c, float d)
{
    const float u = t / d;
    return b + c * u * u;
}

// Fast at first, slow at the end: halfway in time it has covered 0.75 of the change, where
// EaseInQuad has covered 0.25. c is a distance, not the final value.
float EaseOutQuad(float t, float b, float c, float d)
{
    const float u = t / d;
    return b - c * u * (u - 2);
}

float EaseInOutQuadCurve(float t, float b, float c, float d)
{
    // v runs from 0 to 2; the halves meet at v = 1 with b + c / 2, and v = 2 gives b + c.
    const float v = t / (d / 2);
    if (v < 1)
        return b + c / 2 * v * v;
    return b - c / 2 * ((v - 1) * (v - 3) - 1);
}

// The phase each animated state runs, in animation units; 0 for the states that wait for the player.
int PhaseLength(TMatch3State state)
{
    switch (state)
    {
    case TMatch3State::INIT_GEMS: return TMatch3Level::InitLength;
    case TMatch3State::GEMS_SWAPPING: return TMatch3Level::SwapLength;
    case TMatch3State::GEMS_FADING: return TMatch3Level::FadeLength;
    case TMatch3State::GEMS_FALLING: return TMatch3Level::FallLength;
    case TMatch3State::GEMS_SWAPPING_FALSE_1: return TMatch3Level::FalseForwardLength;
    case TMatch3State::GEMS_SWAPPING_FALSE_2: return TMatch3Level::FalseBackLength;
    case TMatch3State::CLEAR_BOARD: return TMatch3Level::ClearLength;
    case TMatch3State::SHOW_HINT: return TMatch3Level::HintLength;
    default: return 0;
    }
}
} // namespace

TMatch3Level::TMatch3Level(TRandom& random, const TMatch3Setup& setup)
    : random(random), offsetX(setup.offsetX), offsetY(setup.offsetY), maxHintTimer(setup.hintDelayTicks),
      clock(TMiniGameClock::CreateMiniGameClock(setup.seconds, setup.nowMs))
{
    board.Deal(random);
    CreateRequiredLollies();
}

std::vector<TMatch3Event> TMatch3Level::Logic(float delta, int nowMs, const TMatch3Pointer& pointer)
{
    // Worked out anew each tick. Once the clock has run out, Update is no longer called and the
    // board stands still.
    due = TMiniGameOutcome::None;
    if (!clock.Reached())
    {
        if (complete == 0)
        {
            const TClockTick tick = clock.Manage(nowMs);
            if (tick.sound != TClockSound::None)
                events.push_back({TMatch3EventKind::ClockTick, 0, 0, tick});
        }
        Update(delta, nowMs, pointer);
        // A win waits for a settled board: the last match's fade, falls and cascades finish first.
        if (state == TMatch3State::WAITING && RequiredLeft() == 0)
            due = TMiniGameOutcome::Won;
    }
    else
        due = TMiniGameOutcome::TimeUp;
    return std::exchange(events, {});
}

TMiniGameOutcome TMatch3Level::Outcome() const
{
    return complete != 0 ? TMiniGameOutcome::None : due;
}

// From here on Outcome answers none and Logic stops advancing the clock, though the board still
// updates unless time has already run out.
void TMatch3Level::EndAccepted()
{
    complete = 1;
}

void TMatch3Level::Update(float delta, int nowMs, const TMatch3Pointer& pointer)
{
    if (state == TMatch3State::GEM_CLICKED)
        UpdateHint(delta, nowMs);
    AdvancePhase(delta);
    if (state == TMatch3State::WAITING)
    {
        // A hint that ended in this tick has just left WAITING behind, so the selection is back
        // before the pointer is read.
        RestorePutAside();
        UpdateHint(delta, nowMs);
    }
    PointerInput(nowMs, pointer);
    // PointerInput ignores this state, so a button still down from the deselecting click does not
    // pick the sweet up again until the pause is over.
    if (state == TMatch3State::UNCLICKED_GEM && nowMs - waitTime > UnclickPauseMs)
        state = TMatch3State::WAITING;
}

void TMatch3Level::AdvancePhase(float delta)
{
    const int length = PhaseLength(state);
    if (length == 0)
        return;
    // At a delta of 1 a phase of length 40 takes 10 ticks. Whatever exceeds the length is dropped,
    // so the next phase starts at step 0, where the curves give their starting value whatever the
    // length.
    animationStep += 4 * delta;
    animationMax = length;
    if (animationStep < length)
        return;
    animationStep = 0;
    EndPhase();
}

void TMatch3Level::EndPhase()
{
    switch (state)
    {
    case TMatch3State::INIT_GEMS:
        Emit(TMatch3EventKind::Thud);
        state = TMatch3State::WAITING;
        board.EndAnimations();
        break;
    case TMatch3State::GEMS_SWAPPING:
        state = TMatch3State::GEMS_FADING;
        // The swap comes before CalcScore, which reads the kinds at cells listed for the swapped
        // board.
        board.Swap(selectedLolly, nextLolly);
        CalcScore();
        break;
    case TMatch3State::GEMS_FADING:
        hintTimer = 0;
        selectedLolly = {};
        state = TMatch3State::GEMS_FALLING;
        // The order is fixed: distances are counted from the emptied cells, the sweets move by
        // them, and only then do the gaps lie at the top for FillGaps.
        board.Empty(matchedLollies);
        board.CalcFallMovements();
        board.ApplyFall();
        board.FillGaps(random);
        break;
    case TMatch3State::GEMS_FALLING: EndFalling(); break;
    // A failed swap is only drawn: the sweets slide over and back while the board keeps its cells.
    case TMatch3State::GEMS_SWAPPING_FALSE_1:
        Emit(TMatch3EventKind::WrongMatch);
        state = TMatch3State::GEMS_SWAPPING_FALSE_2;
        break;
    case TMatch3State::GEMS_SWAPPING_FALSE_2:
        state = TMatch3State::WAITING;
        selectedLolly = {};
        break;
    case TMatch3State::CLEAR_BOARD:
        // Only the sweets are replaced; the required amounts, the points and the clock carry on.
        state = TMatch3State::INIT_GEMS;
        board.Deal(random);
        matchedLollies.clear();
        selectedLolly = {};
        nextLolly = {};
        break;
    case TMatch3State::SHOW_HINT: state = TMatch3State::WAITING; break;
    default: break;
    }
}

void TMatch3Level::EndFalling()
{
    Emit(TMatch3EventKind::Thud);
    state = TMatch3State::WAITING;
    board.EndAnimations();
    // Fallen and new sweets can form lines, so fade and fall repeat until none is found. Only then
    // is MovesAvailable asked, since it does not answer empty while a line stands.
    matchedLollies = board.CheckMatch();
    if (!matchedLollies.empty())
    {
        state = TMatch3State::GEMS_FADING;
        CalcScore();
    }
    else if (board.MovesAvailable().empty())
    {
        Emit(TMatch3EventKind::NoMoreMoves);
        state = TMatch3State::CLEAR_BOARD;
        board.SetGemsFall();
    }
}

void TMatch3Level::RestorePutAside()
{
    if (preSelectedX < 0)
        return;
    selectedLolly = {preSelectedX, preSelectedY};
    preSelectedX = -1;
    preSelectedY = -1;
    state = TMatch3State::GEM_CLICKED;
}

void TMatch3Level::UpdateHint(float delta, int nowMs)
{
    hintTimer += delta;
    if (hintTimer <= maxHintTimer)
        return;
    hintTimer = 0;
    const std::vector<TMatch3Coord> moves = board.MovesAvailable();
    if (moves.empty())
        return;
    hintCoord = moves.front();
    Emit(TMatch3EventKind::Hint);
    if (state == TMatch3State::GEM_CLICKED)
    {
        // The selection comes back when the hint is over.
        preSelectedX = selectedLolly.x;
        preSelectedY = selectedLolly.y;
        selectedLolly = {};
        waitTime = nowMs;
    }
    state = TMatch3State::SHOW_HINT;
}

void TMatch3Level::PointerInput(int nowMs, const TMatch3Pointer& pointer)
{
    const TMatch3Coord cell = CellAt(pointer.x, pointer.y);
    if (cell.x < 0)
        return;
    // The order of the three checks matters. A deselecting click leaves UNCLICKED_GEM, which the
    // next two ignore. A fresh selection equals the cell under the pointer, so the third check
    // waits until the pointer reaches another cell with the button down.
    if (pointer.hit != 0 && state == TMatch3State::GEM_CLICKED)
    {
        hintTimer = 0;
        Emit(TMatch3EventKind::ButtonClick);
        if (cell == selectedLolly)
        {
            selectedLolly = {};
            state = TMatch3State::UNCLICKED_GEM;
            waitTime = nowMs;
        }
    }
    if (pointer.down != 0 && state == TMatch3State::WAITING)
    {
        hintTimer = 0;
        Emit(TMatch3EventKind::ButtonClick);
        selectedLolly = cell;
        state = TMatch3State::GEM_CLICKED;
    }
    if (pointer.down != 0 && state == TMatch3State::GEM_CLICKED && cell != selectedLolly)
    {
        // A cell that is no neighbour drops the selection, so a held button selects it in the next tick.
        switch (CheckClickedSquare(cell.x, cell.y))
        {
        case 0:
            selectedLolly = {};
            state = TMatch3State::WAITING;
            break;
        case 1: Emit(TMatch3EventKind::Slide); break;
        default:
            Emit(TMatch3EventKind::Slide);
            state = TMatch3State::GEMS_SWAPPING_FALSE_1;
            break;
        }
    }
}

// Answers 0 for a cell not beside the selection, 1 for a swap that makes a line and 2 for one that
// does not. Steps across and down are summed, so a diagonal cell is 2 away and refused. For 1 the
// state is set here, otherwise by the caller.
int TMatch3Level::CheckClickedSquare(int x, int y)
{
    nextLolly = {x, y};
    if (selectedLolly.x < 0 || std::abs(selectedLolly.x - x) + std::abs(selectedLolly.y - y) != 1)
        return 0;
    // The cells listed are those of the board after the swap, which is made when the slide ends.
    matchedLollies = board.MatchAfterSwap(selectedLolly, nextLolly);
    if (matchedLollies.empty())
        return 2;
    state = TMatch3State::GEMS_SWAPPING;
    return 1;
}

// Must run after the swap and before Empty, while the matched sweets can still be read from the
// board. A sweet listed twice counts twice: a line of four has 6 entries, so it awards SweetPoints
// 6 times and can lower a required amount by 6.
void TMatch3Level::CalcScore()
{
    std::array<int, RequiredKinds> advanced{};
    for (size_t i = 0; i < matchedLollies.size(); ++i)
    {
        const TMatch3Coord& cell = matchedLollies[i];
        const int kind = board.KindAt(cell.x, cell.y);
        for (size_t r = 0; r < requiredList.size(); ++r)
        {
            // With 2 still needed, three sweets take the amount to 1, to 0 and, held there, to 0
            // again; the first two mark the kind as advanced.
            TRequiredLolly& required = requiredList[r];
            if (required.typ != kind)
                continue;
            // The bonus is paid only while the kind was still needed.
            if (--required.amount < 0)
                required.amount = 0;
            else
                advanced[r] = 1;
        }
        Emit(TMatch3EventKind::SweetCleared, CellCentreX(cell.x), CellCentreY(cell.y));
        points.Award(CellCentreX(cell.x), CellCentreY(cell.y), SweetPoints);
        if (i == 0)
            Emit(TMatch3EventKind::CoinCollected);
    }
    int anyAdvanced = 0;
    for (size_t r = 0; r < requiredList.size(); ++r)
    {
        // RequiredPoints is paid once per advanced kind and call, however many of its sweets were
        // matched.
        if (advanced[r] == 0)
            continue;
        const TRequiredLolly& required = requiredList[r];
        Emit(TMatch3EventKind::RequiredAdvanced, required.rx, required.ry);
        points.Award(required.rx, required.ry, RequiredPoints);
        anyAdvanced = 1;
    }
    if (anyAdvanced != 0)
        Emit(TMatch3EventKind::Match);
}

void TMatch3Level::CreateRequiredLollies()
{
    preSelectedX = -1;
    preSelectedY = -1;
    // Three different kinds out of the five, each needed 3, 6 or 9 times; drawing from the kinds not yet taken
    // always ends after three draws.
    std::array<int, TMatch3Board::maxTypesOfLollies> kinds{};
    for (int i = 0; i < TMatch3Board::maxTypesOfLollies; ++i)
        kinds[i] = i + 1;
    std::vector<std::pair<int, int>> chosen;
    for (int i = 0; i < RequiredKinds; ++i)
    {
        const int amount = random.Int(1, 3) * 3;
        // Moving the drawn kind to the front keeps it out of later draws: from 1 2 3 4 5, index 3
        // gives 4 2 3 1 5, and the next draw starts at index 1.
        std::swap(kinds[i], kinds[random.Int(i, TMatch3Board::maxTypesOfLollies - 1)]);
        chosen.emplace_back(kinds[i], amount);
    }
    PlaceRequired(chosen);
}

void TMatch3Level::PlaceRequired(const std::vector<std::pair<int, int>>& kindsAndAmounts)
{
    requiredList.clear();
    for (const auto& [typ, amount] : kindsAndAmounts)
        requiredList.push_back({typ, amount, 0, 0});
    // Sorting comes before placing, because the position in the list sets the height: with offsetY
    // 100 the entries stand at 100, 185 and 270.
    std::sort(requiredList.begin(), requiredList.end(),
              [](const TRequiredLolly& a, const TRequiredLolly& b) { return a.typ < b.typ; });
    for (size_t i = 0; i < requiredList.size(); ++i)
    {
        requiredList[i].rx = static_cast<float>(offsetX - 120);
        requiredList[i].ry = static_cast<float>(offsetY + static_cast<int>(i) * 85);
    }
}

void TMatch3Level::PlaceBoard(const TMatch3Board& placed)
{
    board = placed;
    board.EndAnimations();
    state = TMatch3State::WAITING;
    animationStep = 0;
    selectedLolly = {};
    nextLolly = {};
    matchedLollies.clear();
    hintTimer = 0;
}

// CalcScore keeps the amounts from going below zero, so a surplus of one kind cannot hide a
// shortage of another.
int TMatch3Level::RequiredLeft() const
{
    int left = 0;
    for (const TRequiredLolly& required : requiredList)
        left += required.amount;
    return left;
}

int TMatch3Level::Matched(int x, int y) const
{
    return std::find(matchedLollies.begin(), matchedLollies.end(), TMatch3Coord{x, y}) != matchedLollies.end()
               ? 1
               : 0;
}

TMatch3Coord TMatch3Level::CellAt(float mx, float my) const
{
    // Points left of or above the board are turned away before the cast, which truncates toward
    // zero and would put half a pixel outside into column or row 0.
    if (mx < offsetX || mx > offsetX + TILE_SIZE * TMatch3Board::MAX_GRID_X || my < offsetY ||
        my > offsetY + TILE_SIZE * TMatch3Board::MAX_GRID_Y)
        return {};
    const int x = static_cast<int>(mx - offsetX) / TILE_SIZE;
    const int y = static_cast<int>(my - offsetY) / TILE_SIZE;
    // The far edges belong to no cell.
    if (!TMatch3Board::OnBoard(x, y))
        return {};
    return {x, y};
}

TLollyPose TMatch3Level::Pose(int x, int y) const
{
    const TLolly& lolly = board.Cell(x, y);
    const float step = animationStep;
    const float max = static_cast<float>(animationMax);
    TLollyPose pose;
    pose.x = static_cast<float>(offsetX + x * TILE_SIZE);
    pose.y = static_cast<float>(offsetY + y * TILE_SIZE);
    const float fallFrom = static_cast<float>(offsetY + lolly.origY * TILE_SIZE);
    const float fallBy = static_cast<float>(lolly.destY * TILE_SIZE);
    const TMatch3Coord here{x, y};
    const bool swapping = here == selectedLolly || here == nextLolly;
    const TMatch3Coord other = here == selectedLolly ? nextLolly : selectedLolly;
    // The curves take a change, not a target, so these are signed distances: with the partner one
    // column to the left, towardsX is -TILE_SIZE.
    const float towardsX = static_cast<float>((other.x - x) * TILE_SIZE);
    const float towardsY = static_cast<float>((other.y - y) * TILE_SIZE);
    switch (state)
    {
    case TMatch3State::INIT_GEMS: pose.y = EaseOutQuad(step, fallFrom, fallBy, max); break;
    case TMatch3State::WAITING:
    case TMatch3State::GEM_CLICKED:
    case TMatch3State::GEMS_FALLING:
        // Sweets that keep their place have mustFall 0. With two gaps, the new sweet of row 1
        // starts at row -1 and falls 2 rows into its own cell.
        if (lolly.mustFall != 0)
            pose.y = EaseOutQuad(step, fallFrom, fallBy, max);
        break;
    case TMatch3State::GEMS_SWAPPING:
    case TMatch3State::GEMS_SWAPPING_FALSE_1:
        if (swapping)
        {
            pose.x = EaseOutQuad(step, pose.x, towardsX, max);
            pose.y = EaseOutQuad(step, pose.y, towardsY, max);
        }
        break;
    case TMatch3State::GEMS_SWAPPING_FALSE_2:
        if (swapping)
        {
            // The way back starts at the partner's cell and runs the distance reversed, joining
            // where the first slide ended.
            pose.x = EaseOutQuad(step, pose.x + towardsX, -towardsX, max);
            pose.y = EaseOutQuad(step, pose.y + towardsY, -towardsY, max);
        }
        break;
    case TMatch3State::GEMS_FADING:
        if (Matched(x, y))
            pose.alpha = 1 - step / max;
        break;
    case TMatch3State::CLEAR_BOARD: pose.y = EaseInQuad(step, fallFrom, fallBy, max); break;
    case TMatch3State::SHOW_HINT:
        if (here == hintCoord)
        {
            // Two turns while growing to 1.25 and back.
            pose.angle = static_cast<int>(EaseInOutQuadCurve(step, 0, 720, max));
            // Each curve serves for one half only: the first has reached 1.25 at the middle, where
            // the second also stands before it ends at 1.5 - 0.5 = 1.
            pose.scale = step < animationMax / 2 ? EaseInOutQuadCurve(step, 1.0f, 0.5f, max)
                                                 : EaseInOutQuadCurve(step, 1.5f, -0.5f, max);
        }
        break;
    default: break;
    }
    return pose;
}

// Events gather in order until Logic hands them out and leaves the list empty.
void TMatch3Level::Emit(TMatch3EventKind kind, float x, float y)
{
    events.push_back({kind, x, y, {}});
}

float TMatch3Level::CellCentreX(int x) const
{
    return static_cast<float>(offsetX + x * TILE_SIZE + TILE_SIZE / 2);
}

float TMatch3Level::CellCentreY(int y) const
{
    return static_cast<float>(offsetY + y * TILE_SIZE + TILE_SIZE / 2);
}
