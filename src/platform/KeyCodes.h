#pragma once

#include <string>

// Key codes the framework's key tables use: the classic virtual key numbers 0..255, whatever the platform's own
// codes are. The platform maps its keys into this range; anything it cannot map is dropped, never indexed.

namespace Key
{
constexpr int Count = 256;

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
// The platform sends the left and right modifier codes (160..165), never these three.
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Pause = 19;
constexpr int CapsLock = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48; // '0'..'9' are 48..57
constexpr int A = 65;      // 'A'..'Z' are 65..90
constexpr int Numpad0 = 96;
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112; // F1..F12 are 112..123
constexpr int F12 = 123;
constexpr int LeftShift = 160;
constexpr int RightShift = 161;
constexpr int LeftControl = 162;
constexpr int RightControl = 163;
constexpr int LeftAlt = 164;
constexpr int RightAlt = 165;
constexpr int Semicolon = 186;
constexpr int Equals = 187;
constexpr int Comma = 188;
constexpr int Minus = 189;
constexpr int Period = 190;
constexpr int Slash = 191;
constexpr int Backquote = 192;
constexpr int LeftBracket = 219;
constexpr int Backslash = 220;
constexpr int RightBracket = 221;
constexpr int Quote = 222;

constexpr bool Valid(int code) { return code >= 0 && code < Count; }

// The key code for a key name as scripts write it ("Escape", "Return", "Space", "P", "F12", "Left"); -1 when
// the name is unknown. Letter case is ignored.
int FromName(const std::string& name);
} // namespace Key
