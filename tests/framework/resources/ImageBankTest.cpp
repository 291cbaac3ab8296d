/*
 * Checks how TImageBank turns picture files, animation strips and atlas files into named entries,
 * and how those entries draw. The fixture fills a temporary folder and makes it the bank's path,
 * so names passed to the bank are relative to it. An atlas passes through three stages:
 * ReadSparrowAtlas reads the rectangles, CheckAtlasRects compares them with the sheet size, and
 * the bank stores them as entries on one shared texture. The first two report errors as results,
 * while the bank raises fatal errors, which FatalMessageOf turns into text.
 */
#include "framework/resources/ImageBank.h"

#include "framework/core/Fatal.h"
#include "framework/core/XmlDocument.h"
#include "support/FatalMessage.h"
#include "support/TestGame.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace
{
using TCallKind = TRecordingRenderer::TCallKind;

class ImageBankTest : public testing::Test
{
protected:
    ImageBankTest()
    {
        bank.SetPath(folder.Root());
        // A 64x32 sheet, and an atlas of two rectangles on it, the second name given twice.
        folder.WriteBytes("cards/heart.png", PngBytes(GradientPixels(20, 10)));
        folder.WriteBytes("sheet.png", PngBytes(GradientPixels(64, 32)));
        // The entries cover padded values that need trimming, an element name in the wrong case
        // that must be skipped, and two names that differ just in case.
        folder.Write("atlas.xml", R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name=" star " x=" 10" y="4 " width="20" height="12"/>
  <SubTexture name="coin" x="0" y="0" width="8" height="8"/>
  <subtexture name="skipped" x="0" y="0" width="1" height="1"/>
  <SubTexture name="Coin" x="40" y="16" width="24" height="16"/>
</TextureAtlas>)");
    }

    // The bank is declared last and therefore destroyed first, while the game and its renderer
    // still exist.
    TTestGame test;
    TTempFolder folder;
    TImageBank bank;
};
} // namespace

TEST_F(ImageBankTest, FileWithoutExtensionGetsTheBankExtensionAndItsNameAsKey)
{
    // With an empty name, the key is the file name without its folder, in capitals. Lookups ignore
    // case, so "heart" finds HEART.
    bank.Load("cards/heart", "", -1, 1);
    const TGameImageRef heart = bank.Find("heart");
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->name, "HEART");
    EXPECT_EQ(heart->w, 20);
    EXPECT_EQ(heart->h, 10);
    EXPECT_EQ(heart->w2, 10);
    EXPECT_EQ(heart->midhandled, 1);
    // Memory is counted at four bytes per pixel: 20 * 4 * 10 = 800 bytes. For video memory both
    // sides are first rounded up to a power of two, 20 to 32 and 10 to 16, which gives 2048 bytes.
    EXPECT_EQ(heart->CalcRAM(), 20 * 4 * 10);
    EXPECT_EQ(heart->CalcVRAM(), 32 * 4 * 16);

    // The file name has its extension here, so none is added, and the given name replaces the file
    // name as the key. The same picture is now stored twice, under two names.
    bank.LoadNoMid("cards/heart.png", "heartImage", -1);
    const TGameImageRef renamed = bank.Find("HeartImage");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->name, "HEARTIMAGE");
    EXPECT_EQ(renamed->midhandled, 0);
    EXPECT_EQ(bank.Count(), 2u);
}

TEST_F(ImageBankTest, MissingNamesAreFatalOnlyWhileReported)
{
    EXPECT_EQ(FatalMessageOf([&] { bank.Find("nothing"); }), "Image 'NOTHING' was Not found in the ImageBank");
    // FindTImage returns null in the same state in which Find raises an error, so its callers have
    // to check the result.
    EXPECT_EQ(bank.FindTImage("nothing"), nullptr);
    // With reporting switched off, Find returns null as well.
    test.game.ReportMissingResources = 0;
    EXPECT_EQ(bank.Find("nothing"), nullptr);
}

