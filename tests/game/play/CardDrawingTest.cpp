/*
 * Checks what a card and its pile draw by reading back the calls that a recording renderer kept.
 * The fixture makes tiny pictures and puts cards into a pile; a test then sets card fields by
 * hand, clears the call log, draws, and compares the texture draws in order. The clearing matters,
 * because the log keeps growing from one draw to the next and the counts would include earlier
 * ones.
 */
#include "game/play/Card.h"

#include "game/play/GameCardPile.h"
#include "game/play/PlayFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using TCall = TRecordingRenderer::TCall;
using TKind = TRecordingRenderer::TCallKind;

// Cards drawn with real (tiny) pictures on the recording renderer: each picture has its own texture, so a call
// tells which picture was drawn.
class CardDrawingTest : public TPlayFixture
{
protected:
    TGameImageRef Picture(int frameWidth, int frameHeight, int frames)
    {
        TPixels pixels;
        // The frames lie side by side in one strip: 52 faces of width 10 make a picture 520 wide,
        // and frame 28 starts at x 280.
        pixels.width = frameWidth * frames;
        pixels.height = frameHeight;
        pixels.rgba.assign(static_cast<std::size_t>(pixels.width) * pixels.height * 4, 255);
        const TTextureId texture = testGame.Renderer().CreateTexture(pixels);
        auto image = std::make_shared<TImage>(texture, pixels.width, pixels.height, frameWidth, frameHeight, frames);
        return TGameImage::CreateFromImage(image, "picture", 1);
    }

    TCardRef TableCard()
    {
        // Frame 28 is the three of hearts in the deck's order: hearts start at 26, and 26 + 3 - 1
        // = 28.
        auto card = TCard::CreateCard("hearts", 3, 28, faces, back);
        card->glowImage = glow;
        card->steakImage = steak;
        // The card has to be in the pile for a hook set on the pile, such as HatGlowShown, to have
        // a say in how the card is drawn.
        pile->PutCard(card);
        card->SetPos(300, 200);
        return card;
    }

    std::vector<TCall> Draws() const { return testGame.display.renderer.CallsOf(TKind::DrawTexture); }

    TGameImageRef faces = Picture(10, 14, 52);
    TGameImageRef back = Picture(10, 14, 1);
    TGameImageRef glow = Picture(12, 16, 1);
    TGameImageRef steak = Picture(8, 8, 1);
    std::shared_ptr<TGameCardPile> pile = TGameCardPile::Create();
};

TEST_F(CardDrawingTest, FaceUpTableCardsShowTheirFrameTintedUntilClickable)
{
    TCardRef card = TableCard();
    card->r = card->g = card->b = 230;
    card->Rotation = 12;
    card->Alpha = 0.75f;
    testGame.Renderer().calls.clear();
    card->Draw();
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, faces->image->Texture());
    EXPECT_EQ(draws[0].source.x, 28 * 10);
    EXPECT_EQ(draws[0].red, 230);
    EXPECT_FLOAT_EQ(draws[0].rotation, 12);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.75f);
    // The card's angle of 12 must not stay behind in the renderer, or whatever is drawn next would
    // be tilted too.
    EXPECT_FLOAT_EQ(testGame.Renderer().GetRotation(), 0);

    // The tint was set to 230 and no Manage runs in between, so the full 255 below comes from Draw
    // itself.
    card->canClickOn = 1;
    testGame.Renderer().calls.clear();
    card->Draw();
    EXPECT_EQ(Draws().at(0).red, 255);
}

TEST_F(CardDrawingTest, BackSideIsDrawnUnmirroredAndCoverAndGlowWrapTheCard)
{
    TCardRef card = TableCard();
    card->ScaleX = -0.5f; // half-way through a turn, back showing
    card->steak = 1;
    card->coverImage = steak;
    card->coverAlpha = 0.5f;
    card->GlowMode = 1;
    card->Glow = 0.5f;
    card->setGlowRGB(1, 0.5f, 0);
    testGame.Renderer().calls.clear();
    card->Draw();
    const auto draws = Draws();
    // The order is glow, card back, cover, glow again; later draws land on top of earlier ones.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].texture, glow->image->Texture());
    EXPECT_EQ(draws[0].blend, TBlend::Light);
    // Glow colour times glow strength times 255, cut to a whole number: 1 * 0.5 * 255 = 127.5
    // gives 127, and green 0.5 * 0.5 * 255 = 63.75 gives 63.
    EXPECT_EQ(draws[0].red, 127);
    EXPECT_EQ(draws[0].green, 63);
    EXPECT_EQ(draws[1].texture, back->image->Texture());
    // The sign of ScaleX picks the side that shows; the size drawn is its absolute value, so the
    // back is not mirrored.
    EXPECT_FLOAT_EQ(draws[1].scaleX, 0.5f);
    EXPECT_EQ(draws[2].texture, steak->image->Texture());
    EXPECT_FLOAT_EQ(draws[2].alpha, 0.5f);
    EXPECT_EQ(draws[3].texture, glow->image->Texture());
    EXPECT_EQ(draws[3].red, 20); // the second glow pass is much fainter
}

TEST_F(CardDrawingTest, PilesDrawRestingCardsFirstAndTravellingCardsInTheSecondPass)
{
    TCardRef resting = TableCard();
    TCardRef travelling = TableCard();
    // Both cards share one face texture, so a different frame is what tells them apart: 50 against
    // 280 as source x.
    travelling->pos = 5;
    travelling->moving = 1;
    testGame.Renderer().calls.clear();
    pile->Draw();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].source.x, 28 * 10);
    testGame.Renderer().calls.clear();
    pile->DrawMovingCards();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].source.x, 5 * 10);
}
} // namespace

// A chef's hat card draws its hat picture twice, the second time as its glow; in Hard mode the game screen leaves
// the glow out.
TEST_F(CardDrawingTest, AHatCardGlowsUnlessTheScreenLeavesTheGlowOut)
{
    TCardRef card = TableCard();
    const TGameImageRef hat = Picture(10, 14, 1);
    card->specialImage = hat;
    card->chefHat = 1;
    const auto hatDraws = [&] {
        testGame.Renderer().calls.clear();
        card->Draw();
        int count = 0;
        for (const TCall& call : Draws())
            count += call.texture == hat->image->Texture() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(hatDraws(), 2);
    bool glowShown = false;
    // Without a hook the glow is drawn, as the count above shows. The lambda holds a reference, so
    // changing the flag later changes its answer without setting the hook again.
    pile->HatGlowShown = [&] { return glowShown; };
    EXPECT_EQ(hatDraws(), 1);
    glowShown = true;
    EXPECT_EQ(hatDraws(), 2);
}
