/*
 * Draws small scenes through the renderer on a headless display and checks single pixels of the
 * frame read back. The fixture opens a 320 × 240 window for each of its tests and keeps the
 * renderer it gets. At reads from a frame that is fetched on the first look and then kept, so a
 * test that draws again afterwards has to call Grab before it looks again. Near allows for
 * rounding where colours are blended or tinted. The display tests open devices of their own, and
 * the last test moves one renderer between memory drawings without a display.
 */
#include "platform/SdlDisplayDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// A colour without alpha: the tests copy the first three bytes of a pixel into it, so the frame's
// own alpha is not compared.
struct TRgb
{
    int red, green, blue;
    bool operator==(const TRgb&) const = default;
};

// Lets a failed check print the colours it compared, both through EXPECT_EQ and where a test
// streams At itself.
std::ostream& operator<<(std::ostream& stream, const TRgb& colour)
{
    return stream << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

// Blending and filtering may be off by a step or two of rounding.
bool Near(const TRgb& actual, const TRgb& expected)
{
    // Each channel is judged alone. With 128 expected, 126 to 130 pass, and one channel out of
    // range fails the colour however close the others are.
    return std::abs(actual.red - expected.red) <= 2 && std::abs(actual.green - expected.green) <= 2 &&
           std::abs(actual.blue - expected.blue) <= 2;
}

constexpr TRgb Black{0, 0, 0};
constexpr TRgb Red{255, 0, 0};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Blue{0, 0, 255};

// A picture of width × height whose left half is red and right half green, both opaque, or all one colour.
TPixels TwoHalves(int width, int height, TRgb left = Red, TRgb right = Green, int alpha = 255)
{
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Four bytes a pixel in the order red, green, blue, alpha. Casting the width first makes the
    // whole product a size_t instead of an int.
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The halves meet at width / 2, rounded down: at width 16 columns 0 to 7 are left and
            // 8 to 15 right, and an odd width gives the right half the extra column.
            const TRgb& colour = x < width / 2 ? left : right;
            std::uint8_t* pixel = pixels.Row(y) + x * 4;
            pixel[0] = static_cast<std::uint8_t>(colour.red);
            pixel[1] = static_cast<std::uint8_t>(colour.green);
            pixel[2] = static_cast<std::uint8_t>(colour.blue);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    return pixels;
}

// A headless window of 320 × 240 cleared to black, as the game draws in a test run.
class SdlRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TWindowRequest request;
        request.width = 320;
        request.height = 240;
        renderer = display.Open(request);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it for null.
        ASSERT_NE(renderer, nullptr) << display.LastError();
        renderer->Clear();
    }

    // Looks up one pixel of the kept frame in output pixels, not virtual ones. There is no range
    // check, so x and y must lie inside the frame.
    TRgb At(int x, int y)
    {
        // Width 0 means no frame has been read yet. Reading once keeps a test with many checks
        // from copying the whole window each time.
        if (frame.width == 0)
            frame = renderer->ReadPixels();
        const std::uint8_t* pixel = frame.Row(y) + x * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }
    // Replaces the kept frame. Without it, checks made after further drawing would still see the
    // picture from the first look.
    void Grab() { frame = renderer->ReadPixels(); }

    TSdlDisplayDevice display{TDisplayKind::Headless};
    TRenderer* renderer = nullptr;
    TPixels frame;
};
} // namespace

TEST(SdlDisplayDeviceTest, HeadlessReportsAStandardDesktop)
{
    TSdlDisplayDevice display(TDisplayKind::Headless);
    EXPECT_EQ(display.DesktopWidth(), 1920);
    EXPECT_EQ(display.DesktopHeight(), 1080);
    EXPECT_EQ(display.DesktopRefreshRate(), 60);
    const auto modes = display.Modes();
    // Fatal, because front and back below need a list that is not empty.
    ASSERT_EQ(modes.size(), 6u);
    for (size_t index = 0; index < modes.size(); ++index)
    {
        EXPECT_EQ(modes[index].depth, 32);
        // The first mode has no larger neighbour to compare with, and index - 1 would wrap round
        // at zero. Strictly falling widths also mean that no width is listed twice.
        if (index > 0)
        {
            EXPECT_GT(modes[index - 1].width, modes[index].width);
        }
    }
    EXPECT_EQ(modes.front().width, 1920);
    EXPECT_EQ(modes.back().height, 480);
    EXPECT_TRUE(display.IsActive());
    EXPECT_FALSE(display.IsOpen()) << "no window before one is opened";
    // Textures may be made before the window exists; they reach the window when it opens.
    TPixels pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {0, 255, 0, 255};
    EXPECT_NE(display.Renderer()->CreateTexture(pixel), NoTexture);
}

