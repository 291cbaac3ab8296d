/*
 * Edits a UTF-8 string from typed characters and draws it with a flashing cursor. Init or Reset
 * opens a session and sets the game's BlockKeys; Manage, called each tick, takes one character and
 * routes it to removal, TryAppend or Finish, which clears BlockKeys again. Manage rebuilds
 * CurrentChar from Text each tick, so Text is what counts. Draw leaves the entry's state alone and
 * sets the shared colour and alpha back to opaque white.
 */
#include "framework/widgets/TextInput.h"

#include "framework/core/ChannelArray.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/KeyTables.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextRenderer.h"

#include <cctype>

namespace
{
constexpr int BackspaceChar = 8;
constexpr int EnterChar = 13;
constexpr int EscapeChar = 27;

// Splits the code into six-bit groups behind a lead byte that tells the sequence length. For
// example 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string EncodeUtf8(int code)
{
    std::string bytes;
    const auto put = [&](int value) { bytes.push_back(static_cast<char>(value)); };
    if (code < 0x80)
        put(code);
    else if (code < 0x800)
    {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    else
    {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    return bytes;
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

TTextInput::TTextInput() : TextShadow(std::make_shared<TShadow>()) {}

int TTextInput::Length() const
{
    int count = 0;
    for (char byte : Text)
        if (!IsContinuationByte(byte))
            ++count;
    return count;
}

void TTextInput::Init(std::shared_ptr<TImageFont> font, const std::string& text, int left, int top)
{
    Font = std::move(font);
    Text = text;
    X = left;
    Y = top;
    TextCol = TColor{};
    DotCol = TColor{150, 150, 150, 1.0f};
    CursorCol = TColor{0, 255, 255, 1.0f};
    // The speed is converted to ticks through Game, so Game must exist before Init is called.
    SetCursorFlashSpeed(250);
    Reset();
}

void TTextInput::Reset()
{
    Active = 1;
    Done = 0;
    CurrentChar = Length() + 1;
    Game->BlockKeys = 1;
    FlushKeys();
}

void TTextInput::Finish()
{
    Active = 0;
    Done = 1;
    Game->BlockKeys = 0;
    // Drops input still queued, so the key or click that ended the entry is not picked up by
    // whatever reads input next.
    FlushKeys();
    FlushMouse();
}

void TTextInput::SetCursorFlashSpeed(int ms)
{
    CursorFlashSpeed = static_cast<int>(Game->CalcAnimLength(ms));
}

void TTextInput::MakeCharsFileNameSafe()
{
    BannedChars = "\"|*\\/:;~?<>,+=%";
}

void TTextInput::PlayTypingSound()
{
    if (TypingSound && Game->Channels)
        Game->Channels->PlayGameSound(TypingSound.get(), nullptr, 1.0f, 0.0f);
}

float TTextInput::GetWidth(const std::string& extra) const
{
    return Font ? Font->TextWidth(Text + extra) : 0.0f;
}

void TTextInput::RemoveLastChar()
{
    // A character may span several bytes: for C3 A9 the loop drops A9 and the pop below drops the
    // lead byte C3. Removing one byte alone would leave broken UTF-8.
    while (!Text.empty() && IsContinuationByte(Text.back()))
        Text.pop_back();
    if (!Text.empty())
        Text.pop_back();
}

void TTextInput::TryAppend(int code)
{
    // Code 0 and the control codes fail this test, so Manage can pass them in without harm. With
    // MaxLength 10, CurrentChar is 11 once ten characters are in, and the next is refused.
    const bool printable = (code >= 32 && code <= 126) || (AllowExtendedChars && code >= 127 && code <= 0x10FFFF);
    if (!printable || CurrentChar > MaxLength)
        return;
    // Done before measuring, so the width check sees the letter that will be stored. The bound
    // keeps toupper to values it is defined for.
    if (UppercaseFirstCharAsTyped && Text.empty() && code < 127)
        code = std::toupper(code);
    const std::string added = EncodeUtf8(code);
    // Measures the text as it would become; an exact fit is accepted. Without a font the width is
    // 0 and this limit has no effect.
    if (MaxPixelWidth > 0 && GetWidth(added) > static_cast<float>(MaxPixelWidth))
        return;
    Text += added;
    ++CurrentChar;
    PlayTypingSound();
}

int TTextInput::Manage()
{
    if (!Active)
        return 0;
    // The owner may have set Text directly: the cursor always follows the text's end.
    CurrentChar = Length() + 1;
    int code = GetChar();
    // BannedChars is searched byte by byte, so only ASCII codes can be banned.
    if (code > 0 && code < 128 && BannedChars.find(static_cast<char>(code)) != std::string::npos)
        code = 0;
    if (code == BackspaceChar)
    {
        if (CurrentChar > 1)
        {
            --CurrentChar;
            RemoveLastChar();
            PlayTypingSound();
        }
        code = 0;
    }
    // Backspace was handled above and Enter is exempt, so a number can still be corrected and
    // confirmed.
    if (NumbersOnly && code != EnterChar && !(code >= '0' && code <= '9'))
        code = 0;
    TryAppend(code);
    if (code == EnterChar)
    {
        if (PlayTypingSoundOnEnter)
            PlayTypingSound();
        // With AllowNull off, text that Trim leaves empty is refused: the pending input is dropped
        // and typing goes on.
        if (AllowNull || !Trim(Text).empty())
        {
            Finish();
            return 1;
        }
        FlushKeys();
        FlushMouse();
    }
    else if (code == EscapeChar && AllowEscToAbort)
    {
        if (ClearTextOnEscape)
            Text.clear();
        Finish();
        return -1;
    }
    CursorFlashCounter += Delta();
    if (CursorFlashSpeed > 0 && CursorFlashCounter >= static_cast<float>(CursorFlashSpeed))
    {
        CursorOn = !CursorOn;
        CursorFlashCounter = 0;
    }
    return 0;
}

void TTextInput::Draw()
{
    if ((!Active && !ForceDraw) || !Font)
        return;
    SetImageFont(Font);
    SetBlend(TBlend::Alpha);
    const float left = static_cast<float>(X) + OffsetX;
    const float top = static_cast<float>(Y) + OffsetY;
    if (TextShadow)
        TextShadow->ApplyToText();
    SetColor(TextCol.r, TextCol.g, TextCol.b);
    SetAlpha(TextCol.a);
    DrawAlignedText(Text, left, top, TextShadow ? 1 : 0, 0, 1);
    float place = left + GetWidth("");
    const float placeWidth = Font->TextWidth("_");
    const int length = Length();
    // The underscore takes the next free slot and the dots fill the rest: with 4 of 10 characters
    // typed, one underscore and five dots follow.
    if (DrawUnderscore && length < MaxLength)
    {
        if (CursorOn)
        {
            SetColor(CursorCol.r, CursorCol.g, CursorCol.b);
            SetAlpha(CursorCol.a);
            DrawAlignedText("_", place, top + static_cast<float>(CursorYOffset), 0, 0, 1);
        }
        // Advances even while the cursor is flashed off, so the dots do not jump sideways.
        place += placeWidth;
    }
    if (DrawDots)
    {
        SetColor(DotCol.r, DotCol.g, DotCol.b);
        SetAlpha(DotCol.a);
        for (int free = length + 1; free < MaxLength; ++free, place += placeWidth)
            DrawAlignedText(".", place, top, 0, 0, 1);
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
}
