/*
 * Gives widget tests a working game whose data paths lead into a temporary folder filled with
 * small generated media, so code that loads by path finds real files. The constructor writes
 * through the test game, while the input helpers go through the global Game. A test adds its own
 * pictures, texts or menu files, sends input, and calls Tick between logic ticks so that old mouse
 * hits do not carry over.
 */
#pragma once

#include "framework/core/Game.h"
#include "framework/core/MousePointer.h"
#include "framework/resources/TestFiles.h"
#include "framework/resources/TextMap.h"
#include "support/TestGame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A game with a recording renderer and a scratch data folder holding the menu pictures and sounds the widget
// tests use. Input is fed straight into the game's tables; Tick ends a logic tick as the loop would.
class TWidgetWorld
{
public:
    TWidgetWorld()
    {
        test.game.FixedRateLogic->Delta = 1;
        test.game.DataPrefix = folder.Root();
        test.game.MenuPath = folder.Root() + "menus/";
        test.game.ImagePath = folder.Root() + "images/";
        test.game.SoundPath = folder.Root() + "sounds/";
        test.game.GeneralText = std::make_shared<TTextMap>();
        for (const char* sound : {"buttonMO", "buttonclick"})
            folder.WriteBytes(std::string("sounds/") + sound + ".wav", TinyWav());
        // Each name yields two pictures of equal size, for example menus/OK.png and
        // menus/OKMO.png.
        for (const char* name : {"OK", "Yes", "No", "Cancel"})
        {
            Picture(std::string("menus/") + name, 80, 30);
            Picture(std::string("menus/") + name + "MO", 80, 30);
        }
    }

    void Picture(const std::string& relative, int width, int height)
    {
        folder.WriteBytes(relative + ".png", PngBytes(GradientPixels(width, height)));
    }
    // Unlike Picture, nothing is appended here, so the name must include its extension.
    void MenuFile(const std::string& name, const std::string& xml) { folder.Write("data/xml/menus/" + name, xml); }

    void MoveMouse(int x, int y)
    {
        Game->Mouse->x = x;
        Game->Mouse->y = y;
    }
    void Click(int x, int y)
    {
        // The position is set first, so both button events happen at the clicked spot.
        MoveMouse(x, y);
        Game->Mouse->OnButtonDown(1);
        Game->Mouse->OnButtonUp(1);
    }
    void Type(const std::string& text)
    {
        // The cast keeps bytes above 127 positive: 0xE9 arrives as 233, not as a negative code.
        for (char c : text)
            Game->Keys.OnCharacter(static_cast<unsigned char>(c));
    }
    void PressKey(int key)
    {
        Game->Keys.OnKeyDown(key);
        Game->Keys.OnKeyUp(key);
    }
    // The loop clears the mouse hits at the start of every tick.
    void Tick() { Game->Mouse->ClearMouseHit(); }

    TRecordingRenderer& Renderer() { return test.Renderer(); }

    TTestGame test;
    TTempFolder folder;

private:
    // 10 ms of silence, 8-bit mono.
    static std::vector<std::uint8_t> TinyWav()
    {
        const std::uint32_t samples = 80;
        std::vector<std::uint8_t> bytes;
        auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](std::uint16_t v) {
            bytes.push_back(static_cast<std::uint8_t>(v));
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        text("RIFF");
        // The size leaves out the first eight bytes: 36 + 80 = 116 for a file of 124 bytes.
        u32(36 + samples);
        text("WAVE");
        text("fmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(8000);
        u16(1);
        u16(8);
        text("data");
        u32(samples);
        // Unsigned 8-bit samples rest at 128, so zeros here would not be silence.
        bytes.insert(bytes.end(), samples, 128);
        return bytes;
    }
};
