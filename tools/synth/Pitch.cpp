/*
 * Turns note names into MIDI numbers and frequencies, and chord symbols into a root and intervals.
 * Notes and chords share PitchClass, which reads the letter and accidental and reports where the
 * rest begins: an octave for a note, a quality for a chord.
 */
#include "Pitch.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace {

int PitchClass(const std::string& text, size_t& position)
{
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (text.empty()) {
        throw std::runtime_error("empty note name");
    }
    const auto letter = letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    if (letter == letters.end()) {
        throw std::runtime_error("not a note name: " + text);
    }
    int pitchClass = letter->second;
    position = 1;
    if (position < text.size() && text[position] == '#') {
        ++pitchClass;
        ++position;
    } else if (position < text.size() && text[position] == 'b') {
        --pitchClass;
        ++position;
    }
    // Folds Cb from -1 to 11 and B# from 12 to 0. The octave step lost here is restored in
    // NoteNumber.
    return (pitchClass + 12) % 12;
}

} // namespace

namespace Pitch {

int NoteNumber(const std::string& name)
{
    size_t position = 0;
    const int pitchClass = PitchClass(name, position);
    // Bb and Cb borrow from their written octave, as musicians read them.
    int offset = 0;
    if (name.size() > 1 && name[1] == 'b' && (name[0] == 'C' || name[0] == 'c')) {
        offset = -12;
    }
    if (position >= name.size()) {
        throw std::runtime_error("note " + name + " has no octave");
    }
    size_t used = 0;
    const int octave = std::stoi(name.substr(position), &used);
    if (position + used != name.size()) {
        throw std::runtime_error("not a note name: " + name);
    }
    if (name.size() > 1 && name[1] == '#' && (name[0] == 'B' || name[0] == 'b')) {
        offset = 12;
    }
    // C4 gives 12 * 5 + 0 = 60. Cb4 gives 60 + 11 - 12 = 59, the same key as B3, and B#3 gives 48
    // + 0 + 12 = 60.
    return 12 * (octave + 1) + pitchClass + offset;
}

double Frequency(int noteNumber)
{
    // The cast selects the double overload; without it the function would call itself forever.
    return Frequency(static_cast<double>(noteNumber));
}

double Frequency(double noteNumber)
{
    // Note 69 is A4 at 440 Hz, and 12 notes double the frequency. Fractions give pitches between
    // the keys.
    return 440.0 * std::pow(2.0, (noteNumber - 69.0) / 12.0);
}

Chord ParseChord(const std::string& symbol)
{
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},
        {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}}, {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}},
        {"dim", {0, 3, 6}}, {"9", {0, 4, 7, 10, 14}}};
    size_t position = 0;
    Chord chord;
    chord.root = PitchClass(symbol, position);
    // The rest must match a quality exactly, case included. "F#m7" leaves "m7" with root 6, and a
    // bare "C" leaves nothing, which means major.
    const auto quality = qualities.find(symbol.substr(position));
    if (quality == qualities.end()) {
        throw std::runtime_error("unknown chord " + symbol);
    }
    chord.intervals = quality->second;
    return chord;
}

} // namespace Pitch
