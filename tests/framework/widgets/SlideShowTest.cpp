/*
 * Checks slide shows from two sides: loaded from XML files written into a temporary folder, and
 * built directly with AddSlide. Time passes by calling Manage once per tick of 5 ms, after which
 * the pictures and rectangles issued by Draw are read back from the recording world. Manage
 * answers 2 when the next slide takes over, 1 when the show ends and 0 on other ticks, so the
 * tests count ticks and never wait on a clock. Where earlier calls could blur the count,
 * ClearCalls comes before the Draw under test.
 */
#include "framework/widgets/SlideShow.h"

#include "framework/core/Fatal.h"
#include "framework/resources/TestFiles.h"
#include "framework/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

namespace
{
class SlideShowTest : public testing::Test
{
protected:
    SlideShowTest()
    {
        // The game's paths must point into the temporary folder before a show is loaded: slides
        // files are looked up under DataPrefix, pictures under ImagePath.
        world.test.game.DataPrefix = folder.Root();
        world.test.game.ImagePath = folder.Root() + "images/";
        folder.WriteBytes("images/intro1.png", PngBytes(GradientPixels(8, 6)));
        folder.WriteBytes("images/intro2.png", PngBytes(GradientPixels(4, 4)));
        // Has a picture's name but no picture data, so the file is found and it is the decoding
        // that has to fail.
        folder.Write("images/notapicture.png", "plain text, not a picture");
    }
    void SlidesFile(const std::string& name, const std::string& xml) { folder.Write("data/xml/slides/" + name, xml); }
    // The message of the fatal error loading raises, or "" when it loads.
    std::string LoadError(const std::string& name)
    {
        // Only TFatalError is turned into text. Another exception type would escape and fail the
        // test, so a wrong kind of error can't pass for a clear message.
        try
        {
            TSlideShow::Load(name);
        }
        catch (const TFatalError& error)
        {
            return error.what();
        }
        return "";
    }
    static std::string Effect(int type, int ms)
    {
        return "<transitioneffect effectType=\"" + std::to_string(type) + "\" length=\"" + std::to_string(ms) + "\"/>";
    }

    TEffectsWorld world;
    TTempFolder folder;
};

// Each case breaks one rule of the format and names a fragment of the message expected for it. The
// fragments with a slide or effect number also pin that counting starts at 1, as the author of a
// slides file would count.
TEST_F(SlideShowTest, BadFilesAreClearFatalErrors)
{
    struct TCase
    {
        std::string xml;
        std::string message;
    };
    // A valid effect, so that a case about something else doesn't fail on its effects first.
    // Repeated four times it becomes the fault itself, as a slide takes one to three.
    const std::string ok = "<transitioneffect effectType=\"1\" length=\"100\"/>";
    // The root name is matched without regard to case: SLIDES gets past that check and fails for
    // having no slides, while menu is refused. Unknown children are skipped, which leaves the
    // third show empty as well. A missing number reads as empty text, hence messages that end
    // right after "it is set to: ". For length, 1e30 is refused as not whole, whereas 99999999999
    // is whole and fails on the range.
    const TCase cases[] = {
        {"<slides><slide", "Can not load slides file: "},
        {"<menu><slide image=\"intro1.png\">" + ok + "</slide></menu>", "Not a slides file!"},
        {"<SLIDES/>", "the show has no slides"},
        {"<slides><other image=\"intro1.png\"/></slides>", "the show has no slides"},
        {"<slides><slide image=\"intro1.png\"/></slides>", "slide 1: a slide needs at least one transition effect"},
        {"<slides><slide image=\"intro1.png\">" + ok + ok + ok + ok + "</slide></slides>", "at most three"},
        {"<slides><slide name=\"x\">" + ok + "</slide></slides>", "slide 1: image must not be empty"},
        {"<slides><slide image=\"intro1.png\">" + ok + "</slide><slide image=\"missing.png\">" + ok + "</slide></slides>",
         "Error loading bitmap "},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"7\" length=\"100\"/></slide></slides>",
         "slide 1 effect 1: effectType must be 0, 1, 2 or 3, it is set to: 7"},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\" length=\"-5\"/></slide></slides>",
         "length must be from 0 to"},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\" length=\"1e30\"/></slide></slides>",
         "length must be a whole number, it is set to: 1e30"},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\"/></slide></slides>",
         "length must be a whole number, it is set to: "},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\" length=\"5\" zoomSpeed=\"1e30\"/>"
         "</slide></slides>",
         "zoomSpeed must lie between"},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\" length=\"5\" scrollSpeedX=\"NaN\"/>"
         "</slide></slides>",
         "scrollSpeedX must be a number, it is set to: NaN"},
        {"<slides><slide image=\"intro1.png\" flags=\"-3\">" + ok + "</slide></slides>", "flags must be -1"},
        {"<slides><slide image=\"intro1.png\" flags=\"99\">" + ok + "</slide></slides>", "flags must be -1"},
        {"<slides><slide image=\"intro1.png\"><transitioneffect length=\"100\"/></slide></slides>",
         "effectType must be a whole number, it is set to: "},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\" length=\"99999999999\"/>"
         "</slide></slides>",
         "length must be from 0 to"},
        {"<slides><slide image=\"intro1.png\"><transitioneffect effectType=\"1\" length=\"5\" scrollSpeedY=\"-1e30\"/>"
         "</slide></slides>",
         "scrollSpeedY must lie between"},
        {"<slides><slide image=\"notapicture.png\">" + ok + "</slide></slides>", "Error loading bitmap "},
    };
    int number = 0;
    for (const TCase& c : cases)
    {
        // A fresh file name per case keeps one case's XML from being read for another.
        const std::string name = "bad" + std::to_string(++number) + ".xml";
        SlidesFile(name, c.xml);
        const std::string error = LoadError(name);
        // A show that loads without complaint gives "", in which no fragment is found, so a
        // missing error fails here too.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.xml << "\n gave: " << error;
    }
    // Compared whole, not by fragment: the message must carry the full path that was tried.
    EXPECT_EQ(LoadError("absent.xml"), "Can not load slides file: " + folder.Root() + "data/xml/slides/absent.xml");
}

