/*
 * Checks how the XML resource lists drive loading. ReadImageListEntry turns one element into
 * checked values or an error message and needs no game. LoadImageList reads the whole list and
 * passes the entries on to the image bank, the mouse pointer or the pause picture, while
 * CountLoadingSteps just counts marked entries in the image and sound lists. These two take their
 * paths and targets from the current game, so the fixture sets those up before any call.
 */
#include "framework/resources/ImageList.h"

#include "framework/core/Fatal.h"
#include "framework/core/MousePointer.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "support/FatalMessage.h"
#include "support/TestGame.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace
{
// The attributes are wrapped in a single image element and pass through the XML parser, so they
// must be well-formed XML for the case to reach the checks.
TResult<TImageListEntry> ReadEntry(const std::string& attributes)
{
    auto document = TXmlDocument::Parse("<image " + attributes + "/>", "test");
    EXPECT_TRUE(document.Ok()) << attributes;
    return ReadImageListEntry(document->Root());
}

class ImageListTest : public testing::Test
{
protected:
    ImageListTest()
    {
        // Paths come first, because the bank copies its path from ImagePath below. The bank and
        // the mouse must both exist before a list is loaded, since the entries are stored in them.
        test.game.DataPrefix = folder.Root();
        test.game.ImagePath = folder.Root() + "data/graphics/";
        test.game.ImageBank = std::make_shared<TImageBank>();
        test.game.ImageBank->SetPath(test.game.ImagePath);
        test.game.Mouse = std::make_unique<TMousePointer>();
        // At 12x4 pixels, each of these pictures can also be cut into three frames of 4x4.
        for (const char* name : {"cards/heart.png", "gui/pause.png", "gui/pointer.png", "anim/spin.png"})
            folder.WriteBytes(std::string("data/graphics/") + name, PngBytes(GradientPixels(12, 4)));
        folder.WriteBytes("data/graphics/sheet.png", PngBytes(GradientPixels(32, 32)));
        folder.Write("data/graphics/atlas.xml", R"(<TextureAtlas imagePath="sheet.png">
            <SubTexture name="star" x="0" y="0" width="16" height="16"/></TextureAtlas>)");
    }

    // Each call replaces the whole list, so a test can load several lists one after the other.
    void WriteImageList(const std::string& children)
    {
        folder.Write("data/xml/resources/images.xml", "<Images>" + children + "</Images>");
    }

    void WriteSoundList(const std::string& children)
    {
        folder.Write("data/xml/resources/sounds.xml", "<sounds extension=\"ogg\">" + children + "</sounds>");
    }

    TTestGame test;
    TTempFolder folder;
};
} // namespace

TEST(ImageListEntryTest, BadValuesGiveTheirMessages)
{
    struct TCase
    {
        const char* attributes;
        const char* message;
    };
    // Values are judged as written. A padded " true" is refused, although a filename is trimmed
    // before the test for emptiness. The attribute movebar takes words but not 1 or 0, unlike the
    // other switches. Numbers too large for 32 bits must not wrap: $FFFFFFFF would become -1,
    // which is a permitted total.
    const TCase cases[] = {
        {R"(filename="  ")", "Image XML: filename must not be empty"},
        {R"(flags="2")", "Image XML: filename must not be empty"},
        {R"(filename="a" tmidhandle="yes")",
         "Image XML: tmidhandleAttribute must be TRUE, 1, FALSE, 0 or empty, it is set to: yes"},
        {R"(filename="a" altas="2")", "Image XML: altasAttribute must be TRUE, 1, FALSE, 0 or empty, it is set to: 2"},
        {R"(filename="a" mouse=" true")",
         "Image XML: mouseAttribute must be TRUE, 1, FALSE, 0 or empty, it is set to:  true"},
        {R"(filename="a" paused="on")",
         "Image XML: pausedAttribute must be TRUE, 1, FALSE, 0 or empty, it is set to: on"},
        {R"(filename="a" movebar="1")", "Image XML: movebar must be TRUE, FALSE or empty, it is set to: 1"},
        {R"(filename="a" movebar="yes")", "Image XML: movebar must be TRUE, FALSE or empty, it is set to: yes"},
        {R"(filename="a" w="99999999999")", "Image XML: w must lie between 0 and 16384, it is set to: 99999999999"},
        {R"(filename="a" h="-4")", "Image XML: h must lie between 0 and 16384, it is set to: -4"},
        {R"(filename="a" start="5000")", "Image XML: start must lie between 0 and 4096, it is set to: 5000"},
        {R"(filename="a" total="$FFFFFFFF")", "Image XML: total must lie between -1 and 4096, it is set to: $FFFFFFFF"},
        {R"(filename="a" offy="-20000")", "Image XML: offy must lie between -16384 and 16384, it is set to: -20000"},
    };
    for (const TCase& c : cases)
    {
        auto entry = ReadEntry(c.attributes);
        ASSERT_FALSE(entry.Ok()) << c.attributes;
        // The message repeats the value exactly as given, which is why the padded one shows two
        // spaces after the colon.
        EXPECT_EQ(entry.Error(), c.message) << c.attributes;
    }
}

