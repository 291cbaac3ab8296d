/*
 * Shared helpers for front-end screens: text and font lookup, text drawn centred or right-aligned,
 * and a menu written out as state values. Both drawing functions find their font by name, draw
 * nothing when there is none, add the wide-screen offset themselves, and leave colour and alpha at
 * white and 1.
 */
#include "game/frontend/FrontendKit.h"

#include "framework/core/Game.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Font.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"

std::string FrontText(const std::string& key)
{
    // Without a game or its text map the key itself is returned, so there is still something to
    // show.
    return Game && Game->GeneralText ? Game->GeneralText->Find(key) : key;
}

std::shared_ptr<TImageFont> FrontFont(const std::string& name)
{
    const auto font = FindNamedFont(name);
    return font ? font->ImageFont : nullptr;
}

namespace
{
// A named font, or one of the game's sizes that menus never use (the extra-extra-large one) made into a font.
std::shared_ptr<TFont> FontByName(const std::string& name)
{
    if (auto named = FindNamedFont(name))
        return named;
    // Size names are looked up in upper case, so the caller's spelling may vary. A font made here
    // is not kept; each call creates another.
    const auto size = Game->GameFonts.find(ToUpperAscii(name));
    if (size == Game->GameFonts.end() || !size->second)
        return nullptr;
    return TFont::Create(size->second, nullptr, nullptr, 0, nullptr, name);
}
} // namespace

void DrawCentredText(const std::string& fontName, const std::string& text, float centreX, float y, TColor colour,
                     float alpha, bool shadow)
{
    const std::shared_ptr<TFont> font = FontByName(fontName);
    if (!font || alpha <= 0)
        return;
    TRenderer& target = *Game->Renderer();
    // Text 100 wide centred on 400 starts at 350, plus the offset; callers pass positions without
    // that offset.
    const float x = centreX - font->TextWidth(text) / 2.0f + Game->WideScreenOffSetX;
    target.SetBlend(TBlend::Alpha);
    // The shadow is drawn first, at half the text's alpha, so the text lies over it.
    if (shadow)
    {
        target.SetColor(0, 0, 0);
        target.SetAlpha(0.5f * alpha);
        font->Draw(text, x + 2, y + 2);
    }
    target.SetColor(colour.r, colour.g, colour.b);
    // Opacity comes from the alpha parameter; colour.a is not used here, unlike in
    // DrawRightAlignedText.
    target.SetAlpha(alpha);
    font->Draw(text, x, y);
    target.SetColor(255, 255, 255);
    target.SetAlpha(1.0f);
}

void DrawRightAlignedText(const std::string& fontName, const std::string& text, float rightX, float y, TColor colour,
                          float scale)
{
    const std::shared_ptr<TFont> font = FontByName(fontName);
    if (!font)
        return;
    TRenderer& target = *Game->Renderer();
    target.SetBlend(TBlend::Alpha);
    target.SetScale(scale, scale);
    target.SetColor(colour.r, colour.g, colour.b);
    target.SetAlpha(colour.a);
    // The width is scaled before it is subtracted, so the right edge stays put: 200 wide at scale
    // 0.5 with rightX 700 starts at 600, plus the offset.
    font->Draw(text, rightX - font->TextWidth(text) * scale + Game->WideScreenOffSetX, y);
    target.SetScale(1, 1);
    target.SetColor(255, 255, 255);
    target.SetAlpha(1.0f);
}

void DescribeMenu(TStateWriter& state, const TMenu& menu)
{
    std::string names;
    for (const auto& button : menu.Buttons)
    {
        // Only buttons both visible and active are listed.
        if (!button->visible || !button->Active)
            continue;
        const std::string name = ToLowerAscii(button->name);
        names += (names.empty() ? "" : ", ") + name;
        // The centre is cut to whole pixels: x 100 and width 51 give 125.
        const int centreX = static_cast<int>(button->x + static_cast<float>(button->w) / 2.0f);
        const int centreY = static_cast<int>(button->y + static_cast<float>(button->h) / 2.0f);
        state.Add("button." + name, std::to_string(centreX) + " " + std::to_string(centreY));
    }
    state.Add("buttons", names);
}
