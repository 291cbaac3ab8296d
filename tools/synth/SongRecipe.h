#pragma once

#include <map>
#include <string>
#include <vector>

// A tune as written in content/music/*.song: tempo, instruments by role, sections of chords with melody lines and
// per-bar patterns for bass, arpeggio, pads and drums, and the form that strings the sections together.
// The reader checks every bar's length and every name, and reports mistakes with file and line.
struct TSongPart {
    enum class Kind { Melody, Bass, Arp, Pad, Drum };
    Kind kind = Kind::Melody;
    std::string role;
    std::vector<std::string> steps; // a pattern for one bar (bass, arp, drum), or melody tokens "e5:1" / "r:2"
};

struct TSongSection {
    std::string name;
    std::vector<std::vector<std::string>> bars; // chord symbols per bar: one, or two for a bar split in halves
    std::vector<TSongPart> parts;
};

struct TSongRole {
    std::string patch;
    double gain = 0.3;
    double pan = 0;
};

struct TSongRecipe {
    std::string title;
    double tempo = 100;
    int meter = 4;
    double swing = 0;
    double reverbRoom = 0.5;
    double reverbDamping = 0.4;
    double reverbWet = 0.2;
    std::map<std::string, TSongRole> roles;
    std::map<std::string, TSongSection> sections;
    std::vector<std::string> form;

    // Throws std::runtime_error("file:line: message") on any mistake.
    static TSongRecipe Read(const std::string& path);

    double SecondsPerBeat() const { return 60.0 / tempo; }
    int TotalBars() const;
};
