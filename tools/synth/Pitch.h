#pragma once

#include <string>
#include <vector>

// Note names and chord symbols of the recipes: "C4" is middle C, "F#3", "Bb5"; chords are a root with a quality
// ("C", "Am", "G7", "Fmaj7", "Dm7", "Csus4", "C6", "Cadd9", "Bdim"). MIDI note numbers are used inside.
namespace Pitch {

// Throws std::runtime_error for a name that is not a note.
int NoteNumber(const std::string& name);
double Frequency(int noteNumber);
double Frequency(double noteNumber);

struct Chord {
    int root = 0;               // pitch class 0 (C) .. 11 (B)
    std::vector<int> intervals; // semitones above the root, root included as 0
};

// Throws std::runtime_error for an unknown chord symbol.
Chord ParseChord(const std::string& symbol);

} // namespace Pitch
