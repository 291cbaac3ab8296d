/*
 * Hands the intro's slide show code the outro's names and files.
 */
#include "game/frontend/OutroScreen.h"

TOutroScreen::TOutroScreen()
    : TIntroScreen({"outro", "outro.xml", "story/outro.ogg", "outroText.xml", "outro"})
{
}