TEST_F(SlideShowTest, PhasesAndSlidesFollowTheFile)
{
    // The mixed-case root and the comment element between the slides must both be tolerated; the
    // size check below shows that the stray element doesn't become a slide.
    SlidesFile("intro.xml", "<Slides><slide image=\"intro1.png\" centred=\"true\" flags=\"filteredimage\">" +
                                Effect(1, 1000) + Effect(0, 3000) +
                                "<transitioneffect effectType=\"2\" length=\"1000\" scrollSpeedX=\"0.5\"/></slide>"
                                "<comment/><slide image=\"intro2.png\">" +
                                Effect(3, 500) + "</slide></Slides>");
    auto show = TSlideShow::Load("intro.xml");
    ASSERT_EQ(show->Slides().size(), 2u);
    const auto first = show->Slides()[0];
    // Centred means the middle of the 1024 x 768 screen, whatever the picture's own size.
    EXPECT_FLOAT_EQ(first->x, 512);
    EXPECT_FLOAT_EQ(first->y, 384);
    int changedAt = 0;
    int endedAt = 0;
    // The limit lies well above the 1100 ticks needed, so a show that never ends fails the checks
    // below instead of hanging the run.
    for (int tick = 1; tick <= 2000 && !endedAt; ++tick)
    {
        const int result = show->Manage();
        if (result == 2)
            changedAt = tick;
        if (result == 1)
            endedAt = tick;
    }
    EXPECT_EQ(changedAt, 1000); // 200 + 600 + 200 ticks
    // The second slide has a single 500 ms phase, which is 100 ticks after the change at 1000.
    EXPECT_EQ(endedAt, 1100);
    // Scrolled left during its own out phase and on under the next slide's cross-fade.
    EXPECT_FLOAT_EQ(first->x, 512 - 0.5f * (200 + 100));
    // The cross-fade needs the slide before it to draw underneath, so the link to it must still
    // hold after the change.
    EXPECT_EQ(show->Slides()[1]->LastSlide, first);
    // The end is reported once. Later calls answer 0, yet the last slide stays current.
    EXPECT_EQ(show->Manage(), 0);
    EXPECT_EQ(show->Draw(), 0);
    EXPECT_EQ(show->GetCurrentSlide(), show->Slides()[1]);
}

TEST_F(SlideShowTest, FadeFromBlackDarkensByWhatIsLeft)
{
    auto show = TSlideShow::Create();
    show->AddSlide(world.test.game.ImagePath + "intro1.png", -1, 1, TTransitionEffect::Create(1, 100), nullptr, nullptr,
                   "one");
    // 100 ms are 20 ticks, so after 5 of them a quarter is done and the black cover keeps 1 - 5/20
    // = 0.75 of its strength.
    for (int tick = 0; tick < 5; ++tick)
        show->Manage();
    world.ClearCalls();
    show->Draw();
    const auto rects = world.Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].alpha, 0.75f);
    EXPECT_EQ(rects[0].red, 0);
    EXPECT_FLOAT_EQ(rects[0].width, 1024);
    ASSERT_EQ(world.Draws().size(), 1u);
    // The picture itself is drawn solid; the darkness comes entirely from the full-width rectangle
    // over it.
    EXPECT_EQ(world.Draws()[0].blend, TBlend::Solid);
}

