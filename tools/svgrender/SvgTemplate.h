#pragma once

#include <map>
#include <string>

// Fills the ${NAME} placeholders of an SVG source, so that one drawing can serve several looks (a button's normal,
// mouse-over and disabled colours). Every placeholder must be given and every given value must be used.
class TSvgTemplate {
public:
    // Throws std::runtime_error naming the placeholder that has no value or the value that no placeholder uses.
    static std::string Fill(const std::string& text, const std::map<std::string, std::string>& values);
};
