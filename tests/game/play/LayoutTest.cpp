/*
 * Checks how TLayout turns layout XML into labels and sprites, and which input it refuses. Two
 * paths are exercised: Read parses a string and hands its root to ReadLayout, which reports
 * trouble as a TStatus, while LoadLayout takes a file name, looks under data/xml/layouts/ and
 * throws TFatalError. Both fill the fixture's one layout object, which the tests then inspect
 * through labels, layoutImages and layoutImagesList. Fonts, texts and pictures are looked up in
 * Game, so the fixture constructor has to register them before anything is read.
 */
#include "framework/widgets/Layout.h"

#include "framework/core/Fatal.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"
#include "framework/resources/TestFiles.h"
#include "game/play/PlayFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
class LayoutTest : public TPlayFixture
{
protected:
    LayoutTest()
    {
        // The font carries a shadow of its own, so a label that names it and ends up with no
        // shadow must have switched it off by attribute.
        auto font = std::make_shared<TFont>();
        font->Name = "SMALLFONT";
        font->Shadow = TShadow::Create(2, 2, 0.5f);
        Game->NamedFonts["SMALLFONT"] = font;
        // This relies on the base constructor having run first, since that is what creates the
        // ImageBank the picture goes into.
        AddPicture("bar", 300, 20);
        // Layouts and strips are looked up under this prefix, so what a test writes into the
        // temporary folder is what the game loads.
        Game->DataPrefix = folder.Root();
        Game->GeneralText = std::make_shared<TTextMap>();
        for (const auto& [key, text] : {std::pair{"CASH_LOCATION", "Cash:"}, std::pair{"LEVELNAME", "Level"},
                                        std::pair{"STAR_LOCATION", "Stars"}, std::pair{"A", "a"},
                                        std::pair{"ONE", "one"}})
            Game->GeneralText->Insert(key, text);
    }

    // Feeds text to ReadLayout without touching a file and hands back its status, so a test can
    // check a refusal as well as a success. The parsed document is kept in a member, which leaves
    // the XML tree alive after the call while the test looks at the layout.
    TStatus Read(const std::string& text)
    {
        TResult<TXmlDocument> parsed = TXmlDocument::Parse(text, "test layout");
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        document = std::move(*parsed);
        return layout.ReadLayout(document->Root());
    }

    TTempFolder folder;
    TLayout layout;
    std::optional<TXmlDocument> document;
};

TEST_F(LayoutTest, ReadsLabelsAndImagesWithTheirDefaults)
{
    // The first label sets nearly everything: x="$10" is hexadecimal, giving 16, and
    // shadow="FALSE" removes the shadow of its font. The other two leave attributes out to show
    // the defaults. The label under other must not be counted, which is why three labels are
    // expected and not four.
    const TStatus status = Read(R"(<layout x="12.5" y="" path="gui/board.png">
        <texts>
          <label id="CASH_LOCATION" x="$10" y="700" r="255" g="128" b="0" alignment="right" font="smallFont"
                 label="false" shadow="FALSE" wrap="240" displayInList="false"/>
          <label id="LEVELNAME" x="512" y="20" alignment="middle" font="nosuchfont"/>
          <label id="STAR_LOCATION" alignment="Left" font="SMALLFONT"/>
        </texts>
        <images>
          <image id="bar" x="512.5" y="40" sy="2"/>
        </images>
        <other><label id="IGNORED"/></other>
      </layout>)");
    ASSERT_TRUE(status.Ok()) << status.Error();
    EXPECT_EQ(layout.imageX, 12.5f);
    EXPECT_EQ(layout.imageY, 0);
    EXPECT_EQ(layout.imagePath, "gui/board.png");

    ASSERT_EQ(layout.labels.size(), 3u);
    const auto& cash = *layout.labels.at("CASH_LOCATION");
    EXPECT_EQ(cash.X, 16);
    EXPECT_EQ(cash.Y, 700);
    EXPECT_EQ(cash.Alignment, 2);
    EXPECT_EQ(cash.Text, "");
    EXPECT_EQ(cash.Shadow, nullptr);
    EXPECT_EQ(cash.WordWrap, 240);
    EXPECT_EQ(cash.displayInList, 0);
    EXPECT_EQ(cash.Color->g, 128);
    EXPECT_EQ(cash.id, "CASH_LOCATION");
    // Alignment is stored as a number: left is 0, middle 1 and right 2. The font this label names
    // is not registered, yet the layout is still accepted.
    EXPECT_EQ(layout.labels.at("LEVELNAME")->Alignment, 1);
    EXPECT_EQ(layout.labels.at("LEVELNAME")->displayInList, 1);
    EXPECT_EQ(layout.labels.at("STAR_LOCATION")->Alignment, 0);
    EXPECT_NE(layout.labels.at("STAR_LOCATION")->Shadow, nullptr);

    ASSERT_EQ(layout.layoutImagesList.size(), 1u);
    const auto& bar = *layout.layoutImages.at("bar");
    // The list and the map hold the same sprite object, so a change made through one is seen
    // through the other.
    EXPECT_EQ(&bar, layout.layoutImagesList[0].get());
    EXPECT_EQ(bar.image, Game->ImageBank->Find("bar"));
    EXPECT_EQ(bar.x, 512.5f);
    EXPECT_EQ(bar.ox, 512.5f);
    // The image gives only sy="2", so the horizontal scale stays at its default of 1.
    EXPECT_EQ(bar.ScaleX, 1);
    EXPECT_EQ(bar.ScaleY, 2);
}

