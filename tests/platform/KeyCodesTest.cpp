#include "platform/KeyCodes.h"
#include "platform/SdlKeyMap.h"

#include <gtest/gtest.h>

namespace
{
struct TNamedKey
{
    const char* name;
    int code;
};

// Names as scripts write them, in SDL's spelling, with the classic virtual key numbers they must give.
constexpr TNamedKey NamedKeys[] = {
    {"Escape", 27},      {"Return", 13},      {"Keypad Enter", 13}, {"Space", 32},      {"Backspace", 8},
    {"Tab", 9},          {"Left", 37},        {"Up", 38},           {"Right", 39},      {"Down", 40},
    {"F1", 112},         {"F10", 121},        {"F12", 123},         {"P", 80},          {"A", 65},
    {"Z", 90},           {"0", 48},           {"1", 49},            {"9", 57},          {"Delete", 46},
    {"Insert", 45},      {"Home", 36},        {"End", 35},          {"PageUp", 33},     {"PageDown", 34},
    {"-", 189},          {"=", 187},          {"[", 219},           {"]", 221},         {"\\", 220},
    {";", 186},          {"'", 222},          {",", 188},           {".", 190},         {"/", 191},
    {"`", 192},          {"Left Shift", 160}, {"Right Shift", 161}, {"Left Ctrl", 162}, {"Right Ctrl", 163},
    {"Left Alt", 164},   {"Right Alt", 165},  {"Keypad 0", 96},     {"Keypad 7", 103},  {"Keypad *", 106},
    {"Keypad +", 107},   {"Keypad -", 109},   {"Keypad /", 111},    {"CapsLock", 20},   {"Pause", 19},
};
} // namespace

TEST(KeyCodesTest, FromNameGivesVirtualKeyNumbers)
{
    for (const auto& key : NamedKeys)
        EXPECT_EQ(Key::FromName(key.name), key.code) << key.name;
}

TEST(KeyCodesTest, FromNameIgnoresLetterCase)
{
    const TNamedKey cases[] = {{"escape", 27}, {"RETURN", 13}, {"sPaCe", 32}, {"p", 80}, {"f12", 123},
                               {"left shift", 160}, {"KEYPAD ENTER", 13}};
    for (const auto& key : cases)
        EXPECT_EQ(Key::FromName(key.name), key.code) << key.name;
}

TEST(KeyCodesTest, FromNameRejectsUnknownNames)
{
    for (const char* name : {"", "F0", "F13", "F01", "Keypad", "Keypad 10", "AB", "Escape ", "Hyper", "é"})
        EXPECT_EQ(Key::FromName(name), -1) << '"' << name << '"';
}

// A key press is mapped from SDL's key codes by a second table; both must agree for every named key, or a
// script naming a key would wait for a code the keyboard never sends.
TEST(KeyCodesTest, SdlKeysMapToTheSameCodesAsTheirNames)
{
    for (const auto& key : NamedKeys)
        EXPECT_EQ(SdlKeyMap::FromSdlKeyName(key.name), key.code) << key.name;
    EXPECT_EQ(SdlKeyMap::FromSdlKeyName("Volume Up"), -1) << "keys we do not map are dropped";
    EXPECT_EQ(SdlKeyMap::FromSdlKeyName("no such key"), -1);
}

TEST(KeyCodesTest, EveryMappedCodeFitsTheKeyTables)
{
    // SDL key codes are characters, or 1 << 30 plus a scancode for keys without one; scancodes stay below 512.
    constexpr int ScancodeKeyBit = 1 << 30;
    const auto fits = [](int key) { return key == -1 || Key::Valid(key); };
    int mapped = 0;
    for (int code = 0; code < 0x20000; ++code)
    {
        EXPECT_TRUE(fits(SdlKeyMap::FromSdlKey(code, 0))) << code;
        mapped += SdlKeyMap::FromSdlKey(code, 0) >= 0;
    }
    for (int scancode = 0; scancode < 512; ++scancode)
    {
        EXPECT_TRUE(fits(SdlKeyMap::FromSdlKey(ScancodeKeyBit | scancode, 0))) << scancode;
        EXPECT_TRUE(fits(SdlKeyMap::FromSdlKey(0, scancode))) << scancode;
    }
    EXPECT_GE(mapped, 26 + 10 + 15) << "letters, digits and punctuation map from their characters";
}
