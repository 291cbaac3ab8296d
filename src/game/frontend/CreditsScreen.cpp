/*
 * Scrolls a list of credit lines up the screen in a loop. Load reads the lines and puts the first
 * at the bottom edge, Logic moves a single scroll position that Draw uses to place every line, and
 * Start and Logic together borrow and give back the game's Escape setting.
 */
#include "game/frontend/CreditsScreen.h"

#include "framework/core/Drawing.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/GameFade.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/StateWriter.h"
#include "framework/core/XmlDocument.h"
#include "game/frontend/FrontendKit.h"
#include "game/frontend/StoryFiles.h"

namespace
{
constexpr float LineStep = 38;
constexpr float ScrollPerTick = 0.25f;
constexpr TColor White{255, 255, 255, 1.0f};
constexpr TColor Body{230, 230, 230, 1.0f};
} // namespace

void TCreditsScreen::LoadCreditText()
{
    const std::string path = Game->DataPrefix + "data/text/credits_text.xml";
    const auto document = TXmlDocument::Load(path);
    if (!document)
        RaiseFatal("Can not load file: " + path);
    auto read = ReadCredits(*document);
    if (!read)
        RaiseFatal(read.Error());
    credits = std::move(*read);
}

void TCreditsScreen::Load()
{
    ImageLoad("gui/titlescreen1.jpg", -1, 1);
    LoadCreditText();
    scrollY = static_cast<float>(Game->ScreenHeight);
}

void TCreditsScreen::Start()
{
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(Game->FadeTime), 0, nullptr, 1, 0, nullptr);
    // The old value is kept so that leaving can restore it; Logic reads Escape itself in the
    // meantime.
    escapeWasIgnored = Game->IgnoreEscapeKey;
    Game->IgnoreEscapeKey = 1;
    Game->Mouse->On();
}

void TCreditsScreen::Logic()
{
    // Nothing scrolls and no key counts during a fade, so a second press cannot start the closing
    // fade again.
    if (Game->Fading())
        return;
    if (KeyHit(Key::Escape) || KeyHit(Key::Space) || Game->Mouse->h1 > 0)
    {
        Game->IgnoreEscapeKey = escapeWasIgnored;
        Game->GameFade->Init(static_cast<float>(Game->FadeTime), 1, nullptr, 1, 0, nullptr);
        Game->DestinationTScreen = Destination;
        return;
    }
    scrollY -= ScrollPerTick * Delta();
    // Starts over once the whole list has passed the top: 100 lines wrap when scrollY falls below
    // -3800.
    if (scrollY < -LineStep * static_cast<float>(credits.size()))
        scrollY = static_cast<float>(Game->ScreenHeight);
}

void TCreditsScreen::Draw()
{
    // The tint is set before the base class draws and cleared afterwards, so it does not carry
    // over to the lines.
    SetColor(90, 80, 70);
    TScreen::Draw();
    ResetDrawState();
    const float middle = static_cast<float>(Game->NormalWidth) / 2.0f;
    for (size_t i = 0; i < credits.size(); ++i)
    {
        const float y = scrollY + LineStep * static_cast<float>(i);
        // Skips lines off the screen. The margin of two steps, 76 pixels, keeps a tall line until
        // it has left the top.
        if (y < -LineStep * 2 || y > static_cast<float>(Game->ScreenHeight))
            continue;
        const std::string& line = credits[i];
        // Leading stars choose the font and are cut off. Two stars must be tested first, because
        // such a line also starts with one.
        if (line.rfind("**", 0) == 0)
            DrawCentredText("XXLARGEBUTTONFONT", line.substr(2), middle, y, White, 1, true);
        else if (line.rfind("*", 0) == 0)
            DrawCentredText("XLARGEBUTTONFONT", line.substr(1), middle, y, White, 1, true);
        else
            DrawCentredText("MAINBUTTONFONT", line, middle, y, Body, 1, true);
    }
}

void TCreditsScreen::DescribeState(TStateWriter& state) const
{
    state.Add("credits.lines", static_cast<int>(credits.size()));
    state.Add("credits.first", credits.empty() ? std::string() : credits.front());
    state.Add("credits.scrollY", static_cast<double>(scrollY));
}
