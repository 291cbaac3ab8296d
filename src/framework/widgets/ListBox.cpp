/*
 * Turns mouse presses and arrow keys into one selected line and draws the visible part of the
 * list. Manage takes the input, and both kinds end in SetIndex, which refreshes Value and scrolls
 * TopIndex. GetTempLimit and GetIndexY serve hit testing and drawing alike, so both use the same
 * line positions. Manage needs a positive LineHeight, which SetupFont works out. Changing Strings
 * directly does not refresh Index or Value.
 */
#include "framework/widgets/ListBox.h"

#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/Font.h"
#include "framework/resources/TextRenderer.h"

#include <algorithm>

std::shared_ptr<TListBox> TListBox::Create(float left, float top, int width, int height, int doubleClickMs)
{
    auto list = std::make_shared<TListBox>();
    list->SetCoords(left, top);
    list->W = std::max(0, width);
    list->H = std::max(0, height);
    list->DoubleClickTime = Game->CalcAnimLength(doubleClickMs);
    return list;
}

void TListBox::SetCoords(float left, float top)
{
    X = left;
    Y = top;
}

void TListBox::SetupFont(std::shared_ptr<TFont> font)
{
    Font = std::move(font);
    CalcLineHeight();
}

void TListBox::CalcLineHeight()
{
    // This is a stored result, so changing Gap or Font directly needs another call. Without a font
    // only Gap remains, 5 by default.
    LineHeight = (Font ? static_cast<int>(Font->CalcHeight()) : 0) + Gap;
}

void TListBox::ClearIndex()
{
    SetIndex(-1);
}

int TListBox::GetTempLimit() const
{
    const int count = static_cast<int>(Strings.size());
    // With 10 strings and Limit 4, TopIndex 3 gives 7, while TopIndex 8 gives 10 instead of 12, so
    // loops never run past Strings.
    if (Limit <= 0 || TopIndex + Limit > count)
        return count;
    return TopIndex + Limit;
}

float TListBox::GetIndexY(int index) const
{
    return Y + static_cast<float>(index - TopIndex) * static_cast<float>(LineHeight) * Scale;
}

void TListBox::SetTopIndex(int index)
{
    const int count = static_cast<int>(Strings.size());
    // The last allowed top still fills the window: 10 strings with Limit 4 give 6. An unlimited or
    // short list can only start at 0.
    const int lastTop = Limit > 0 ? std::max(0, count - Limit) : 0;
    TopIndex = std::clamp(index, 0, lastTop);
}

void TListBox::SetIndex(int index)
{
    const int count = static_cast<int>(Strings.size());
    Index = index >= 0 && index < count ? index : -1;
    Value = Index >= 0 ? Strings[static_cast<size_t>(Index)] : "";
    if (Index < 0 || Limit <= 0)
        return;
    if (Index < TopIndex)
        TopIndex = Index;
    else if (Index >= TopIndex + Limit)
        TopIndex = Index - Limit + 1;
}

void TListBox::PlayClick()
{
    if (ClickSound && Game->Channels)
        Game->Channels->PlayGameSound(ClickSound.get(), nullptr, 1.0f, 0.0f);
}

int TListBox::GetDoubleClicked()
{
    const int line = DoubleClicked;
    DoubleClicked = -1;
    return line;
}

void TListBox::HandleClick()
{
    const float mouseX = static_cast<float>(Game->Mouse->GetX());
    const float mouseY = static_cast<float>(Game->Mouse->GetY());
    if (mouseX < X || mouseX >= X + static_cast<float>(W) * Scale)
        return;
    const float lineStep = static_cast<float>(LineHeight) * Scale;
    for (int line = TopIndex; line < GetTempLimit(); ++line)
    {
        const float top = GetIndexY(line);
        if (mouseY <= top || mouseY >= top + lineStep)
            continue;
        Clicked = line;
        // Must be tested before SetIndex changes Index: the second press counts only on the line
        // already selected, while the counter still runs.
        const bool doubleClick = DoubleClickCounter > 0 && line == Index;
        if (doubleClick)
            DoubleClicked = line;
        else
            PlayClick();
        SetIndex(line);
        // Zero after a double click makes a third quick press start a new pair.
        DoubleClickCounter = doubleClick ? 0 : DoubleClickTime;
        return;
    }
}

void TListBox::Manage()
{
    if (Strings.empty() || LineHeight <= 0)
        return;
    if (Game->Mouse->h1 > 0)
        HandleClick();
    if (ArrowKeysMoveHighlight)
    {
        const int count = static_cast<int>(Strings.size());
        int step = 0;
        if (KeyHit(Key::Up))
            step = -1;
        else if (KeyHit(Key::Down))
            step = 1;
        // With nothing selected (-1), Up gives -2 and Down gives 0, and both clamp to the first
        // line. At either end the target equals Index, so no sound plays.
        const int target = std::clamp(Index + step, 0, count - 1);
        if (step != 0 && target != Index)
        {
            PlayClick();
            SetIndex(target);
        }
    }
    if (DoubleClickCounter > 0)
        DoubleClickCounter = std::max(0.0f, DoubleClickCounter - Delta());
}

void TListBox::DrawHighlight()
{
    if (Index < TopIndex || Index >= GetTempLimit())
        return;
    SetColor(HighlightCol.r, HighlightCol.g, HighlightCol.b);
    SetAlpha(HighlightCol.a);
    DrawRectAt(X, GetIndexY(Index), static_cast<float>(W) * Scale, static_cast<float>(LineHeight) * Scale);
    // Back to opaque white, so that later drawing is not tinted.
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void TListBox::Draw()
{
    SetBlend(TBlend::Alpha);
    if (Background)
        Background->Draw(X + static_cast<float>(BackgroundOffsetX), Y + static_cast<float>(BackgroundOffsetY), 0);
    if (DrawBox)
    {
        SetColor(BoxColor.r, BoxColor.g, BoxColor.b);
        SetAlpha(BoxColor.a);
        DrawRectAt(X, Y, static_cast<float>(W) * Scale, static_cast<float>(H) * Scale);
        SetColor(255, 255, 255);
        SetAlpha(1);
    }
    DrawHighlight();
    if (!Font)
        return;
    Font->Apply();
    // The centre follows the scaled width, while TextBorder is added unscaled.
    const float textX = Centred ? X + static_cast<float>(W) * Scale / 2 : X + static_cast<float>(TextBorder);
    for (int line = TopIndex; line < GetTempLimit(); ++line)
        DrawAlignedText(Strings[static_cast<size_t>(line)], textX, GetIndexY(line) + static_cast<float>(LineYOffset),
                        Font->Shadow ? 1 : 0, Centred ? 1 : 0, 1);
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void TListBox::Kill()
{
    Strings.clear();
    Font.reset();
    Background.reset();
    ClickSound.reset();
}