TEST_F(LayoutTest, AForeignRootIsNotALayout)
{
    // The root has a texts child just as a layout would, so the refusal rests on the root's name
    // and not on what it contains.
    const TStatus status = Read("<menu><texts/></menu>");
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.Error(), "Not a layout file!");
}

TEST_F(LayoutTest, LoadingAMissingOrForeignLayoutIsFatal)
{
    // Well-formed XML with the wrong root: it gets past the file and parse steps and fails only at
    // the root check, unlike missing.xml, which fails at opening.
    folder.Write("data/xml/layouts/foreign.xml", "<level/>");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"missing.xml", "Can not load file: " + folder.Root() + "data/xml/layouts/missing.xml"},
        {"foreign.xml", "Not a layout file!"}};
    for (const auto& [name, message] : cases)
    {
        try
        {
            layout.LoadLayout(name);
            // FAIL ends the test by returning, not by throwing, so the handler below sees only
            // errors that come from LoadLayout.
            FAIL() << name;
        }
        catch (const TFatalError& error)
        {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}
// Integer attributes follow the integer rule (sign, "%" binary, "$" hexadecimal, digits up to the first other
// character, else 0); decimal ones the decimal rule.
TEST_F(LayoutTest, LabelNumbersFollowTheIntegerRuleAndImagesTheDecimalRule)
{
    struct TCase
    {
        std::string text;
        int integer;
        float decimal;
    };
    // The two rules part where a prefix or a fraction appears. "%101" is binary 4 + 1 = 5 as an
    // integer but 0 as a decimal; "7.9" stops at the point and gives 7, and "1e2" stops at the e
    // and gives 1, while the decimal rule reads 7.9 and 100.
    const std::vector<TCase> cases{
        {"42", 42, 42},      {"  +12px", 12, 12},  {"-7", -7, -7},        {"%101", 5, 0}, {"$1f", 31, 0},
        {"7.9", 7, 7.9f},    {"junk", 0, 0},      {"", 0, 0},            {"1e2", 1, 100}};
    for (const TCase& c : cases)
    {
        // One text goes into the places of a label and of an image, so a single read shows both
        // rules at work on the same input.
        const TStatus status = Read("<layout><texts><label id=\"A\" x=\"" + c.text + "\" y=\"" + c.text +
                                    "\"/></texts><images><image id=\"bar\" x=\"" + c.text + "\" y=\"" + c.text +
                                    "\"/></images></layout>");
        ASSERT_TRUE(status.Ok()) << status.Error();
        const TLabel& label = *layout.labels.at("A");
        EXPECT_EQ(label.X, static_cast<float>(c.integer)) << c.text;
        EXPECT_EQ(label.Y, static_cast<float>(c.integer)) << c.text;
        EXPECT_FLOAT_EQ(layout.layoutImages.at("bar")->x, c.decimal) << c.text;
        EXPECT_FLOAT_EQ(layout.layoutImages.at("bar")->y, c.decimal) << c.text;
    }
}

// Places, colours, wraps, scales and frame sizes out of range (or not finite) refuse the layout, naming the element.
TEST_F(LayoutTest, NumbersOutOfRangeAreRefusedByName)
{
    // The messages quote the attribute as written, not the parsed number. That matters for
    // 99999999999, which does not fit a 32-bit integer, and for -1e400, which is beyond a double:
    // both must be refused and not wrapped or clamped into range.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(<layout x="1e308"/>)", "Layout root: x must lie between -10000 and 10000, it is set to: 1e308"},
        {R"(<layout><texts><label id="A" y="99999999999"/></texts></layout>)",
         "Layout label \"A\": y must lie between -10000 and 10000, it is set to: 99999999999"},
        {R"(<layout><texts><label id="A" g="256"/></texts></layout>)",
         "Layout label \"A\": g must lie between 0 and 255, it is set to: 256"},
        {R"(<layout><texts><label id="A" wrap="-7"/></texts></layout>)",
         "Layout label \"A\": wrap must lie between 0 and 10000, it is set to: -7"},
        {R"(<layout><images><image id="bar" x="-1e400"/></images></layout>)",
         "Layout image \"bar\": x must lie between -10000 and 10000, it is set to: -1e400"},
        {R"(<layout><images><image id="bar" sy="1000"/></images></layout>)",
         "Layout image \"bar\": sy must lie between -100 and 100, it is set to: 1000"},
        {R"(<layout><images><image id="bar" path="a.png" frames="3" width="99999"/></images></layout>)",
         "Layout image \"bar\": width must lie between 0 and 16384, it is set to: 99999"},
    };
    for (const auto& [text, message] : cases)
    {
        const TStatus status = Read(text);
        ASSERT_FALSE(status.Ok()) << text;
        EXPECT_EQ(status.Error(), message);
    }
}