TEST(SdlDisplayDeviceTest, HeadlessFullScreenFillsThePretendedDesktop)
{
    TSdlDisplayDevice display(TDisplayKind::Headless);
    TWindowRequest request;
    request.fullScreen = true;
    TRenderer* renderer = display.Open(request);
    ASSERT_NE(renderer, nullptr) << display.LastError();
    EXPECT_EQ(renderer->OutputWidth(), 1920);
    EXPECT_EQ(renderer->OutputHeight(), 1080);
    const TPixels frame = renderer->ReadPixels();
    EXPECT_EQ(frame.width, 1920);
    // Rows are packed without padding: 1920 × 1080 × 4 is 8294400 bytes.
    EXPECT_EQ(frame.rgba.size(), 1920u * 1080u * 4u);
    // A window without width is the request that must fail: Open returns null and leaves a
    // message, while the renderer of the first window stays in place.
    request.width = 0;
    request.fullScreen = false;
    EXPECT_EQ(display.Open(request), nullptr);
    EXPECT_FALSE(display.LastError().empty());
    EXPECT_EQ(display.Renderer(), renderer) << "a failed open keeps the old window";
}

TEST_F(SdlRendererTest, SolidRectangleAndClear)
{
    EXPECT_EQ(renderer->OutputWidth(), 320);
    EXPECT_EQ(renderer->VirtualWidth(), 320) << "the virtual resolution starts at the output size";
    renderer->SetColor(255, 0, 0);
    // The far edges are exclusive: x runs from 10 to 39 and y from 20 to 59, so 40 and 60 are the
    // first black column and row.
    renderer->FillRect(10, 20, 30, 40);
    EXPECT_EQ(At(10, 20), Red);
    EXPECT_EQ(At(39, 59), Red);
    EXPECT_EQ(At(40, 59), Black);
    EXPECT_EQ(At(39, 60), Black);
    EXPECT_EQ(At(9, 20), Black);

    renderer->SetViewport(0, 0, 5, 5); // Clear ignores the viewport
    renderer->Clear();
    Grab();
    // This point was red and lies outside the 5 × 5 viewport, so it is black only if Clear reached
    // past the viewport.
    EXPECT_EQ(At(20, 30), Black);
}

TEST_F(SdlRendererTest, BlendModesCombineWithTheFrame)
{
    struct TCase
    {
        TBlend blend;
        float alpha;
        TRgb expected; // drawing (100, 50, 0) over (100, 0, 200)
    };
    // Solid ignores alpha. Alpha mixes the two: at 0.5 green is 50 × 0.5 + 0 × 0.5 = 25 and blue 0
    // × 0.5 + 200 × 0.5 = 100. Light adds the drawn colour times alpha to what is there: at 0.5
    // red is 100 + 100 × 0.5 = 150, and blue stays at 200.
    const TCase cases[] = {
        {TBlend::Solid, 0.5f, {100, 50, 0}},
        {TBlend::Alpha, 0.5f, {100, 25, 100}},
        {TBlend::Alpha, 1.0f, {100, 50, 0}},
        {TBlend::Light, 1.0f, {200, 50, 200}},
        {TBlend::Light, 0.5f, {150, 25, 200}},
    };
    int x = 0;
    for (const auto& testCase : cases)
    {
        // Blend and alpha stay set from the case before, so both are put back before the ground
        // colour is laid.
        renderer->SetBlend(TBlend::Solid);
        renderer->SetAlpha(1);
        renderer->SetColor(100, 0, 200);
        renderer->FillRect(static_cast<float>(x), 0, 10, 10);
        renderer->SetBlend(testCase.blend);
        renderer->SetAlpha(testCase.alpha);
        renderer->SetColor(100, 50, 0);
        renderer->FillRect(static_cast<float>(x), 0, 10, 10);
        // Squares 10 wide at steps of 20 leave gaps, so no case draws over another and one frame
        // serves for checking them together.
        x += 20;
    }
    x = 0;
    for (const auto& testCase : cases)
    {
        EXPECT_TRUE(Near(At(x + 5, 5), testCase.expected))
            << At(x + 5, 5) << " for blend " << static_cast<int>(testCase.blend) << " alpha " << testCase.alpha;
        x += 20;
    }
}

