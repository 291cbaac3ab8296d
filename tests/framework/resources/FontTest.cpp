/*
 * Follows text from the font file to the screen: loading and measuring a TImageFont, drawing it
 * plain, aligned or shadowed, laying out labels, and filling the game's font tables from an XML
 * size list. Drawing goes to a recording renderer, so the tests compare positions, colours and
 * order from its list of DrawTexture calls. DrawAlignedText and DrawShadowedText take no font
 * argument and need SetImageFont beforehand. Recorded calls pile up until they are cleared, which
 * is why tests that draw repeatedly empty the list in between.
 */
#include "framework/resources/Font.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextRenderer.h"

#include "framework/core/Fatal.h"
#include "support/TestGame.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using TCallKind = TRecordingRenderer::TCallKind;
// The font must be installed at this absolute path. Without it SetUp fails, and with it every test
// of the fixture.
const char* const DosisPath = "/usr/share/fonts/opentype/dosis/Dosis-SemiBold.otf";

class FontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto loaded = TImageFont::Load(DosisPath, 24, TFontSmoothing::On);
        // A failed load leaves SetUp here, before Value() is read, and the framework then skips
        // the test body.
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        font = loaded.Value();
    }

    // The left edge of each glyph quad drawn since the last clear, in order.
    std::vector<float> GlyphLefts()
    {
        // A recorded x is the point where the handle lands, so the left edge lies the scaled
        // handle to the left of it. For example, x = 100 with a handle of 2 at scale 1 gives 98.
        std::vector<float> lefts;
        for (const auto& call : test.Renderer().CallsOf(TCallKind::DrawTexture))
            lefts.push_back(call.x - call.handleX * call.scaleX);
        return lefts;
    }

    // The game is declared before the font, so the fixture lets go of its font while the game and
    // its renderer still exist.
    TTestGame test;
    std::shared_ptr<TImageFont> font;
};
} // namespace

TEST_F(FontTest, MeasuresTextByItsGlyphs)
{
    EXPECT_EQ(test.Renderer().LiveTextureCount(), 1) << "all glyphs share one texture";
    EXPECT_GT(font->TextHeight(), 20.0f);
    EXPECT_LT(font->TextHeight(), 40.0f);
    EXPECT_EQ(font->TextWidth(""), 0.0f);
    EXPECT_LT(font->TextWidth("iii"), font->TextWidth("WWW"));
    EXPECT_NEAR(font->TextWidth("ab"), font->TextWidth("a") + font->TextWidth("b"), 3.0f) << "kerning is small";
    EXPECT_GT(font->TextWidth("a b"), font->TextWidth("ab")) << "a space takes room";
    EXPECT_TRUE(font->HasGlyph(0xE9)) << "Latin-1 letters are rasterised";
    // The bytes C3 A9 form the single character E9, checked just above. The three bytes on the
    // next line form one character that the font was not loaded with, and it measures as zero
    // instead of raising an error.
    EXPECT_GT(font->TextWidth("caf\xC3\xA9"), font->TextWidth("caf")) << "UTF-8 is decoded";
    EXPECT_EQ(font->TextWidth("\xE4\xB8\xAD"), 0.0f) << "characters outside the glyph set take no room";

    auto larger = TImageFont::Load(DosisPath, 48, TFontSmoothing::Off);
    ASSERT_TRUE(larger.Ok()) << larger.Error();
    // Twice the pixel size gives about twice the width; the tolerance leaves room for rounding at
    // the two sizes.
    EXPECT_NEAR(larger.Value()->TextWidth("Saucelark"), 2 * font->TextWidth("Saucelark"), 6.0f);
}

TEST_F(FontTest, DrawsOneQuadPerVisibleGlyphAdvancingByTheWidths)
{
    font->Draw("Ab c", 100, 50);
    const std::vector<float> lefts = GlyphLefts();
    ASSERT_EQ(lefts.size(), 3u) << "the space draws nothing";
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
    EXPECT_GE(lefts[0], 100.0f - 2.0f);
    // The third quad belongs to "c". It starts after the width of "Ab ", so the space moves the
    // position on although it has no quad. The tolerance is needed because a glyph's visible edge
    // need not lie exactly at its starting position.
    EXPECT_NEAR(lefts[2], 100.0f + font->TextWidth("Ab "), 4.0f);
    for (const auto& call : test.Renderer().CallsOf(TCallKind::DrawTexture))
        EXPECT_GE(call.y - call.handleY, 50.0f) << "glyphs hang below the top of the line box";
}