// A label shows the text-table entry of its id unless label is "false" in any case; an id without an entry
// shows what the table answers for a missing key.
TEST_F(LayoutTest, LabelTextComesFromTheTextTableUnlessSwitchedOff)
{
    struct TCase
    {
        std::string labelAttribute;
        std::string id;
        bool hasText;
    };
    // Only the whole word counts, whatever its case: "no" and "false " with a trailing space both
    // leave the text on. The lower-case id still finds the text stored as CASH_LOCATION.
    const std::vector<TCase> cases{{"", "CASH_LOCATION", true},       {"true", "cash_location", true},
                                   {"no", "CASH_LOCATION", true},     {"FALSE", "CASH_LOCATION", false},
                                   {"False", "CASH_LOCATION", false}, {"false ", "CASH_LOCATION", true}};
    for (const TCase& c : cases)
    {
        // The element is called l, not label: a child of texts is read as a label whatever its
        // name.
        const TStatus status =
            Read("<layout><texts><l id=\"" + c.id + "\" label=\"" + c.labelAttribute + "\"/></texts></layout>");
        ASSERT_TRUE(status.Ok()) << status.Error();
        // The map key keeps the spelling of the id in the file, so "cash_location" is found under
        // exactly that.
        const TLabel& label = *layout.labels.at(c.id);
        EXPECT_EQ(label.Text, c.hasText ? "Cash:" : "") << c.labelAttribute;
        EXPECT_EQ(label.textStore, label.Text);
        layout.labels.clear();
    }
}

// A sprite with a path loads its own file under data/graphics/: frames="1" a whole picture, any other count a
// strip of frames of width x height; a path-less sprite takes the store's picture named by its id.
TEST_F(LayoutTest, SpritePicturesComeFromTheStoreOrFromStripsUnderTheGraphicsFolder)
{
    // A picture 90 wide divides evenly into three frames of 30 or two of 45, the two strips tried
    // below.
    folder.WriteBytes("data/graphics/hud/strip.png", PngBytes(GradientPixels(90, 20)));
    struct TCase
    {
        std::string attributes;
        int frameWidth;
        int frameHeight;
        int frameCount;
    };
    // With frames="1" the stated width of 30 is ignored and the frame is the full 90. "$2" shows
    // that the count follows the integer rule.
    const std::vector<TCase> cases{{R"(frames="1" width="30" height="20")", 90, 20, 1},
                                   {R"(frames="3" width="30" height="20")", 30, 20, 3},
                                   {R"(frames="$2" width="45" height="20")", 45, 20, 2}};
    for (const TCase& c : cases)
    {
        const TStatus status =
            Read(R"(<layout><images><image id="meter" path="hud/strip.png" x="5" y="6" )" + c.attributes +
                 R"(/><image id="BAR" sx="0.5"/></images></layout>)");
        ASSERT_TRUE(status.Ok()) << status.Error();
        const TSprite& meter = *layout.layoutImages.at("meter");
        // This has to stop the test on failure, because the next lines go through both pointers.
        ASSERT_TRUE(meter.image && meter.image->image) << c.attributes;
        EXPECT_EQ(meter.image->image->FrameWidth(), c.frameWidth) << c.attributes;
        EXPECT_EQ(meter.image->image->FrameHeight(), c.frameHeight) << c.attributes;
        EXPECT_EQ(meter.image->image->FrameCount(), c.frameCount) << c.attributes;
        const TSprite& bar = *layout.layoutImages.at("BAR");
        EXPECT_EQ(bar.image, Game->ImageBank->Find("bar"));
        EXPECT_EQ(bar.ScaleX, 0.5f);
        EXPECT_EQ(bar.ScaleY, 1.0f);
        // Both containers hold the sprites, so both are emptied before the next case.
        layout.layoutImages.clear();
        layout.layoutImagesList.clear();
    }
}

TEST_F(LayoutTest, LoadingStartsFromAnEmptyLayoutAndAMissingStripIsFatal)
{
    // The root is in capitals, so this also shows that its name is matched without regard to case.
    folder.Write("data/xml/layouts/one.xml", R"(<LAYOUT><texts><label id="ONE"/></texts></LAYOUT>)");
    folder.Write("data/xml/layouts/broken.xml",
                 R"(<layout><images><image id="gone" path="hud/none.png" frames="2"/></images></layout>)");
    // A leftover put in by hand: if LoadLayout did not clear first, two labels would be counted
    // below instead of one.
    layout.AddLabel("OLD", "old", 0, 0, 0, "", 0, 0, 0);
    layout.LoadLayout("one.xml");
    ASSERT_EQ(layout.labels.size(), 1u);
    EXPECT_EQ(layout.labels.count("ONE"), 1u);
    EXPECT_THROW(layout.LoadLayout("broken.xml"), TFatalError);
}
} // namespace
