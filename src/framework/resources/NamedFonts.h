#pragma once

#include <memory>
#include <string>

class TFont;

// The game's fonts and menu text colours, read at start-up from the text table "fontSize.xml": seven sizes of
// FontPath + "gamefont.otf" into Game->GameFonts, five of them also into Game->NamedFonts for menus and layouts.

// Every failure (missing table or key, unreadable font) is fatal.
void LoadNamedFonts();
// The named font (upper-case name, as menus and layouts give it), or null when there is none.
std::shared_ptr<TFont> FindNamedFont(const std::string& name);
