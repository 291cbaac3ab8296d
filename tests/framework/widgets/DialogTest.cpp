/*
 * Drives dialogs through their whole life with simulated keys, typing and clicks. A dialog is
 * created, started and then managed once per tick; Manage answers 0 while it is open and gives the
 * result once when it closes. Text dialogs also need MenuCreate and SetupText before Start. The
 * state to watch is in the global Game: an open dialog holds IgnoreEscapeKey, a text dialog holds
 * BlockKeys as well, and both must be released however the dialog ends.
 */
#include "framework/widgets/Dialog.h"

#include "WidgetWorld.h"
#include "framework/core/KeyTables.h"
#include "framework/widgets/DialogOK.h"
#include "framework/widgets/DialogTextInput.h"
#include "framework/widgets/DialogYesNo.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/TextInput.h"

#include <gtest/gtest.h>

namespace
{
// Runs Manage until it answers or the tick budget is spent; answers the result and counts the ticks.
int RunUntilClosed(TDialog& dialog, TWidgetWorld& world, int maxTicks, int* ticks = nullptr)
{
    for (int tick = 1; tick <= maxTicks; ++tick)
    {
        const int result = dialog.Manage();
        // The world moves on only after Manage, so input given before the call is still there for
        // the first round.
        world.Tick();
        if (result != 0)
        {
            if (ticks)
                *ticks = tick;
            return result;
        }
    }
    // Zero is also what an open dialog answers, so it means "still open" here, and ticks is left
    // untouched.
    return 0;
}
} // namespace

TEST(DialogTest, OKDialogClosesWithOneOnItsKeys)
{
    for (int key : {Key::Enter, Key::Space, Key::Escape})
    {
        TWidgetWorld world;
        auto dialog = TDialogOK::Create("Saved", nullptr, 0, 0, 0);
        dialog->Start();
        // Two idle calls first show that the dialog does not close by itself; only the key that
        // follows may do it.
        EXPECT_EQ(dialog->Manage(), 0);
        EXPECT_EQ(dialog->Manage(), 0);
        world.PressKey(key);
        EXPECT_EQ(dialog->Manage(), 1) << key;
        EXPECT_EQ(dialog->Active, 0);
        EXPECT_EQ(dialog->Manage(), 0); // the result is given once
    }
}

TEST(DialogTest, OKDialogIsCentredAroundItsButton)
{
    TWidgetWorld world;
    auto dialog = TDialogOK::Create("Saved", nullptr, 300, 0, 0);
    dialog->Start();
    EXPECT_EQ(dialog->w, 300);
    // This comes to 40 + 50 + 30 = 120, the height used in the lines below. On the 1024 x 768
    // screen the dialog then sits at x 362 and y 324.
    EXPECT_EQ(dialog->h, 2 * 20 + 50 + 30); // borders, gap, button; the caption has no font here
    EXPECT_EQ(dialog->x, (1024 - 300) / 2);
    EXPECT_EQ(dialog->y, (768 - 120) / 2);
    const auto ok = dialog->Menu->FindButton("OK");
    // The 80-wide button is centred in the 300, 110 from the left edge, which gives x 472. Its 30
    // of height rest on the 20 border, which gives y 394.
    EXPECT_FLOAT_EQ(ok->x, dialog->x + (300 - 80) / 2);
    EXPECT_FLOAT_EQ(ok->y, dialog->y + 120 - 30 - 20);
    world.Click(static_cast<int>(ok->x) + 5, static_cast<int>(ok->y) + 5);
    EXPECT_EQ(dialog->Manage(), 1);
}