TEST_F(SdlRendererTest, TextureWithAlphaAndColour)
{
    // Alpha 128 is about half: over blue it gives green 255 × 128 / 255 = 128 and leaves blue 255
    // × 127 / 255 = 127.
    const TTextureId half = renderer->CreateTexture(TwoHalves(16, 16, Green, Green, 128));
    const TTextureId white = renderer->CreateTexture(TwoHalves(16, 16, {255, 255, 255}, {255, 255, 255}));
    ASSERT_GT(half, 0);
    ASSERT_GT(white, 0);
    EXPECT_NE(half, white);
    renderer->SetColor(0, 0, 255);
    renderer->FillRect(0, 0, 100, 100);

    // The colour multiplies the texture's own, so the blue left from the fill has to go back to
    // white for an untinted picture.
    renderer->SetColor(255, 255, 255);
    renderer->SetBlend(TBlend::Alpha);
    renderer->DrawTexture(half, {0, 0, 16, 16}, 10, 10, 0, 0);
    // Both alphas multiply: 0.5 × 128 / 255 is about 0.25, which gives green 64 and leaves blue
    // 191.
    renderer->SetAlpha(0.5f); // halves the texture's own alpha again
    renderer->DrawTexture(half, {0, 0, 16, 16}, 40, 10, 0, 0);
    renderer->SetAlpha(1);
    renderer->SetColor(255, 0, 0); // tints a white texture red
    // An empty source rectangle stands for the whole texture; the check at (78, 18) looks 8 pixels
    // into it.
    renderer->DrawTexture(white, {}, 70, 10, 0, 0);

    EXPECT_TRUE(Near(At(18, 18), {0, 128, 127})) << At(18, 18);
    EXPECT_TRUE(Near(At(48, 18), {0, 64, 191})) << At(48, 18);
    EXPECT_TRUE(Near(At(78, 18), Red)) << At(78, 18);
    EXPECT_EQ(At(8, 8), Blue);

    renderer->DestroyTexture(white);
    renderer->SetBlend(TBlend::Solid);
    renderer->DrawTexture(white, {}, 10, 60, 0, 0); // a destroyed texture draws nothing
    Grab();
    EXPECT_EQ(At(15, 65), Blue);
    // A picture without pixels gets no texture, and the call reports that through its result.
    EXPECT_EQ(renderer->CreateTexture(TPixels{}), NoTexture);
}

