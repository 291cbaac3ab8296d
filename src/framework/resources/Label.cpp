/*
 * Measures, wraps and draws a piece of text through the shared font and colour state of the
 * drawing functions. The Calc methods select the label's font and store unscaled sizes in W and H,
 * returning them multiplied by Scale. PreCalcWordWrap splits Text into TextArray, which Draw then
 * prints line by line through DrawTextLine. Wrapping has to be redone after Text, font, WordWrap
 * or Scale changes, because Draw does not do it.
 */
#include "framework/resources/Label.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextLayout.h"
#include "framework/resources/TextRenderer.h"

float TLabel::CalcHeight()
{
    // A wrapped label that has no lines yet keeps its old H.
    if (WordWrap < 1)
    {
        SetImageFont(ImageFont);
        H = CurrentTextHeight();
    }
    else if (TotalLines > 0)
        CalcWordWrappedHeight();
    return H * Scale;
}

void TLabel::AutoScale(float maxWidth)
{
    CalcWidth();
    // With W 200 and maxWidth 150, Scale becomes 0.75 and CalcWidth then returns 150, while W
    // stays 200.
    if (W > maxWidth)
        Scale = maxWidth / W;
}

void TLabel::CalcSize()
{
    CalcWidth();
    CalcHeight();
}

float TLabel::CalcWidth()
{
    SetImageFont(ImageFont);
    W = CurrentTextWidth(Text);
    return W * Scale;
}

void TLabel::CalcWordWrappedHeight()
{
    H = static_cast<float>(TotalLines * LineGap);
}

// Nothing is measured or wrapped here, so a label with a wrap width draws no lines until
// PreCalcWordWrap has run.
std::shared_ptr<TLabel> TLabel::CreateSpecial(const std::string& text, float x, float y, int alignment,
                                              int wordWrap, int centreVertically)
{
    auto label = std::make_shared<TLabel>();
    label->Text = text;
    label->X = x;
    label->Y = y;
    label->Alignment = alignment;
    label->WordWrap = wordWrap;
    label->CentreVertically = centreVertically;
    label->Color = std::make_shared<TColor>(TColor{255, 255, 255, 1.0f});
    return label;
}

int TLabel::Draw(float offsetX, float offsetY, int applyColour)
{
    if (!Visible || !Game->Renderer())
        return 0;
    TRenderer& target = *Game->Renderer();
    const float scaleX = target.GetScaleX();
    const float scaleY = target.GetScaleY();
    // Multiplies into the scale in force, which is put back after drawing so that later drawing is
    // unaffected.
    target.SetScale(scaleX * Xscale, scaleY * Yscale);
    SetImageFont(ImageFont);

    float alpha = Alpha;
    if (applyColour && Color)
    {
        SetColor(Color->r, Color->g, Color->b);
        SetAlpha(Color->a);
        // An Alpha of 0.5 with a colour alpha of 0.5 draws at 0.25.
        alpha *= Color->a;
    }
    if (alpha != 1.0f)
        SetAlpha(alpha);

    if (WordWrap < 1)
    {
        // Relies on H from an earlier CalcHeight: with H 20 and Y 100 the text starts at 90.
        const float shift = CentreVertically ? H / 2 : 0.0f;
        DrawTextLine(Text, X + offsetX, offsetY + (Y - shift), applyColour);
    }
    else
    {
        float lineY = Y + offsetY;
        for (const std::string& line : TextArray)
        {
            DrawTextLine(line, X + offsetX, lineY, applyColour);
            lineY += static_cast<float>(LineGap) * Scale;
        }
    }

    target.SetScale(scaleX, scaleY);
    SetColor(255, 255, 255);
    if (alpha != 1.0f)
        SetAlpha(1.0f);
    return 1;
}

void TLabel::DrawTextLine(const std::string& text, float x, float y, int applyColour)
{
    if (!Shadow)
    {
        DrawAlignedText(text, x, y, 0, Alignment, RoundCoords);
        return;
    }
    Shadow->ApplyToText();
    if (applyColour && Color)
        Game->TextAlpha = Color->a;
    DrawAlignedText(text, x, y, 1, Alignment, RoundCoords);
}

void TLabel::PreCalcWordWrap()
{
    SetImageFont(ImageFont);
    const std::shared_ptr<TImageFont> font = ImageFont;
    // Without a font each line measures 0.
    const TTextMeasure measure = [font](const std::string& line) { return font ? font->TextWidth(line) : 0.0f; };
    TextArray = WordWrapLines(SplitLines(Text), WordWrap, measure, Scale);
    TotalLines = static_cast<int>(TextArray.size());
    // The fraction is cut off, so a height of 18.7 gives 18. A gap that is already set is kept.
    if (LineGap == 0)
        LineGap = static_cast<int>(CurrentTextHeight());
    CalcWordWrappedHeight();
}

void TLabel::SetLineGap(int gap)
{
    LineGap = gap;
    CalcWordWrappedHeight();
}