TEST(DialogTest, YesNoAnswersByKeyAndButton)
{
    struct TCase
    {
        int key;
        int result;
    };
    // Yes is 1 and no is -1, which keeps 0 free for "still open".
    const TCase cases[] = {{Key::Escape, -1}, {'N', -1}, {'Y', 1}, {Key::Enter, 1}, {Key::Space, 1}};
    for (const TCase& c : cases)
    {
        TWidgetWorld world;
        int yes = 0;
        int no = 0;
        auto dialog = TDialogYesNo::Create("Delete?", nullptr, 0, 0, 0, 1, 40);
        dialog->YesFunc = [&] { ++yes; };
        dialog->NoFunc = [&] { ++no; };
        dialog->Start();
        EXPECT_EQ(dialog->Manage(), 0);
        world.PressKey(c.key);
        EXPECT_EQ(dialog->Manage(), c.result) << c.key;
        // Only the callback that belongs to the answer may run, and only once.
        EXPECT_EQ(yes, c.result == 1 ? 1 : 0);
        EXPECT_EQ(no, c.result == -1 ? 1 : 0);
    }
    TWidgetWorld world;
    auto dialog = TDialogYesNo::Create("Delete?", nullptr, 0, 0, 0, 1, 40);
    dialog->Start();
    const auto yesButton = dialog->Menu->FindButton("yes");
    const auto noButton = dialog->Menu->FindButton("no");
    // 80 is the button's width and 40 the gap passed to Create as its last argument.
    EXPECT_FLOAT_EQ(noButton->x, yesButton->x + 80 + 40);
    world.Click(static_cast<int>(noButton->x) + 1, static_cast<int>(noButton->y) + 1);
    EXPECT_EQ(dialog->Manage(), -1);
}

TEST(DialogTest, ClosingTimelineDelaysTheResult)
{
    TWidgetWorld world;
    auto dialog = TDialogOK::Create("Saved", nullptr, 0, 0, 0);
    dialog->SetTransitions(100, 100, 0.5f, 1, 3, 0); // 20 ticks each way, from the bottom
    dialog->Start();
    EXPECT_EQ(dialog->Transitioning, 1);
    // The opening starts below the resting place, so the offset is positive and has to reach 0 by
    // the end.
    EXPECT_GT(dialog->OffsetY, 0.0f);
    world.PressKey(Key::Enter);
    EXPECT_EQ(dialog->Manage(), 0); // keys are not taken while opening
    // 25 ticks outlast the 20-tick opening.
    for (int tick = 0; tick < 25; ++tick)
        dialog->Manage();
    EXPECT_EQ(dialog->Transitioning, 0);
    EXPECT_FLOAT_EQ(dialog->OffsetY, 0.0f);
    // With a closing timeline, Close only starts it: it answers 0 and the dialog stays active. The
    // 1 passed in comes out of Manage when the timeline ends, with one tick of tolerance around
    // 20.
    EXPECT_EQ(dialog->Close(1), 0);
    EXPECT_EQ(dialog->Active, 1);
    int ticks = 0;
    EXPECT_EQ(RunUntilClosed(*dialog, world, 100, &ticks), 1);
    EXPECT_GE(ticks, 19);
    EXPECT_LE(ticks, 21);

    auto quick = TDialogOK::Create("Saved", nullptr, 0, 0, 0);
    quick->Start();
    // Without transitions there is nothing to wait for, so Close hands its argument straight back
    // and deactivates the dialog.
    EXPECT_EQ(quick->Close(7), 7);
    EXPECT_EQ(quick->Active, 0);
}

TEST(DialogTest, EscapeHandlingIsHeldWhileOpenAndGivenBack)
{
    TWidgetWorld world;
    // Starts from a known 0, because closing has to bring back the value from before Start.
    Game->IgnoreEscapeKey = 0;
    auto dialog = TDialogYesNo::Create("Quit?", nullptr, 0, 0, 0, 1, 40);
    dialog->Start();
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    world.PressKey('Y');
    EXPECT_EQ(dialog->Manage(), 1);
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
}

