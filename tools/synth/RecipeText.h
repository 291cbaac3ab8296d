#pragma once

#include <cctype>
#include <string>

// A "#" that starts a word begins a comment; a "#" inside a word is a sharp, as in f#5 or C#m.
inline std::string StripComment(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}
