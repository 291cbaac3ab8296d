/*
 * Reads a song text file into a recipe and rejects mistakes before anything is rendered. Read goes
 * through the file line by line, with settings going to the recipe and chords and parts to the
 * section opened last. Checks that need the whole song, such as form names and melody lengths,
 * wait until the last line is in, because form, meter and chords may come in any order. Errors
 * from helpers pass through Read's handlers, which add the path and line number.
 */
#include "SongRecipe.h"

#include "Pitch.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "RecipeText.h"

namespace {

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Checks one token and returns its beats: "e5:1" gives 1 and "r:2" gives 2. The note number is
// thrown away; the call is made so that any error it raises comes while reading, not while
// rendering.
double MelodyBeats(const std::string& token)
{
    const size_t colon = token.find(':');
    if (colon == std::string::npos) {
        throw std::runtime_error("melody note " + token + " needs a length, as in e5:1");
    }
    const std::string pitch = token.substr(0, colon);
    if (pitch != "r") {
        Pitch::NoteNumber(pitch);
    }
    return std::stod(token.substr(colon + 1));
}

// Tests each bar closed by "|" against the meter, then the sum against the section's chords. The
// second test also covers a last bar that has no closing "|": in meter 4, two bars of chords need
// 8 beats in total.
void CheckMelody(const TSongPart& part, const TSongSection& section, int meter)
{
    // Bars are separated by "|" so that a miscounted bar is found where it is.
    double inBar = 0;
    int bar = 1;
    double total = 0;
    for (const std::string& token : part.steps) {
        if (token == "|") {
            // An empty bar is let through and not counted, so a line may end with "|" and the next
            // begin with one. The tolerance absorbs rounding in fractional lengths.
            if (inBar != 0 && std::fabs(inBar - meter) > 1e-6) {
                throw std::runtime_error("melody bar " + std::to_string(bar) + " of section " + section.name + " has "
                    + std::to_string(inBar) + " beats, not " + std::to_string(meter));
            }
            if (inBar != 0) {
                ++bar;
            }
            inBar = 0;
            continue;
        }
        const double beats = MelodyBeats(token);
        inBar += beats;
        total += beats;
    }
    const double expected = static_cast<double>(section.bars.size()) * meter;
    if (std::fabs(total - expected) > 1e-6) {
        throw std::runtime_error("melody of section " + section.name + " has " + std::to_string(total)
            + " beats, the chords have " + std::to_string(expected));
    }
}

} // namespace

// Counts a section once for each time the form names it: sections of 4 and 2 bars in the form A A
// B give 10. An unknown name makes at() throw.
int TSongRecipe::TotalBars() const
{
    int bars = 0;
    for (const std::string& name : form) {
        bars += static_cast<int>(sections.at(name).bars.size());
    }
    return bars;
}