// Handle, source rectangle, mirroring and rotation all place the picture about its handle point.
TEST_F(SdlRendererTest, TextureHandleScaleMirrorAndRotation)
{
    const TTextureId texture = renderer->CreateTexture(TwoHalves(16, 8));
    ASSERT_GT(texture, 0);
    struct TCase
    {
        const char* what;
        float scaleX, scaleY, rotation;
        float handleX, handleY;
        int redX, redY, greenX, greenY; // a point well inside each half, relative to where the handle lands
    };
    // Each point is taken relative to the handle, scaled, then turned. For "mirrored about the
    // centre" the red point (4, 4) less the handle (8, 4) is (-4, 0), and scaled by (-2, 2) it
    // lands at (8, 0). A quarter turn clockwise, with y pointing down, takes (x, y) to (-y, x), so
    // green (12, 4) lands at (-4, 12).
    const TCase cases[] = {
        {"plain at handle", 1, 1, 0, 0, 0, 4, 4, 12, 4},
        {"centred handle", 1, 1, 0, 8, 4, -4, 0, 4, 0},
        {"doubled", 2, 2, 0, 0, 0, 8, 8, 24, 8},
        {"mirrored", -1, 1, 0, 0, 0, -4, 4, -12, 4},
        {"mirrored about the centre", -2, 2, 0, 8, 4, 8, 0, -8, 0},
        {"upside down", 1, -1, 0, 0, 0, 4, -4, 12, -4},
        {"turned clockwise", 1, 1, 90, 0, 0, -4, 4, -4, 12},
        {"turned about the centre", 1, 1, 180, 8, 4, 4, 0, -4, 0},
    };
    renderer->SetBlend(TBlend::Solid);
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        // The cases share the spot (100, 100), so leftovers of one could pass for the next.
        renderer->Clear();
        renderer->SetScale(testCase.scaleX, testCase.scaleY);
        renderer->SetRotation(testCase.rotation);
        renderer->DrawTexture(texture, {0, 0, 16, 8}, 100, 100, testCase.handleX, testCase.handleY);
        Grab();
        EXPECT_TRUE(Near(At(100 + testCase.redX, 100 + testCase.redY), Red))
            << At(100 + testCase.redX, 100 + testCase.redY);
        EXPECT_TRUE(Near(At(100 + testCase.greenX, 100 + testCase.greenY), Green))
            << At(100 + testCase.greenX, 100 + testCase.greenY);
    }
    // A source rectangle picks the green half only.
    renderer->Clear();
    // Scale and rotation persist between draws; the last case left a half turn behind.
    renderer->SetScale(1, 1);
    renderer->SetRotation(0);
    // Columns 8 to 15 land on x 10 to 17. Had the whole texture been drawn, x 19 would be green
    // instead of black.
    renderer->DrawTexture(texture, {8, 0, 8, 8}, 10, 10, 0, 0);
    Grab();
    EXPECT_EQ(At(11, 11), Green);
    EXPECT_EQ(At(17, 17), Green);
    EXPECT_EQ(At(19, 11), Black);
}

TEST_F(SdlRendererTest, VirtualResolutionScalesOntoTheWholeOutput)
{
    renderer->SetVirtualResolution(160, 60); // 2 × 4 output pixels per virtual one, no bars
    EXPECT_EQ(renderer->VirtualWidth(), 160);
    EXPECT_EQ(renderer->OutputWidth(), 320);
    renderer->SetColor(255, 0, 0);
    // Virtual x 10 to 19 becomes output 20 to 39 and y 10 to 14 becomes 40 to 59, so the checks
    // sit on the edges of that block.
    renderer->FillRect(10, 10, 10, 5);
    EXPECT_EQ(At(20, 40), Red);
    EXPECT_EQ(At(39, 59), Red);
    EXPECT_EQ(At(40, 40), Black);
    EXPECT_EQ(At(20, 60), Black);
    EXPECT_EQ(At(19, 39), Black);

    renderer->Clear();
    const TTextureId texture = renderer->CreateTexture(TwoHalves(16, 8));
    renderer->SetColor(255, 255, 255);
    renderer->DrawTexture(texture, {0, 0, 16, 8}, 100, 20, 0, 0);
    renderer->SetColor(0, 255, 0);
    // It covers output x 318 to 319 and y 236 to 239, which makes (317, 235) the nearest pixel
    // diagonally outside.
    renderer->FillRect(159, 59, 1, 1); // the last virtual pixel is the output's bottom right corner
    Grab();
    // Virtual (100, 20) is output (200, 80); the 16 × 8 picture covers 32 × 32 output pixels.
    EXPECT_TRUE(Near(At(200 + 8, 80 + 16), Red)) << At(208, 96);
    EXPECT_TRUE(Near(At(200 + 24, 80 + 16), Green)) << At(224, 96);
    EXPECT_EQ(At(200 + 33, 80 + 16), Black);
    EXPECT_EQ(At(200 + 16, 80 + 33), Black);
    EXPECT_EQ(At(319, 239), Green);
    EXPECT_EQ(At(317, 235), Black);
}