TEST_F(ImageBankTest, StripsAlwaysAppendTheExtension)
{
    folder.WriteBytes("anim/spin.png", PngBytes(GradientPixels(12, 4)));
    // The strip is 12 pixels wide and is cut into three frames of 4x4, starting at frame 0. All
    // frames count towards memory: 4 * 4 * 4 * 3 = 192 bytes.
    bank.LoadAnim("anim/spin", 4, 4, 0, 3, -1, 0, "");
    const TGameImageRef spin = bank.Find("SPIN");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->w, 4);
    EXPECT_EQ(spin->image->FrameCount(), 3);
    EXPECT_EQ(spin->CalcRAM(), 4 * 4 * 4 * 3);
    // Load keeps an extension that is already there, but LoadAnim adds one regardless, so it must
    // be given the name without it.
    EXPECT_EQ(FatalMessageOf([&] { bank.LoadAnim("anim/spin.png", 4, 4, 0, 3, -1, 0, ""); }),
              "Error loading bitmap " + folder.Root() + "anim/spin.png.png");
}

TEST_F(ImageBankTest, AtlasFileIsReadWithTrimmedValuesAndExactElementNames)
{
    auto document = TXmlDocument::Load(folder.Root() + "atlas.xml");
    ASSERT_TRUE(document.Ok());
    auto atlas = ReadSparrowAtlas(document.Value());
    ASSERT_TRUE(atlas.Ok()) << atlas.Error();
    EXPECT_EQ(atlas->imagePath, "sheet.png");
    // Three of the four elements are kept. Both coin entries are still present at this stage,
    // because repeated names are settled later, when the bank stores them.
    ASSERT_EQ(atlas->rects.size(), 3u);
    EXPECT_EQ(atlas->rects[0].name, "STAR");
    EXPECT_EQ(atlas->rects[0].x, 10);
    EXPECT_EQ(atlas->rects[0].y, 4);
    EXPECT_EQ(atlas->rects[0].width, 20);
    EXPECT_EQ(atlas->rects[0].height, 12);

    // The XML itself is well formed, so the refusal comes from the name of the root element.
    auto wrongRoot = TXmlDocument::Parse("<atlas imagePath='a.png'/>", "test");
    ASSERT_TRUE(wrongRoot.Ok());
    EXPECT_EQ(ReadSparrowAtlas(wrongRoot.Value()).Error(), "Not a Sparrow file!");
}

TEST_F(ImageBankTest, AtlasRectanglesMustLieInsideTheSheet)
{
    struct TCase
    {
        TAtlasRect rect;
        bool inside;
    };
    // The far edge may touch the sheet's edge but not pass it: CORNER ends at 63 + 1 = 64, WIDE at
    // 1 + 64 = 65. In HUGE, x plus width is 2147485000, more than a 32-bit int can hold, so a
    // check by plain int addition could wrap round and accept it.
    const TCase cases[] = {
        {{"FULL", 0, 0, 64, 32}, true},   {{"CORNER", 63, 31, 1, 1}, true}, {{"WIDE", 1, 0, 64, 32}, false},
        {{"LOW", 0, 30, 4, 3}, false},    {{"LEFT", -1, 0, 4, 4}, false},   {{"EMPTY", 0, 0, 0, 4}, false},
        {{"HUGE", 2147483000, 0, 2000, 4}, false},
    };
    for (const TCase& c : cases)
    {
        TSparrowAtlas atlas;
        atlas.rects.push_back(c.rect);
        const TStatus status = CheckAtlasRects(atlas, 64, 32);
        EXPECT_EQ(status.Ok(), c.inside) << c.rect.name;
        if (!status.Ok())
        {
            EXPECT_NE(status.Error().find(c.rect.name), std::string::npos) << status.Error();
        }
    }

    // The rectangle ends at 50 + 20 = 70 on a sheet 64 wide. The root name in lower case is
    // accepted, unlike a SubTexture in the wrong case.
    folder.Write("bad.xml", R"(<textureatlas imagePath="sheet.png"><SubTexture name="out" x="50" y="0" width="20"
        height="10"/></textureatlas>)");
    const std::string message = FatalMessageOf([&] { bank.LoadSparrowAtlas("bad.xml", 1); });
    EXPECT_NE(message.find("SubTexture 'OUT'"), std::string::npos) << message;
    EXPECT_NE(message.find("64x32"), std::string::npos) << message;
}

