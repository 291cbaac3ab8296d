/*
 * Works out which sides of a pipe are open and where water entering it will leave. SetConnections
 * turns the shape number into two open sides through one table; OpenTowards and ExitFor then match
 * those sides against a second table, keyed by the direction the water moves. A caller should ask
 * OpenTowards first, as ExitFor doesn't check the entry side.
 */
#include "game/minigames/Pipe.h"

#include <array>
#include <cassert>

namespace
{
enum class TSide
{
    Top,
    Bottom,
    Left,
    Right
};

struct TShapeSides
{
    TSide first;
    TSide second;
};

// Indexed by the shape number, so the order must stay that of the shapes listed in TPipe.
constexpr std::array<TShapeSides, TPipe::SHAPE_COUNT> ShapeSides = {{
    {TSide::Bottom, TSide::Right},
    {TSide::Left, TSide::Right},
    {TSide::Left, TSide::Bottom},
    {TSide::Top, TSide::Bottom},
    {TSide::Top, TSide::Right},
    {TSide::Left, TSide::Top},
}};

struct TExitRule
{
    TSide side;
    TPipeExit exit;
};

struct TEntryRule
{
    TFlowDirection moving;
    TSide entrySide;
    std::array<TExitRule, 3> exits; // tried in this order
};

// The entry side is opposite to the movement: water going up comes in at the bottom. That side is
// never among the exits, so water can't turn back, and straight on always stands first.
constexpr std::array<TEntryRule, 4> EntryRules = {{
    {TFlowDirection::Up,
     TSide::Bottom,
     {{{TSide::Top, {TFlowDirection::Up, TWaterFlow::BottomToTop}},
       {TSide::Right, {TFlowDirection::Right, TWaterFlow::BottomToRight}},
       {TSide::Left, {TFlowDirection::Left, TWaterFlow::BottomToLeft}}}}},
    {TFlowDirection::Down,
     TSide::Top,
     {{{TSide::Bottom, {TFlowDirection::Down, TWaterFlow::TopToBottom}},
       {TSide::Right, {TFlowDirection::Right, TWaterFlow::TopToRight}},
       {TSide::Left, {TFlowDirection::Left, TWaterFlow::TopToLeft}}}}},
    {TFlowDirection::Right,
     TSide::Left,
     {{{TSide::Right, {TFlowDirection::Right, TWaterFlow::LeftToRight}},
       {TSide::Top, {TFlowDirection::Up, TWaterFlow::LeftToTop}},
       {TSide::Bottom, {TFlowDirection::Down, TWaterFlow::LeftToBottom}}}}},
    {TFlowDirection::Left,
     TSide::Right,
     {{{TSide::Left, {TFlowDirection::Left, TWaterFlow::RightToLeft}},
       {TSide::Top, {TFlowDirection::Up, TWaterFlow::RightToTop}},
       {TSide::Bottom, {TFlowDirection::Down, TWaterFlow::RightToBottom}}}}},
}};

const TEntryRule& EntryRuleFor(TFlowDirection moving)
{
    for (const TEntryRule& rule : EntryRules)
        if (rule.moving == moving)
            return rule;
    // With asserts compiled out, a value outside the enum falls through to the first rule.
    assert(false && "every direction has an entry rule");
    return EntryRules[0];
}

bool IsOpen(const TPipe& pipe, TSide side)
{
    switch (side)
    {
    case TSide::Top:
        return pipe.topConnection != 0;
    case TSide::Bottom:
        return pipe.bottomConnection != 0;
    case TSide::Left:
        return pipe.leftConnection != 0;
    case TSide::Right:
        return pipe.rightConnection != 0;
    }
    return false;
}

void Open(TPipe& pipe, TSide side)
{
    switch (side)
    {
    case TSide::Top:
        pipe.topConnection = 1;
        break;
    case TSide::Bottom:
        pipe.bottomConnection = 1;
        break;
    case TSide::Left:
        pipe.leftConnection = 1;
        break;
    case TSide::Right:
        pipe.rightConnection = 1;
        break;
    }
}
} // namespace

void TPipe::SetConnections()
{
    assert(shape >= 0 && shape < SHAPE_COUNT);
    // Cleared first, so that calling this again after a change of shape leaves exactly two sides
    // open.
    topConnection = bottomConnection = leftConnection = rightConnection = 0;
    Open(*this, ShapeSides[shape].first);
    Open(*this, ShapeSides[shape].second);
}

bool TPipe::OpenTowards(TFlowDirection moving) const
{
    return IsOpen(*this, EntryRuleFor(moving).entrySide);
}

// Shape 2 is open at the left and bottom. For water moving right, the right side and then the top
// are found closed, so the bottom gives Down with LeftToBottom.
std::optional<TPipeExit> TPipe::ExitFor(TFlowDirection moving) const
{
    for (const TExitRule& rule : EntryRuleFor(moving).exits)
        if (IsOpen(*this, rule.side))
            return rule.exit;
    return std::nullopt;
}

TPipe CreatePipe(int shape, int gx, int gy)
{
    TPipe pipe;
    pipe.shape = shape;
    pipe.gx = gx;
    pipe.gy = gy;
    // Has to follow the shape, from which the open sides are read.
    pipe.SetConnections();
    return pipe;
}
