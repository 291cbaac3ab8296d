#include "app/GalleryScript.h"
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace
{
using namespace GalleryPlaces;

// Ticks for a dialog to open or close (300 ms transitions) with some room.
constexpr int DialogTicks = 100;

struct TStep
{
    std::string state; // name of the state file written after the step
    std::string lastResult;
    std::string lastText;
};
} // namespace

TEST(GalleryRun, EveryDialogMenuButtonAndTheSlideShowReportTheirResults)
{
    TTempFolder folder;
    TGalleryScript script;
    // Menu buttons: a click, a check box ticked, and the disabled button refusing its click.
    script.Click(0, Options).State(10, folder, "options");
    script.Click(20, Hints).Click(20, Disabled).State(10, folder, "hints");
    // A message box closed with OK.
    script.Click(20, MessageButton).Click(DialogTicks, OKInMessage).State(DialogTicks, folder, "message");
    // Yes/No: once each.
    script.Click(20, YesNoButton).Click(DialogTicks, YesInDialog).State(DialogTicks, folder, "yes");
    script.Click(20, YesNoButton).Click(DialogTicks, NoInDialog).State(DialogTicks, folder, "no");
    // A name typed into the text field and accepted; the field upper-cases the first letter.
    script.Click(20, TextButton).Type(DialogTicks, "b").Type(5, "asil").Click(20, OKInTextDialog);
    script.State(DialogTicks, folder, "text");
    // The second game mode chosen in the list.
    script.Click(20, ListButton).Click(DialogTicks, SecondListEntry).Click(20, OKInList);
    script.State(DialogTicks, folder, "list");
    // The slider's knob moved near the end of its bar.
    script.Click(20, SliderButton).Click(DialogTicks, SliderNearEnd).Click(20, OKInSlider);
    script.State(DialogTicks, folder, "slider");
    // The slide show played to its end (a little over ten seconds), then cut short on its second slide.
    script.Click(20, SlideShowButton).State(20, folder, "showing").State(2200, folder, "show");
    script.Click(20, SlideShowButton).Click(700, "500 400").State(10, folder, "skipped");
    // Escape ends the show and leaves the gallery open; the next Escape leaves the gallery.
    script.Click(20, SlideShowButton).After(100, "key escape").State(10, folder, "escaped");
    script.Click(20, Options).State(10, folder, "afterescape");

    const TGameRun run = TGameRun::Start(folder, script.Finish(), "--screen gallery --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const TStep steps[] = {
        {"options", "menu options", ""},
        {"hints", "menu hints 1", ""},
        {"message", "ok 1", ""},
        {"yes", "yesno 1", ""},
        {"no", "yesno -1", ""},
        {"text", "text 1", "Basil"},
        {"list", "list 1", "Normal"},
        {"slider", "slider 1", "95"}, // the knob's middle follows the pointer along its travel
        {"showing", "slider 1", "95"}, // nothing new while the show runs
        {"show", "slides 1", "3"},
        {"skipped", "slides 0", "2"},
        {"escaped", "slides 0", "1"},
        {"afterescape", "menu options", "1"},
    };
    for (const TStep& step : steps)
    {
        const std::string json = TTempFolder::Read(folder.Root() + step.state + ".json");
        EXPECT_EQ(StateField(json, "lastResult"), step.lastResult) << step.state << ": " << json;
        EXPECT_EQ(StateField(json, "lastText"), step.lastText) << step.state << ": " << json;
    }
    const std::string showing = TTempFolder::Read(folder.Root() + "showing.json");
    EXPECT_EQ(StateField(showing, "slide"), "0") << showing;
}
