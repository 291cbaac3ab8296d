#pragma once

#include <string>

// The game's fonts and menu text colours, read at start-up from the text table "fontSize.xml": seven sizes of
// FontPath + "gamefont.otf" into Game->GameFonts, five of them also into Game->NamedFonts for menus and layouts.

// Every failure (missing table or key, unreadable font) is fatal.
void LoadNamedFonts();