TEST_F(SdlRendererTest, ViewportClipsAndOriginMoves)
{
    // The letterbox set-up: a 20-unit bar on the left, drawing shifted past it and clipped to the picture.
    renderer->SetVirtualResolution(160, 120);
    // The viewport is given in virtual units; doubled, it spans output x 40 to 239 and y 20 to
    // 119.
    renderer->SetViewport(20, 10, 100, 50);
    // The viewport clips but does not shift, so the origin has to be set as well for (0, 0) to
    // land on its corner.
    renderer->SetOrigin(20, 10);
    renderer->SetColor(255, 0, 0);
    renderer->FillRect(-50, -50, 500, 500);
    renderer->SetColor(0, 255, 0);
    renderer->FillRect(0, 0, 5, 5);
    Grab();
    EXPECT_EQ(At(2 * 20 + 2, 2 * 10 + 2), Green) << "origin (0, 0) lands on the viewport's corner";
    EXPECT_EQ(At(2 * 25 + 2, 2 * 10 + 2), Red);
    EXPECT_EQ(At(2 * 119, 2 * 59), Red);
    EXPECT_EQ(At(2 * 19, 2 * 30), Black);
    EXPECT_EQ(At(2 * 120 + 1, 2 * 30), Black);
    EXPECT_EQ(At(2 * 60, 2 * 9), Black);
    EXPECT_EQ(At(2 * 60, 2 * 60 + 1), Black);

    renderer->SetVirtualResolution(160, 120); // resets the viewport, the origin stays
    // With the origin still at (20, 10) this lands on virtual (0, 0), outside the earlier
    // viewport, so it shows only if the clipping is gone.
    renderer->FillRect(-20, -10, 5, 5);
    Grab();
    EXPECT_EQ(At(2, 2), Green);
}

TEST_F(SdlRendererTest, OvalsPolygonsAndLines)
{
    renderer->SetColor(255, 0, 0);
    // The box has its centre at (130, 115) with radii 30 and 15. For (102, 102) the ellipse sum is
    // (28/30)² + (13/15)², about 1.6, and above 1 is outside.
    renderer->FillOval(100, 100, 60, 30);
    // The long edge follows x + y = 60: (45, 12) adds up to 57 and is inside, (40, 40) to 80 and
    // is outside.
    renderer->FillPoly({{10, 10}, {50, 10}, {10, 50}});
    renderer->SetColor(0, 255, 0);
    renderer->Line(200, 5, 300, 5);
    EXPECT_EQ(At(130, 115), Red);
    EXPECT_EQ(At(101, 115), Red);
    EXPECT_EQ(At(130, 101), Red);
    EXPECT_EQ(At(102, 102), Black) << "an oval leaves the corners of its box";
    EXPECT_EQ(At(158, 128), Black);
    EXPECT_EQ(At(15, 15), Red);
    EXPECT_EQ(At(45, 12), Red);
    EXPECT_EQ(At(40, 40), Black) << "outside the triangle's long edge";
    EXPECT_EQ(At(250, 5), Green);
    EXPECT_EQ(At(250, 7), Black);
}

TEST_F(SdlRendererTest, TexturesSurviveReopeningTheWindow)
{
    const TTextureId texture = renderer->CreateTexture(TwoHalves(16, 8));
    ASSERT_GT(texture, 0);
    TWindowRequest request;
    request.width = 200;
    request.height = 100;
    // Opened again without a Close in between, with the texture made for the first window still in
    // use.
    TRenderer* reopened = display.Open(request);
    ASSERT_NE(reopened, nullptr) << display.LastError();
    EXPECT_EQ(reopened, renderer) << "the framework may keep its renderer pointer";
    EXPECT_EQ(reopened->OutputWidth(), 200);
    EXPECT_EQ(reopened->VirtualWidth(), 200) << "a new window starts unscaled";
    reopened->Clear();
    reopened->DrawTexture(texture, {0, 0, 16, 8}, 50, 50, 0, 0);
    const TPixels frame = reopened->ReadPixels();
    ASSERT_EQ(frame.width, 200);
    // The picture starts at x 50 and its green half at 58, so column 62 is well inside the green.
    const std::uint8_t* green = frame.Row(54) + 62 * 4;
    EXPECT_EQ(TRgb(green[0], green[1], green[2]), Green);
    display.Close();
    EXPECT_FALSE(display.IsOpen());
}