TEST(ImageListEntryTest, GoodValuesAndDefaults)
{
    struct TCase
    {
        const char* attributes;
        int flags;
        int midHandle;
        int atlas;
        int mouse;
        int paused;
        int moveBar;
    };
    // The first row shows the defaults: flags -1, centring on, all other switches off. Flag words
    // are matched without regard to case and give 1, 2, 4 or 8; a number is taken as it is, so 6
    // combines 2 and 4. An empty value means the default, so an empty tmidhandle gives 1 and not
    // 0.
    const TCase cases[] = {
        {R"(filename="a")", -1, 1, 0, 0, 0, 0},
        {R"(filename="a" flags="filteredimage")", 2, 1, 0, 0, 0, 0},
        {R"(filename="a" flags="MaskedImage")", 1, 1, 0, 0, 0, 0},
        {R"(filename="a" flags="MIPMAPPEDIMAGE")", 4, 1, 0, 0, 0, 0},
        {R"(filename="a" flags="dynamicImage")", 8, 1, 0, 0, 0, 0},
        {R"(filename="a" flags="6")", 6, 1, 0, 0, 0, 0},
        {R"(filename="a" tmidhandle="false" altas="True" mouse="1" paused="TRUE" movebar="true")", -1, 0, 1, 1, 1,
         1},
        {R"(filename="a" tmidhandle="0" altas="0" mouse="FALSE" paused="" movebar="False")", -1, 0, 0, 0, 0, 0},
        {R"(filename="a" tmidhandle="" altas="" mouse="" movebar="")", -1, 1, 0, 0, 0, 0},
    };
    for (const TCase& c : cases)
    {
        auto entry = ReadEntry(c.attributes);
        ASSERT_TRUE(entry.Ok()) << c.attributes << ": " << entry.Error();
        EXPECT_EQ(entry->flags, c.flags) << c.attributes;
        EXPECT_EQ(entry->midHandle, c.midHandle) << c.attributes;
        EXPECT_EQ(entry->atlas, c.atlas) << c.attributes;
        EXPECT_EQ(entry->mouse, c.mouse) << c.attributes;
        EXPECT_EQ(entry->paused, c.paused) << c.attributes;
        EXPECT_EQ(entry->moveBar, c.moveBar) << c.attributes;
    }
}

TEST(ImageListEntryTest, NumbersAndNamesAreRead)
{
    // The filename is trimmed, and the override keeps its capitals at this stage. Numbers may
    // carry a prefix: $4 reads as 4 and %1 as 1. Offsets may be negative, unlike w and h.
    auto entry = ReadEntry(R"(filename=" anim/spin " nameoveride="Wheel" w="4" h="$4" start="%1" total="3"
                              offx="-2" offy="5")");
    ASSERT_TRUE(entry.Ok()) << entry.Error();
    EXPECT_EQ(entry->filename, "anim/spin");
    EXPECT_EQ(entry->nameOverride, "Wheel");
    EXPECT_EQ(entry->w, 4);
    EXPECT_EQ(entry->h, 4);
    EXPECT_EQ(entry->start, 1);
    EXPECT_EQ(entry->total, 3);
    EXPECT_EQ(entry->offx, -2);
    EXPECT_EQ(entry->offy, 5);
}