TEST_F(ImageBankTest, AtlasLoadFailuresCarryTheirMessages)
{
    folder.Write("noimage.xml", R"(<TextureAtlas imagePath="absent.png"/>)");
    // The sheet named here exists, so the root element is the only thing wrong with this file.
    folder.Write("wrongroot.xml", R"(<images imagePath="sheet.png"/>)");
    EXPECT_EQ(FatalMessageOf([&] { bank.LoadSparrowAtlas("missing.xml", 1); }),
              "Can not load Sparrow Atlas: " + folder.Root() + "missing.xml");
    EXPECT_EQ(FatalMessageOf([&] { bank.LoadSparrowAtlas("noimage.xml", 1); }),
              "Failed to load image " + folder.Root() + "absent.png");
    EXPECT_EQ(FatalMessageOf([&] { bank.LoadSparrowAtlas("wrongroot.xml", 1); }), "Not a Sparrow file!");
}

TEST_F(ImageBankTest, AtlasEntriesShareOneTextureAndTheLaterNameWins)
{
    bank.LoadSparrowAtlas("atlas.xml", 1);
    EXPECT_EQ(test.Renderer().LiveTextureCount(), 1);
    const TGameImageRef star = bank.Find("star");
    const TGameImageRef coin = bank.Find("COIN");
    ASSERT_TRUE(star && coin);
    EXPECT_EQ(star->image, coin->image);
    EXPECT_EQ(star->atlas, 1);
    // The values are those of the later "Coin"; the earlier one at x = 0 has been replaced, which
    // leaves two entries.
    EXPECT_EQ(coin->x, 40);
    EXPECT_EQ(coin->w, 24);
    EXPECT_EQ(coin->w2, 12);
    EXPECT_EQ(bank.Count(), 2u);
}

TEST_F(ImageBankTest, AtlasEntryDrawsOnlyItsRectangleCentredWithTheWideOffset)
{
    bank.LoadSparrowAtlas("atlas.xml", 1);
    const TGameImageRef star = bank.Find("STAR");
    struct TCase
    {
        float wideOffset;
        int midhandled;
        float expectedLeft; // where the rectangle's left edge lands for a draw at x = 100
        float expectedTop;  // ... and its top edge for y = 50
    };
    // Centring moves the 20x12 rectangle by half its size: 100 - 10 = 90 and 50 - 6 = 44. The wide
    // offset is added to x alone, so 90 becomes 261 and the top edge stays.
    const TCase cases[] = {{0, 1, 90, 44}, {171, 1, 261, 44}, {0, 0, 100, 50}, {171, 0, 271, 50}};
    for (const TCase& c : cases)
    {
        test.game.WideScreenOffSetX = c.wideOffset;
        // All cases draw the same entry, so the handle has to be set again for each of them.
        star->MidHandle(c.midhandled);
        test.Renderer().calls.clear();
        // The frame number 7 has no effect on an atlas entry: the source rectangle below stays the
        // one from the atlas.
        star->Draw(100, 50, 7);
        const auto draws = test.Renderer().CallsOf(TCallKind::DrawTexture);
        ASSERT_EQ(draws.size(), 1u);
        const auto& call = draws[0];
        EXPECT_EQ(call.source.x, 10);
        EXPECT_EQ(call.source.y, 4);
        EXPECT_EQ(call.source.w, 20);
        EXPECT_EQ(call.source.h, 12);
        EXPECT_FLOAT_EQ(call.x - call.handleX * call.scaleX, c.expectedLeft);
        EXPECT_FLOAT_EQ(call.y - call.handleY * call.scaleY, c.expectedTop);
    }
}

TEST_F(ImageBankTest, WholeImageDrawsItsFrameAtItsHandleWithTheWideOffset)
{
    folder.WriteBytes("anim/spin.png", PngBytes(GradientPixels(12, 4)));
    bank.LoadAnim("anim/spin", 4, 4, 0, 3, -1, 1, "");
    test.game.WideScreenOffSetX = 171;
    bank.Find("spin")->Draw(100, 50, 2);
    const auto draws = test.Renderer().CallsOf(TCallKind::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    // Frame 2 starts at 2 * 4 = 8 pixels into the strip.
    EXPECT_EQ(draws[0].source.x, 8);
    EXPECT_EQ(draws[0].source.w, 4);
    // This is the position of the handle, 100 + 171. With a handle of 2, half the frame, the left
    // edge lands at 269.
    EXPECT_FLOAT_EQ(draws[0].x, 271);
    EXPECT_FLOAT_EQ(draws[0].handleX, 2);
    EXPECT_FLOAT_EQ(draws[0].handleY, 2);
}