// A Solid picture tinted frame after frame (a dimmed backdrop) shows each tint's own colours, however often it is
// drawn and whatever tint came before.
TEST_F(SdlRendererTest, ASolidPictureTakesEachTintItIsDrawnWith)
{
    const TTextureId texture = renderer->CreateTexture(TwoHalves(16, 8, {200, 100, 50}, {10, 250, 128}));
    ASSERT_GT(texture, 0);
    renderer->SetBlend(TBlend::Solid);
    struct TCase
    {
        TRgb tint;
        TRgb left, right;
    };
    // Each channel is the picture's times the tint's over 255: 200 × 200 / 255 is about 157. The
    // first tint returns after a different one, and white comes last to show that the original
    // colours were not worn down.
    const TCase cases[] = {
        {{200, 200, 200}, {157, 78, 39}, {8, 196, 100}},
        {{255, 0, 128}, {200, 0, 25}, {10, 0, 64}},
        {{200, 200, 200}, {157, 78, 39}, {8, 196, 100}},
        {{255, 255, 255}, {200, 100, 50}, {10, 250, 128}},
    };
    int y = 0;
    for (const TCase& test : cases)
    {
        renderer->SetColor(test.tint.red, test.tint.green, test.tint.blue);
        // The picture is 8 high and the step 10, so the draws stay apart and can be checked from
        // one frame.
        renderer->DrawTexture(texture, {}, 0, static_cast<float>(y), 0, 0);
        y += 10;
    }
    y = 0;
    for (const TCase& test : cases)
    {
        EXPECT_TRUE(Near(At(3, y + 3), test.left)) << At(3, y + 3) << " tint " << test.tint;
        EXPECT_TRUE(Near(At(12, y + 3), test.right)) << At(12, y + 3) << " tint " << test.tint;
        y += 10;
    }
}

// A texture outlives any change of drawer (the raster keeps the only copy of its pixels while it draws): from the
// raster to SDL's renderer and back, and across a detach, it still shows its own colours, and it is counted once.
TEST(SdlRendererMoves, TexturesKeepTheirPixelsFromDrawerToDrawer)
{
    using TDrawing = TSdlRenderer::TMemoryDrawing;
    TSdlRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.AttachMemory(64, 32, error, TDrawing::Raster)) << error;
    const TTextureId texture = renderer.CreateTexture(TwoHalves(16, 8));
    ASSERT_NE(texture, NoTexture);
    EXPECT_EQ(renderer.TextureBytes(), 16u * 8u * 4u) << "one copy of the pixels";
    // Draws and checks the texture on whatever drawer is attached. A failed ASSERT leaves the
    // lambda but not the test, so the later moves still run; the label tells which one failed.
    const auto drawnRightly = [&](const char* after) {
        renderer.Clear();
        renderer.SetBlend(TBlend::Alpha);
        renderer.DrawTexture(texture, {}, 10, 10, 0, 0);
        const TPixels frame = renderer.ReadPixels();
        ASSERT_GE(frame.width, 64) << after;
        // Drawn at (10, 10), the picture has x 13 in its red half, column 3, and x 22 in its green
        // half, column 12.
        const std::uint8_t* red = frame.Row(14) + 13 * 4;
        const std::uint8_t* green = frame.Row(14) + 22 * 4;
        EXPECT_EQ(TRgb(red[0], red[1], red[2]), Red) << after;
        EXPECT_EQ(TRgb(green[0], green[1], green[2]), Green) << after;
    };
    drawnRightly("made on the raster");
    ASSERT_TRUE(renderer.AttachMemory(64, 32, error, TDrawing::SdlImage)) << error;
    drawnRightly("moved to SDL's renderer");
    ASSERT_TRUE(renderer.AttachMemory(64, 32, error, TDrawing::Raster)) << error;
    drawnRightly("moved back to the raster");
    EXPECT_EQ(renderer.TextureBytes(), 16u * 8u * 4u);
    ASSERT_TRUE(renderer.AttachMemory(80, 40, error, TDrawing::Raster)) << error;
    drawnRightly("moved to a new raster");
    // After this no drawing is attached, so the pixels have to be kept by the renderer itself
    // until the next attach.
    renderer.Detach();
    ASSERT_TRUE(renderer.AttachMemory(64, 32, error, TDrawing::Raster)) << error;
    drawnRightly("attached again after a detach");
}