// With a length of 0, a plain elapsed/length would be 0/0. The phase must count as complete
// instead, so the black cover already has alpha 0 in a Draw made before the first Manage.
TEST_F(SlideShowTest, ZeroLengthPhaseIsCompleteAndEndsOnTheFirstTick)
{
    auto show = TSlideShow::Create();
    show->AddSlide(world.test.game.ImagePath + "intro1.png", -1, 1, TTransitionEffect::Create(1, 0), nullptr, nullptr,
                   "one");
    show->Draw();
    const auto rects = world.Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].alpha, 0);
    EXPECT_EQ(show->Manage(), 1);
    EXPECT_EQ(show->Finished, 1);
}

// There is no earlier slide to fade from, so one picture is drawn, at 10 of 20 ticks = 0.5.
TEST_F(SlideShowTest, CrossFadeOnTheFirstSlideDrawsOnlyItselfAtTheFadeAlpha)
{
    auto show = TSlideShow::Create();
    auto slide = show->AddSlide(world.test.game.ImagePath + "intro1.png", -1, 1, TTransitionEffect::Create(3, 100),
                                nullptr, nullptr, "one");
    int userDraws = 0;
    slide->UserDraw = [&](TSlide&) { ++userDraws; };
    for (int tick = 0; tick < 10; ++tick)
        show->Manage();
    show->Draw();
    const auto draws = world.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.5f);
    EXPECT_EQ(draws[0].blend, TBlend::Alpha);
    // The callback belongs to Draw: the ten Manage calls before it must not have run it.
    EXPECT_EQ(userDraws, 1);
}

// The bars split what LetterBoxHeight leaves of the screen: 768 - 618 = 150, so 75 at the top and
// 75 from y = 693. On a wide screen they also cover both side margins, 1024 + 2 x 171 = 1366.
TEST_F(SlideShowTest, LetterBoxAndBlendModeLeftAsFound)
{
    auto show = TSlideShow::Create();
    show->AddSlide(world.test.game.ImagePath + "intro1.png", -1, 1, TTransitionEffect::Create(0, 100), nullptr, nullptr,
                   "one");
    show->LetterBoxHeight = 768 - 150;
    world.test.game.WideScreen = 1;
    world.test.game.WideScreenOffSetX = 171;
    // Drawing the bars may need its own blend mode, so several starting modes are tried, to tell a
    // real restore from a mode that merely happens to match.
    for (const TBlend blend : {TBlend::Light, TBlend::Alpha, TBlend::Solid})
    {
        world.ClearCalls();
        world.Renderer().SetBlend(blend);
        EXPECT_EQ(show->Draw(), 1);
        EXPECT_EQ(world.Renderer().GetBlend(), blend);
        const auto rects = world.Rects();
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_FLOAT_EQ(rects[0].x, 0);
        EXPECT_FLOAT_EQ(rects[0].y, 0);
        EXPECT_FLOAT_EQ(rects[0].width, 1366);
        EXPECT_FLOAT_EQ(rects[0].height, 75);
        EXPECT_FLOAT_EQ(rects[1].y, 768 - 75);
        EXPECT_EQ(world.Renderer().GetAlpha(), 1.0f);
    }
}

// An empty show is finished from its first Manage and reports 0, not 1. A slide without picture or
// phases still counts as a slide: it draws once and its first tick ends the show.
TEST_F(SlideShowTest, ShowWithoutSlidesOrSlideWithoutPhasesIsHarmless)
{
    auto empty = TSlideShow::Create();
    EXPECT_EQ(empty->Manage(), 0);
    EXPECT_EQ(empty->Finished, 1);
    EXPECT_EQ(empty->Draw(), 0);
    EXPECT_EQ(empty->GetCurrentSlide(), nullptr);

    auto bare = TSlideShow::Create();
    bare->AddSlide("", -1, 0, nullptr, nullptr, nullptr, "bare");
    EXPECT_EQ(bare->Draw(), 1);
    EXPECT_EQ(bare->Manage(), 1);
}
} // namespace