TEST_F(FontTest, AlignedTextHonoursAlignmentScaleAndTheWideOffset)
{
    SetImageFont(font);
    const float width = font->TextWidth("Menu");
    struct TCase
    {
        int alignment;
        float scale;
        float wideOffset;
        float expectedOrigin; // x of the text's origin for a call at x = 300
    };
    // Centred text is rounded to a whole pixel, and the wide offset is added after that. With a
    // width of 51, scale 1 gives floor(300 - 25.5 + 0.5) = 275. At scale 2 half of the drawn width
    // is the full 51, so the result is floor(249.5) + 171 = 420.
    const TCase cases[] = {
        {TextAlignment::Left, 1, 0, 300},
        {TextAlignment::Left, 1, 171, 471},
        {TextAlignment::Centre, 1, 0, std::floor(300 - width / 2 + 0.5f)},
        {TextAlignment::Centre, 2, 171, std::floor(300 - width + 0.5f) + 171},
        {TextAlignment::Right, 1, 0, 300 - width},
        {TextAlignment::Right, 2, 0, 300 - width}, // the right edge ignores the drawing scale
    };
    for (const TCase& c : cases)
    {
        test.game.WideScreenOffSetX = c.wideOffset;
        test.Renderer().SetScale(c.scale, c.scale);
        // Without this, draws[0] would still be the first glyph of the first case.
        test.Renderer().calls.clear();
        DrawAlignedText("Menu", 300, 40, 0, c.alignment, 1);
        const auto draws = test.Renderer().CallsOf(TCallKind::DrawTexture);
        ASSERT_FALSE(draws.empty());
        EXPECT_FLOAT_EQ(draws[0].x, c.expectedOrigin) << "alignment " << c.alignment << " scale " << c.scale;
    }
    test.Renderer().SetScale(1, 1);
    test.Renderer().calls.clear();
    DrawAlignedText("Menu", 300, 40, 0, 3, 1);
    EXPECT_TRUE(test.Renderer().calls.empty()) << "an unknown alignment draws nothing";
}

TEST_F(FontTest, ShadowedTextDrawsTheShadowFirstAndRestoresColourAndBlend)
{
    SetImageFont(font);
    test.Renderer().SetColor(200, 100, 50);
    test.Renderer().SetBlend(TBlend::Light);
    // The shadow is set for all text drawn afterwards: 3 to the right, 4 down and at half
    // strength. Text at (10, 20) with alpha 0.8 thus gets a shadow at (13, 24) with alpha 0.8 *
    // 0.5 = 0.4.
    TShadow::Create(3, 4, 0.5f)->ApplyToText();
    test.game.TextAlpha = 0.8f;
    DrawShadowedText(10, 20, "I");
    const auto draws = test.Renderer().CallsOf(TCallKind::DrawTexture);
    // One letter makes two quads, shadow and text. The shadow has to come first, or it would cover
    // the letter.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].red, 0);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.4f);
    EXPECT_FLOAT_EQ(draws[0].x, 13);
    EXPECT_FLOAT_EQ(draws[0].y, 24);
    // The shadow uses alpha blending even though the caller chose Light, and the caller's mode is
    // back once the text is drawn.
    EXPECT_EQ(draws[0].blend, TBlend::Alpha);
    EXPECT_EQ(draws[1].red, 200);
    EXPECT_FLOAT_EQ(draws[1].alpha, 0.8f);
    EXPECT_FLOAT_EQ(draws[1].x, 10);
    EXPECT_EQ(test.Renderer().GetBlend(), TBlend::Light);
}

TEST_F(FontTest, LabelsCentreVerticallyAndWrapIntoLines)
{
    auto label = TLabel::CreateSpecial("Play now", 200, 100, TextAlignment::Left, 0, 1);
    label->Init(font, label->Color, nullptr, 0, nullptr, "caption");
    EXPECT_FLOAT_EQ(label->H, font->TextHeight());
    label->Draw(0, 0, 1);
    auto draws = test.Renderer().CallsOf(TCallKind::DrawTexture);
    ASSERT_FALSE(draws.empty());
    // For a label without wrapping, y is the middle of the line. A text height of 31 gives
    // floor(100 - 15.5 + 0.5) = 85.
    EXPECT_FLOAT_EQ(draws[0].y, std::floor(100 - font->TextHeight() / 2 + 0.5f));

    // The wrap width is cut to a whole number and raised by one, so "alpha beta" just fits while a
    // further word does not. A measured width of 101.6 would give 102.
    const float wordWidth = font->TextWidth("alpha beta");
    auto wrapped = TLabel::CreateSpecial("alpha beta   gamma\n\ndelta", 10, 20, TextAlignment::Left,
                                         static_cast<int>(wordWidth) + 1, 1);
    wrapped->Init(font, wrapped->Color, nullptr, 0, nullptr, "body");
    wrapped->PreCalcWordWrap();
    // The spaces at the break disappear, whereas the empty line between the two newlines is kept
    // as an entry of its own.
    EXPECT_EQ(wrapped->TextArray, (std::vector<std::string>{"alpha beta", "gamma", "", "delta"}));
    EXPECT_EQ(wrapped->TotalLines, 4);
    EXPECT_EQ(wrapped->LineGap, static_cast<int>(font->TextHeight()));
    EXPECT_FLOAT_EQ(wrapped->CalcHeight(), 4.0f * wrapped->LineGap);
    test.Renderer().calls.clear();
    wrapped->Draw(0, 0, 1);
    draws = test.Renderer().CallsOf(TCallKind::DrawTexture);
    ASSERT_FALSE(draws.empty());
    EXPECT_FLOAT_EQ(draws.front().y, 20) << "CentreVertically has no effect on wrapped labels";
    // The last line has index 3, so the empty line before it takes up a full line gap too.
    EXPECT_FLOAT_EQ(draws.back().y, 20 + 3.0f * wrapped->LineGap);
}