TEST(DialogTest, KilledWhileOpenGivesBackEscapeAndBlockedKeys)
{
    TWidgetWorld world;
    Game->IgnoreEscapeKey = 0;
    Game->BlockKeys = 0;
    auto plain = TDialogOK::Create("Saved", nullptr, 0, 0, 0);
    plain->Start();
    // Kill ends the dialog without an answer, so it has to release the escape key by itself.
    plain->Kill();
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);

    auto typing = TDialogTextInput::Create("Name?", "", 10, nullptr, 400, 0, 0, 0);
    typing->MenuCreate(1, 20);
    typing->SetupText(nullptr, nullptr, nullptr);
    typing->Start();
    // Both flags are checked while set; otherwise the zeros after Kill would prove nothing.
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    EXPECT_EQ(Game->BlockKeys, 1);
    typing->Kill();
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
    EXPECT_EQ(Game->BlockKeys, 0);
}

TEST(DialogTest, TextDialogReturnsTheTypedName)
{
    TWidgetWorld world;
    auto dialog = TDialogTextInput::Create("Name?", "", 10, nullptr, 400, 0, 0, 0);
    dialog->MenuCreate(1, 20);
    dialog->SetupText(nullptr, nullptr, nullptr);
    dialog->Start();
    // The carriage return is the Enter that confirms. The typed "bob" comes back as "Bob", so the
    // field capitalises the first letter.
    world.Type("bob\r");
    EXPECT_EQ(RunUntilClosed(*dialog, world, 10), 1);
    EXPECT_EQ(dialog->TextInput->Text, "Bob");
    EXPECT_EQ(Game->BlockKeys, 0);

    auto cancelled = TDialogTextInput::Create("Name?", "Ann", 10, nullptr, 400, 0, 0, 0);
    cancelled->MenuCreate(1, 20);
    cancelled->SetupText(nullptr, nullptr, nullptr);
    cancelled->Start();
    // \x1b is Escape. Cancelling answers -1 but does not restore the text, which keeps the typed e
    // after the initial "Ann".
    world.Type("e\x1b");
    EXPECT_EQ(RunUntilClosed(*cancelled, world, 10), -1);
    EXPECT_EQ(cancelled->TextInput->Text, "Anne");
}

TEST(DialogTest, TextDialogRefusesAndThenAccepts)
{
    TWidgetWorld world;
    auto dialog = TDialogTextInput::Create("Name?", "", 10, nullptr, 400, 0, 0, 0);
    dialog->MenuCreate(0, 0);
    dialog->SetupText(nullptr, nullptr, nullptr);
    // A result of -1 refuses the name and 0 accepts it. The message is filled in both times, yet
    // it only matters after a refusal. The text arrives already capitalised, hence the comparison
    // with "Bob".
    dialog->ErrorCheckFunc = [](const std::string& text, std::string& message) {
        message = text + " is taken";
        return text == "Bob" ? -1 : 0;
    };
    std::string shown;
    // The text dialog asks this function for the message box and keeps the box in DialogOK while
    // it is shown.
    dialog->ErrorDialogFunc = [&](const std::string& message) {
        shown = message;
        return TDialogOK::Create(message, nullptr, 0, 0, 0);
    };
    dialog->Start();
    world.Type("\r"); // empty names are refused without a message
    EXPECT_EQ(RunUntilClosed(*dialog, world, 5), 0);
    world.Type("bob\r");
    EXPECT_EQ(RunUntilClosed(*dialog, world, 6), 0);
    EXPECT_EQ(shown, "Bob is taken");
    ASSERT_TRUE(dialog->DialogOK);
    // This Enter belongs to the message box on top: it closes that box and must not confirm the
    // name underneath.
    world.PressKey(Key::Enter);
    EXPECT_EQ(RunUntilClosed(*dialog, world, 3), 0);
    EXPECT_FALSE(dialog->DialogOK);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1); // still held for the name dialog
    // Backspace turns "Bob" into "Bo", then "by" makes it "Boby", which the check accepts.
    world.Type("\bby\r");
    EXPECT_EQ(RunUntilClosed(*dialog, world, 10), 1);
    EXPECT_EQ(dialog->TextInput->Text, "Boby");
}
