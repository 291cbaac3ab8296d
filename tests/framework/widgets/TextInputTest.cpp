/*
 * Types characters into a text input and checks its text, cursor and result. Init takes the keys
 * over from the framework, Type queues characters in the world, and Manage uses up one per tick,
 * answering 1 for confirmed, -1 for aborted and 0 while typing goes on.
 */
#include "framework/widgets/TextInput.h"

#include "WidgetWorld.h"

#include <gtest/gtest.h>

namespace
{
// Feeds the text, one character per tick, and answers the last result.
int TypeAll(TTextInput& input, TWidgetWorld& world, const std::string& text)
{
    world.Type(text);
    int result = 0;
    // Stops at the first result, so whatever follows an Enter or Escape is left unread. The size
    // is in bytes, which matches one tick per character for plain ASCII only.
    for (size_t tick = 0; tick < text.size() && result == 0; ++tick)
        result = input.Manage();
    return result;
}
} // namespace

TEST(TextInputTest, PrefilledTextKeepsTheCursorAtItsEnd)
{
    TWidgetWorld world;
    TTextInput input;
    input.Init(nullptr, "Sam", 0, 0);
    // The cursor counts from 1 and sits behind the last character, so three letters give 4 and an
    // empty text gives 1.
    EXPECT_EQ(input.CurrentChar, 4);
    TypeAll(input, world, "my");
    EXPECT_EQ(input.Text, "Sammy");
    TypeAll(input, world, "\b\b\b");
    EXPECT_EQ(input.Text, "Sa");
    EXPECT_EQ(input.CurrentChar, 3);
}

TEST(TextInputTest, BackspaceNeverCutsBelowEmpty)
{
    TWidgetWorld world;
    TTextInput input;
    input.Init(nullptr, "ab", 0, 0);
    TypeAll(input, world, std::string(6, '\b'));
    EXPECT_EQ(input.Text, "");
    EXPECT_EQ(input.CurrentChar, 1);
    // The cursor still stands at 1 here. The input has to go by the real text, or the backspaces
    // would do nothing: xyz, xy, x, then xq.
    input.Text = "xyz"; // set by the owner behind the input's back
    TypeAll(input, world, "\b\bq");
    EXPECT_EQ(input.Text, "xq");
}

TEST(TextInputTest, LimitsAndFilters)
{
    struct TCase
    {
        const char* name;
        void (*setUp)(TTextInput&);
        std::string typed;
        std::string text;
        int result;
    };
    // The 3 after Escape is a separate literal because a hex escape would otherwise swallow the
    // digit. The first case shows the default limit of ten characters; the empty check treats two
    // spaces as empty but leaves them in place.
    const TCase cases[] = {
        {"max length", [](TTextInput&) {}, "abcdefghijkl", "abcdefghij", 0},
        {"file-name safe", [](TTextInput& i) { i.MakeCharsFileNameSafe(); }, "a/b:c%d", "abcd", 0},
        {"numbers only ignore Escape", [](TTextInput& i) { i.NumbersOnly = 1; }, "1a2\x1b" "3", "123", 0},
        {"Escape aborts", [](TTextInput&) {}, "ab\x1b", "ab", -1},
        {"Escape clears", [](TTextInput& i) { i.ClearTextOnEscape = 1; }, "ab\x1b", "", -1},
        {"Enter confirms", [](TTextInput&) {}, "ab\rcd", "ab", 1},
        {"empty refused", [](TTextInput& i) { i.AllowNull = 0; }, "  \r", "  ", 0},
        {"control codes", [](TTextInput&) {}, "a\tb\x01", "ab", 0},
        {"first upper", [](TTextInput& i) { i.UppercaseFirstCharAsTyped = 1; }, "zoe", "Zoe", 0},
    };
    for (const TCase& c : cases)
    {
        TWidgetWorld world;
        TTextInput input;
        input.Init(nullptr, "", 0, 0);
        c.setUp(input);
        EXPECT_EQ(TypeAll(input, world, c.typed), c.result) << c.name;
        EXPECT_EQ(input.Text, c.text) << c.name;
        // A result other than 0 also switches the input off.
        EXPECT_EQ(input.Active, c.result == 0 ? 1 : 0) << c.name;
    }
}

TEST(TextInputTest, ExtendedCharactersCountOnceEach)
{
    TWidgetWorld world;
    TTextInput input;
    input.Init(nullptr, "", 0, 0);
    input.AllowExtendedChars = 1;
    input.MaxLength = 3;
    // These take two, three, one and one bytes in UTF-8. The limit of 3 counts characters, so six
    // bytes fit and b is refused; a backspace then removes one whole character.
    for (int code : {0xE9, 0x20AC, int{'a'}, int{'b'}})
        Game->Keys.OnCharacter(code);
    for (int tick = 0; tick < 4; ++tick)
        input.Manage();
    EXPECT_EQ(input.Text, "\xC3\xA9\xE2\x82\xAC" "a");
    EXPECT_EQ(input.Length(), 3);
    world.Type("\b");
    input.Manage();
    EXPECT_EQ(input.Text, "\xC3\xA9\xE2\x82\xAC");
}

// While BlockKeys is 1 the framework leaves the keys to the input, so finishing must reset it or
// they would stay blocked.
TEST(TextInputTest, FinishingGivesBackTheFrameworkKeys)
{
    TWidgetWorld world;
    TTextInput input;
    input.Init(nullptr, "", 0, 0);
    EXPECT_EQ(Game->BlockKeys, 1);
    TypeAll(input, world, "a\r");
    EXPECT_EQ(Game->BlockKeys, 0);
    EXPECT_EQ(input.Done, 1);
    EXPECT_EQ(input.Manage(), 0); // inactive
}
