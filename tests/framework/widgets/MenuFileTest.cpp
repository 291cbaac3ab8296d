/*
 * Checks the step that turns menu XML into a TMenuFile, without pictures, layout or a game. Read
 * parses a string and passes the document to ReadMenuFile, which answers either the settings or an
 * error text. One test goes through values to refuse or tolerate, the other reads a complete menu
 * and checks defaults and optional fields.
 */
#include "framework/widgets/MenuFile.h"

#include "framework/core/XmlDocument.h"

#include <gtest/gtest.h>

namespace
{
TResult<TMenuFile> Read(const std::string& xml)
{
    auto document = TXmlDocument::Parse(xml, "test.xml");
    // The XML given here has to be well formed, so that a refusal comes from ReadMenuFile and not
    // from the parser.
    EXPECT_TRUE(document.Ok()) << document.Error();
    return ReadMenuFile(document.Value());
}
} // namespace

TEST(MenuFileTest, BadFilesAreRefusedWithAMessage)
{
    struct TCase
    {
        const char* xml;
        const char* message;
    };
    // An empty message means the file must be accepted. Buttons are numbered from 1 in messages,
    // with the action in brackets if they have one. The same text can pass or fail by type: as a
    // whole number "1e30" is read up to the e and gives 1, while as a float it is far out of
    // range. The y of 99999999999 does not fit 32 bits and must be refused, not wrapped into the
    // range.
    const TCase cases[] = {
        {"<menus/>", "Not a menu file!"},
        {"<menu><buttons><b action='play'/></buttons></menu>", "button 1 (play) has no image"},
        {"<menu gap='-5'/>", "menu: gap=\"-5\" is outside 0..10000"},
        {"<menu shadowalpha='NaN2'/>", ""}, // reads 0, which is fine
        {"<menu shadowalpha='1.5'/>", "menu: shadowalpha=\"1.5\" is outside 0..1"},
        {"<menu shadowx='99999'/>", "menu: shadowx=\"99999\" is outside -10000..10000"},
        {"<menu shadowy='1e30'/>", ""}, // an integer: reads 1
        {"<menu><buttons><b image='a' x='1e30'/></buttons></menu>", "button 1: x=\"1e30\" is outside -10000..10000"},
        {"<menu><buttons><b image='a'/><b image='b' action='go' moveByY='1e400'/></buttons></menu>",
         "button 2 (go): moveByY=\"1e400\" is outside -10000..10000"},
        {"<menu><buttons><b image='a' r='300'/></buttons></menu>", "button 1: r=\"300\" is outside 0..255"},
        {"<menu><buttons><b image='a' mg='-1'/></buttons></menu>", "button 1: mg=\"-1\" is outside 0..255"},
        {"<menu shadowalpha='-0.5'/>", "menu: shadowalpha=\"-0.5\" is outside 0..1"},
        {"<menu y='99999999999'/>", "menu: y=\"99999999999\" is outside -10000..10000"},
        {"<menu><buttons><b image='a' offsetX='NaN'/></buttons></menu>", ""}, // not a number: reads 0
        {"<menu><buttons><b image='a' offsetY='-1e30'/></buttons></menu>",
         "button 1: offsetY=\"-1e30\" is outside -10000..10000"},
        {"<menu><buttons><b image=''/></buttons></menu>", "button 1 has no image"},
    };
    for (const TCase& c : cases)
    {
        const auto menu = Read(c.xml);
        if (std::string(c.message).empty())
            EXPECT_TRUE(menu.Ok()) << c.xml << ": " << menu.Error();
        else
        {
            // The error text exists only after a refusal, so a file accepted by mistake ends the
            // test here.
            ASSERT_FALSE(menu.Ok()) << c.xml;
            EXPECT_EQ(menu.Error(), c.message) << c.xml;
        }
    }
}

TEST(MenuFileTest, ReadsButtonsInOrderWithTheirDefaults)
{
    // The root is accepted in capitals. The b element under other has to be ignored, because only
    // children of buttons count, which leaves two.
    const auto menu = Read(R"(<MENU y="100" shadow="1" shadowx="4" shadowy="5" shadowalpha="0.25">
        <other><b image="ignored"/></other>
        <buttons>
          <button image="play" action="Play" font="mainButtonFont" r="10">Go</button>
          <button image="quit" addShadow="false" shadow="0" alignment="left" key="QUIT_KEY"
                  mr="1" mg="2" mb="3" offsetY="4" x="" moveByX="-7.5"/>
        </buttons></MENU>)");
    ASSERT_TRUE(menu.Ok()) << menu.Error();
    const TMenuFile& file = menu.Value();
    // An absent x stays empty and does not become 0, so "not given" can be told from a real
    // position at the left edge.
    EXPECT_FALSE(file.x.has_value());
    EXPECT_EQ(file.y, 100);
    // No gap is given above, so this is the default.
    EXPECT_EQ(file.gap, 10);
    EXPECT_EQ(file.shadowX, 4);
    EXPECT_FLOAT_EQ(file.shadowAlpha, 0.25f);
    ASSERT_EQ(file.buttons.size(), 2u);

    const TMenuFileButton& play = file.buttons[0];
    EXPECT_EQ(play.image, "play");
    // The action keeps its case, while the font name below is turned to upper case.
    EXPECT_EQ(play.action, "Play");
    EXPECT_EQ(play.text, "Go");
    EXPECT_EQ(play.font, "MAINBUTTONFONT");
    EXPECT_TRUE(play.takeMenuShadow);
    EXPECT_FALSE(play.shadowOff);
    ASSERT_TRUE(play.colour.has_value()); // one of r, g, b given: the others read 0
    EXPECT_EQ(play.colour->r, 10);
    EXPECT_EQ(play.colour->g, 0);
    EXPECT_FALSE(play.mouseOverColour.has_value());
    // 1 is the alignment when none is given; "left" reads as 0 for the second button.
    EXPECT_EQ(play.alignment, 1);

    const TMenuFileButton& quit = file.buttons[1];
    // These are two separate switches: addShadow="false" declines the shadow set on the menu, and
    // shadow="0" turns the button's own shadow off.
    EXPECT_FALSE(quit.takeMenuShadow);
    EXPECT_TRUE(quit.shadowOff);
    EXPECT_EQ(quit.alignment, 0);
    EXPECT_EQ(quit.key, "QUIT_KEY");
    ASSERT_TRUE(quit.mouseOverColour.has_value());
    EXPECT_EQ(quit.mouseOverColour->b, 3);
    EXPECT_EQ(quit.offsetY, 4.0f);
    EXPECT_FALSE(quit.x.has_value()); // empty counts as absent
    EXPECT_EQ(quit.moveByX, -7.5f);
}