TEST_F(ImageListTest, EveryKindOfEntryLandsWhereItBelongs)
{
    WriteImageList(R"(
        <image filename="cards/heart" nameoveride="heartImage"/>
        <comment filename="ignored"/>
        <image filename="anim/spin" w="4" h="4" total="3" tmidhandle="false"/>
        <image filename="atlas.xml" altas="true"/>
        <image filename="gui/pointer" mouse="TRUE" offx="3" offy="4"/>
        <image filename="gui/pause" paused="1"/>)");
    LoadImageList(0);
    TImageBank& bank = *test.game.ImageBank;
    // The four entries are HEARTIMAGE, SPIN, STAR and PAUSE. The comment element is passed over
    // because of its name, even though it has a filename.
    EXPECT_EQ(bank.Count(), 4u);
    EXPECT_TRUE(bank.Contains("HEARTIMAGE"));
    EXPECT_FALSE(bank.Contains("HEART"));
    // The size and total attributes make this entry an animation strip instead of a single
    // picture.
    EXPECT_EQ(bank.Find("spin")->image->FrameCount(), 3);
    EXPECT_EQ(bank.Find("spin")->midhandled, 0);
    EXPECT_EQ(bank.Find("star")->atlas, 1);
    EXPECT_FALSE(bank.Contains("POINTER")) << "the pointer image does not enter the store";
    ASSERT_TRUE(test.game.Mouse->Image);
    // The offsets of a mouse entry become the handle of the pointer image.
    EXPECT_EQ(test.game.Mouse->Image->HandleX(), 3);
    EXPECT_EQ(test.game.Mouse->Image->HandleY(), 4);
    // The pause picture stays in the bank as well, and the game refers to that same image.
    EXPECT_EQ(test.game.SpritePaused, bank.Find("PAUSE")->image);
}

TEST_F(ImageListTest, ListFailuresAreFatalWithTheirMessages)
{
    const std::string path = folder.Root() + "data/xml/resources/images.xml";
    // No list has been written yet, so this first call fails on the file itself.
    EXPECT_EQ(FatalMessageOf([] { LoadImageList(0); }), "Can not load xml file: " + path);
    folder.Write("data/xml/resources/images.xml", "<sounds/>");
    EXPECT_EQ(FatalMessageOf([] { LoadImageList(0); }), "Not a images file!");
    // The first entry is valid, which shows that one bad value further down is enough to stop the
    // load.
    WriteImageList(R"(<image filename="cards/heart"/><image filename="gui/pause" tmidhandle="maybe"/>)");
    EXPECT_EQ(FatalMessageOf([] { LoadImageList(0); }),
              "Image XML: tmidhandleAttribute must be TRUE, 1, FALSE, 0 or empty, it is set to: maybe");
    WriteImageList(R"(<image filename="cards/absent"/>)");
    EXPECT_EQ(FatalMessageOf([] { LoadImageList(0); }),
              "Error loading bitmap " + test.game.ImagePath + "cards/absent.png");
    // A paused entry renamed away from its file name cannot be found under that name.
    WriteImageList(R"(<image filename="gui/pause" nameoveride="other" paused="true"/>)");
    EXPECT_EQ(FatalMessageOf([] { LoadImageList(0); }), "Image 'PAUSE' was Not found in the ImageBank");
}

TEST_F(ImageListTest, LoadingStepsCountBothListsAndCheckTheImageMoveBars)
{
    // Two images and one sound are marked, which makes three steps. The element named other is
    // skipped before its value is checked, so "junk" raises no error. None of the listed files
    // exist, because counting reads the lists and opens no picture or sound.
    WriteImageList(R"(<image filename="a" movebar="TRUE"/><image filename="b"/><image filename="c" movebar="true"/>
                      <other movebar="junk"/>)");
    WriteSoundList(R"(<sound filename="click" movebar="TRUE"/><sound filename="pop"/>)");
    EXPECT_EQ(CountLoadingSteps(), 3);

    // The sound list from above is still in place and valid, so the error can come just from the
    // image list.
    WriteImageList(R"(<image filename="a" movebar="sometimes"/>)");
    EXPECT_EQ(FatalMessageOf([] { CountLoadingSteps(); }),
              "Image XML: movebar must be TRUE, FALSE or empty, it is set to: sometimes");
}