TEST_F(FontTest, AFileThatIsNotAFontIsRefused)
{
    TTempFolder folder;
    const std::string path = folder.Write("fonts/gamefont.otf", "this is not a font at all");
    auto refused = TImageFont::Load(path, 20, TFontSmoothing::On);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error(), path + ": not a font file");
    EXPECT_FALSE(TImageFont::Load(folder.Root() + "fonts/absent.otf", 20, TFontSmoothing::On).Ok());
    // The font file is valid here, so these two refusals come from the pixel size alone.
    EXPECT_FALSE(TImageFont::Load(DosisPath, 0, TFontSmoothing::On).Ok());
    EXPECT_FALSE(TImageFont::Load(DosisPath, 100000, TFontSmoothing::On).Ok());
}

TEST_F(FontTest, NamedFontsComeFromTheSizeTable)
{
    TTempFolder folder;
    // LoadNamedFonts takes no arguments and finds the size table and the font through these paths,
    // so they must be set before the call.
    test.game.DataPrefix = folder.Root();
    test.game.FontPath = folder.Root() + "data/fonts/";
    folder.Write("data/fonts/gamefont.otf", TTempFolder::Read(DosisPath));
    folder.Write("data/text/fontSize.xml", R"(<texts>
        <text key="XXLargeButtonFont">48</text> <text key="XLargeButtonFont">36</text>
        <text key="MainButtonFont">24</text> <text key="SmallButtonFont">16</text>
        <text key="MapButtonFont">16</text> <text key="StoryFont">20</text> <text key="MainButtonFont2">24</text>
        <text key="red">10</text> <text key="green">20</text> <text key="blue">30</text>
        <text key="mouseOverRed">255</text> <text key="mouseOverGreen">$80</text> <text key="mouseOverBlue">0</text>
        </texts>)");
    // The fixture's own font already holds a texture, so the count is compared with this starting
    // value.
    const int texturesBefore = test.Renderer().LiveTextureCount();
    LoadNamedFonts();

    // Seven sizes are listed, but just five differ: 48, 36, 24, 16 and 20. Fonts of equal size are
    // one shared object, which is why five new textures serve seven names.
    EXPECT_EQ(test.game.GameFonts.size(), 7u);
    EXPECT_EQ(test.game.GameFonts["XXLARGEBUTTONFONT"]->PixelSize(), 48);
    EXPECT_EQ(test.game.GameFonts["MAPBUTTONFONT"], test.game.GameFonts["SMALLBUTTONFONT"]) << "equal sizes share";
    EXPECT_EQ(test.Renderer().LiveTextureCount() - texturesBefore, 5);
    std::vector<std::string> named;
    for (const auto& [name, bundle] : test.game.NamedFonts)
        named.push_back(name);
    // XXLARGEBUTTONFONT and MAPBUTTONFONT are in GameFonts but get no entry in NamedFonts. The
    // comparison also expects the names in alphabetical order.
    EXPECT_EQ(named, (std::vector<std::string>{"MAINBUTTONFONT", "MAINBUTTONFONT2", "SMALLBUTTONFONT", "STORYFONT",
                                               "XLARGEBUTTONFONT"}));
    EXPECT_EQ(test.game.NamedFonts["STORYFONT"]->ImageFont->PixelSize(), 20);
    EXPECT_GT(test.game.NamedFonts["STORYFONT"]->TextWidth("Once upon a time"), 0.0f);
    EXPECT_EQ(test.game.MenuTextColour.g, 20);
    // The size table gives this value as $80, which is hexadecimal for 128.
    EXPECT_EQ(test.game.MenuTextMouseOverColour.g, 128);
    EXPECT_FLOAT_EQ(test.game.MenuTextMouseOverColour.a, 1.0f);

    // The font file is replaced after a successful load, so the error below shows that a second
    // call reads the file again instead of keeping the fonts it has.
    folder.Write("data/fonts/gamefont.otf", "<html>not a font</html>");
    try
    {
        LoadNamedFonts();
        FAIL() << "no error raised";
    }
    catch (const TFatalError& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "Can not load font: " + test.game.FontPath + "gamefont.otf: not a font file");
    }
}
