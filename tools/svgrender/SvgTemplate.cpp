/*
 * Copies a text in a single pass from left to right, replacing each placeholder by its value, and
 * throws at the first mismatch between placeholders and values.
 */
#include "SvgTemplate.h"

#include <set>
#include <stdexcept>

std::string TSvgTemplate::Fill(const std::string& text, const std::map<std::string, std::string>& values)
{
    std::string out;
    std::set<std::string> used;
    size_t position = 0;
    while (true) {
        const size_t start = text.find("${", position);
        if (start == std::string::npos) {
            out.append(text, position, std::string::npos);
            break;
        }
        const size_t end = text.find('}', start);
        if (end == std::string::npos) {
            throw std::runtime_error("unterminated placeholder at byte " + std::to_string(start));
        }
        const std::string name = text.substr(start + 2, end - start - 2);
        const auto found = values.find(name);
        if (found == values.end()) {
            throw std::runtime_error("no value given for placeholder ${" + name + "}");
        }
        // Inserted values go straight to the output and are not scanned again, so a value
        // containing ${B} stays as it is.
        out.append(text, position, start - position);
        out += found->second;
        used.insert(name);
        position = end + 1;
    }
    // Has to wait for the end of the text, since only then is it known which values went unused.
    for (const auto& [name, value] : values) {
        if (!used.count(name)) {
            throw std::runtime_error("value " + name + "=" + value + " is not used by the drawing");
        }
    }
    return out;
}
