#pragma once

#include "framework/core/Color.h"

#include <memory>
#include <string>

class TGameSound;
class TImageFont;
class TShadow;

// Keyboard text entry for names and numbers: takes typed characters (Backspace, Enter and Escape arrive as
// characters 8, 13 and 27), keeps the text within its length and width limits, and draws it with a cursor.
// The player-name dialog holds one; Manage answers 1 on a confirmed Enter and -1 on Escape.
class TTextInput
{
public:
    std::string Text;
    int MaxLength = 10; // characters
    int MaxPixelWidth = 0; // 0: no limit
    int CurrentChar = 1;   // characters + 1: where the next one goes
    int Active = 0;
    int Done = 0;
    int ForceDraw = 0;
    int X = 0;
    int Y = 0;
    TColor TextCol;
    TColor DotCol{150, 150, 150, 1.0f};
    TColor CursorCol{0, 255, 255, 1.0f};
    std::shared_ptr<TShadow> TextShadow;
    int CursorYOffset = 0;
    std::shared_ptr<TImageFont> Font;
    int DrawDots = 0;
    int DrawUnderscore = 1;
    float CursorFlashCounter = 0;
    int CursorFlashSpeed = 0; // ticks
    int CursorOn = 1;
    int AllowEscToAbort = 1;
    int AllowNull = 1;
    std::string BannedChars;
    int AllowExtendedChars = 0; // codes from 127 up, kept as UTF-8
    int NumbersOnly = 0;
    std::shared_ptr<TGameSound> TypingSound;
    int PlayTypingSoundOnEnter = 1;
    float OffsetX = 0;
    float OffsetY = 0;
    int ClearTextOnEscape = 0;
    int UppercaseFirstCharAsTyped = 0;

    TTextInput();
    // Starts typing after the given text: the cursor sits at its end.
    void Init(std::shared_ptr<TImageFont> font, const std::string& text, int left, int top);
    // Takes keys again (and holds the framework keys off); pending key hits are dropped.
    void Reset();
    void SetCursorFlashSpeed(int ms);
    // One typed character per tick: 0 while typing or inactive, 1 on a confirmed Enter, -1 on Escape.
    int Manage();
    void PlayTypingSound();
    void MakeCharsFileNameSafe();
    void Finish();
    // Drawn width of Text + extra in the font; 0 without a font.
    float GetWidth(const std::string& extra) const;
    void Draw();
    // Characters in Text (UTF-8 sequences count once).
    int Length() const;

private:
    void RemoveLastChar();
    void TryAppend(int code);
};
