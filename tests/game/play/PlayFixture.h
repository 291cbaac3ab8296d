#pragma once

#include "framework/core/Game.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/ImageBank.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A test game whose image store holds picture-less stand-ins for every picture cards ask for, with the real card
// size, and whose ticks run at Delta 1.
class TPlayFixture : public testing::Test
{
protected:
    TPlayFixture()
    {
        Game->ImageBank = std::make_shared<TImageBank>();
        AddPicture("cards1", 102, 146);
        for (const char* name : {"backcard", "glowcard"})
            AddPicture(name, 102, 146);
        for (const char* name : {"chefHat1", "chefHat2", "tongs1", "steak", "fried_egg", "spatula1", "grease",
                                 "spray1", "knife1", "onion"})
            AddPicture(name, 80, 80);
        Game->FixedRateLogic->Delta = 1;
        Game->Random.Seed(20261213);
    }

    void AddPicture(const std::string& name, int width, int height)
    {
        auto picture = std::make_shared<TGameImage>();
        picture->name = ToUpperAscii(name);
        picture->w = width;
        picture->h = height;
        picture->w2 = static_cast<float>(width / 2);
        picture->h2 = static_cast<float>(height / 2);
        Game->ImageBank->Insert(picture);
    }

    // Runs whole ticks of something that manages itself once per tick.
    template <typename TStep>
    static void RunTicks(int ticks, TStep step)
    {
        for (int i = 0; i < ticks; ++i)
            step();
    }

    TTestGame testGame;
};
