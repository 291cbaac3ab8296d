// The debug overlay: timing counters and display, sound and pointer state, drawn over the frame.

#include "framework/core/Game.h"

#include "framework/core/Drawing.h"
#include "framework/core/MousePointer.h"
#include "framework/core/Screen.h"
#include "framework/resources/Font.h"

#include <string>
#include <vector>

namespace
{
std::string OnOff(int value)
{
    return value ? "on" : "off";
}

std::string TrueFalse(int value)
{
    return value ? "TRUE" : "FALSE";
}
} // namespace

// Restarts the measurements so that old peaks and averages do not mix with new ones. FPS also
// needs the current time to count from.
void TGame::DebugReset()
{
    FixedRateLogic->maximum = 0;
    LogicTime->Init();
    DrawTime->Init();
    CodeTime->Init();
    FPS->Init(Millisecs());
}

// The lines are gathered first and drawn afterwards, because the height of the panel behind them
// depends on how many there are.
void TGame::DebugPrint()
{
    if (!Debug)
        return;
    FPS->Calc(Millisecs());
    std::vector<std::string> lines;
    if (DebugShowFPSOnly)
        lines.push_back(FPS->GetDisplay());
    else
    {
        int width = 0;
        int height = 0;
        // Besides the size, this call refreshes WideScreenOffSetX, which shifts the text further
        // down.
        GetResolution(width, height);
        const TRenderer* target = Renderer();
        lines = {
            LogicTime->GetDisplay(),
            DrawTime->GetDisplay(),
            FPS->GetDisplay(),
            "Desk Hz " + std::to_string(DesktopRefreshRate),
            "Game Hz " + std::to_string(GameRefreshRate),
            FixedRateLogic->GetDisplay(),
            "Flip    " + std::to_string(FlipSync),
            "Fast    " + std::to_string(Fast),
            "Slow    " + std::to_string(SlowMotion),
            "VSync   " + std::to_string(VSync),
            "Timing  " + std::to_string(NoTiming ? 0 : 1),
            "Gfx Drv OpenGL",
            WideScreen ? "Widecreen = TRUE" : "Widescreen = FALSE",
            "AspectRatioMode = " + TrueFalse(AspectRatioMode),
            "DesktopWidth  " + std::to_string(DesktopWidth),
            "DesktopHeight " + std::to_string(DesktopHeight),
            "ScreenWidth   " + std::to_string(ScreenWidth),
            "ScreenHeight  " + std::to_string(ScreenHeight),
            "WindowWidth   " + std::to_string(WindowWidth),
            "WindowHeight  " + std::to_string(WindowHeight),
            "GraphicsWidth   " + std::to_string(target ? target->OutputWidth() : 0),
            "GraphicsHeight  " + std::to_string(target ? target->OutputHeight() : 0),
            std::string("UsingVirtualResolution = ") + (UsingVirtualResolution ? "True" : "False"),
            "Snd Drv " + SoundDriver,
            "Os Ver  " + OSVersion,
            "M. Vol. " + std::to_string(MusicVolume) + " (" + OnOff(Music) + ")",
            "S. Vol. " + std::to_string(SoundVolume) + " (" + OnOff(Sound) + ")",
            "Sp. Vol." + std::to_string(SpeechVolume) + " (" + OnOff(Speech) + ")",
            "Mouse X " + std::to_string(Mouse->x),
            "Mouse Y " + std::to_string(Mouse->y),
            "Mouse Lag Fix " + std::to_string(MouseLagFix) + " F1 to toggle",
            "UsingLagFix (DX7&Opengl)" + std::to_string(UsingLagFix),
            "usingAeroLagFix (win DX9&opengl) " + std::to_string(UsingAeroLagFix),
            "Mouse SX " + std::to_string(Mouse->speedX),
            "Mouse SY " + std::to_string(Mouse->speedY),
            "Screen  " + (CurrentTScreen ? CurrentTScreen->name : std::string()),
            "Handle  " + std::to_string(WindowHandle),
            "Debug1  " + std::to_string(Debug1),
            "Debug2  " + std::to_string(Debug2),
            "Debug3  " + std::to_string(Debug3),
            "Debug4  " + std::to_string(Debug4),
        };
        // The placement coordinates appear only in that mode, so the number of lines varies and
        // the panel height cannot be fixed.
        if (GraphicPlacement)
        {
            lines.push_back("GP X    " + std::to_string(gpX));
            lines.push_back("GP Y    " + std::to_string(gpY));
        }
        lines.push_back("screenStartX  " + std::to_string(screenStartX));
        lines.push_back("screenStartY  " + std::to_string(screenStartY));
    }
    TRenderer& target = *Renderer();
    // DebugPanel is both switch and opacity: 0 draws no panel, and 0.5 a half-transparent black
    // one.
    if (DebugPanel > 0)
    {
        target.SetBlend(TBlend::Alpha);
        target.SetColor(0, 0, 0);
        target.SetAlpha(DebugPanel);
        DrawRectAt(static_cast<float>(DebugDisplayX - 5), static_cast<float>(DebugDisplayY - 5), 350,
                   static_cast<float>(static_cast<int>(lines.size()) * DebugImageFontGap + 10));
    }
    // Without this the text would be drawn as transparent as the panel.
    target.SetAlpha(1.0f);
    if (!DebugImageFont)
    {
        // The panel may have left the colour black, so it is set back to white before leaving.
        target.SetColor(255, 255, 255);
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const float x = static_cast<float>(DebugDisplayX) + WideScreenOffSetX;
        // Each line is placed from its index: with a gap of 12, the fourth line (index 3) sits 36
        // below the display position.
        const float y = static_cast<float>(DebugDisplayY + static_cast<int>(i) * DebugImageFontGap);
        if (DebugShadow)
        {
            // The shadow is drawn first and one unit down and to the right, so the white text lies
            // on top of it.
            target.SetColor(0, 0, 0);
            DebugImageFont->Draw(lines[i], x + 1, y + 1);
        }
        // Set again for each line, since the shadow changes the colour. It also means that the
        // loop ends with white as the current colour.
        target.SetColor(255, 255, 255);
        DebugImageFont->Draw(lines[i], x, y);
    }
}