TSongRecipe TSongRecipe::Read(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path + ": cannot open");
    }
    TSongRecipe recipe;
    // Points into the recipe's map. Inserting into a std::map does not move its elements, so the
    // pointer stays valid as more sections are added.
    TSongSection* section = nullptr;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) { throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + message); };
    try {
        while (std::getline(file, line)) {
            ++lineNumber;
            line = StripComment(line);
            const std::vector<std::string> words = Words(line);
            if (words.empty()) {
                continue;
            }
            const std::string& key = words[0];
            // The count leaves out the key itself, so words must hold one more than that.
            auto need = [&](size_t count) {
                if (words.size() < count + 1) {
                    fail(key + " needs " + std::to_string(count) + " value(s)");
                }
            };
            if (key == "title") {
                // Taken from the line rather than from the words to keep the spacing inside the
                // title; 6 skips the five letters of the key and one separator.
                recipe.title = line.substr(line.find("title") + 6);
            } else if (key == "tempo") {
                need(1);
                recipe.tempo = std::stod(words[1]);
            } else if (key == "meter") {
                need(1);
                recipe.meter = std::stoi(words[1]);
            } else if (key == "swing") {
                need(1);
                recipe.swing = std::stod(words[1]);
            } else if (key == "reverb") {
                need(3);
                recipe.reverbRoom = std::stod(words[1]);
                recipe.reverbDamping = std::stod(words[2]);
                recipe.reverbWet = std::stod(words[3]);
            } else if (key == "instrument") {
                need(3);
                // The pan is optional and defaults to the centre value 0. A later line for the
                // same role replaces the earlier one.
                TSongRole role {words[2], std::stod(words[3]), words.size() > 4 ? std::stod(words[4]) : 0.0};
                recipe.roles[words[1]] = role;
            } else if (key == "section") {
                need(1);
                // Naming an existing section again reopens it, and further chords and parts are
                // appended.
                section = &recipe.sections[words[1]];
                section->name = words[1];
            } else if (key == "form") {
                need(1);
                recipe.form.assign(words.begin() + 1, words.end());
            } else {
                if (!section) {
                    fail(key + " must come inside a section");
                }
                if (key == "chords") {
                    for (size_t i = 1; i < words.size(); ++i) {
                        std::vector<std::string> bar;
                        // An underscore splits a bar between chords: "C_G" becomes one bar with
                        // two entries. Each chord is parsed here only as a check and stored as
                        // text, which the sequencer parses again. A word always yields at least
                        // one entry, so no bar is left without a chord.
                        std::stringstream split(words[i]);
                        std::string chord;
                        while (std::getline(split, chord, '_')) {
                            Pitch::ParseChord(chord);
                            bar.push_back(chord);
                        }
                        section->bars.push_back(bar);
                    }
                    continue;
                }
                static const std::map<std::string, TSongPart::Kind> kinds = {{"melody", TSongPart::Kind::Melody},
                    {"bass", TSongPart::Kind::Bass}, {"arp", TSongPart::Kind::Arp}, {"pad", TSongPart::Kind::Pad},
                    {"drum", TSongPart::Kind::Drum}};
                const auto kind = kinds.find(key);
                if (kind == kinds.end()) {
                    fail("unknown line " + key);
                }
                need(1);
                // Instrument lines must therefore come before the parts that use them.
                if (!recipe.roles.count(words[1])) {
                    fail("no instrument for the role " + words[1]);
                }
                // A melody may run over several lines: they continue the same part.
                if (kind->second == TSongPart::Kind::Melody && !section->parts.empty()
                    && section->parts.back().kind == TSongPart::Kind::Melody && section->parts.back().role == words[1]) {
                    section->parts.back().steps.insert(section->parts.back().steps.end(), words.begin() + 2, words.end());
                    continue;
                }
                section->parts.push_back({kind->second, words[1], std::vector<std::string>(words.begin() + 2, words.end())});
            }
        }
        lineNumber = 0;
        if (recipe.form.empty()) {
            fail("the song has no form line");
        }
        // After this check, the form can be walked with sections.at() without throwing.
        for (const std::string& name : recipe.form) {
            if (!recipe.sections.count(name)) {
                fail("the form names the unknown section " + name);
            }
        }
        // Covers every section, including those the form does not use.
        for (const auto& [name, candidate] : recipe.sections) {
            if (candidate.bars.empty()) {
                fail("section " + name + " has no chords");
            }
            for (const TSongPart& part : candidate.parts) {
                if (part.kind == TSongPart::Kind::Melody) {
                    CheckMelody(part, candidate, recipe.meter);
                }
            }
        }
    } catch (const std::invalid_argument&) {
        // std::stod and std::stoi throw invalid_argument when the text does not start with a
        // number. That type is not a runtime_error, so it needs its own handler.
        fail("a number was expected");
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // A message that starts with the path came from fail and is passed on as it is; anything
        // else came from a helper and gets the path and line added once.
        if (message.rfind(path, 0) == 0) {
            throw;
        }
        fail(message);
    }
    return recipe;
}
