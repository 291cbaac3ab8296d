/*
 * Turns a checked song recipe into one interleaved stereo buffer by walking the form section by
 * section and adding each part's notes at their time in seconds. Render owns the running start
 * time and the note seed, RenderSection picks a renderer by the part's kind, and the renderers
 * turn beats, chords and degrees into notes for the role's instrument. The seed is passed by
 * reference through the whole walk, so the order of sections, parts and notes affects the sound.
 * Reverb comes last, over the finished mix.
 */
#include "Sequencer.h"

#include "Instrument.h"
#include "Pitch.h"
#include "Random.h"
#include "Reverb.h"

#include <cmath>
#include <stdexcept>

namespace {

// The semitone above the chord's root for a degree written in a pattern ("1", "3", "5", "7", "8", "10", ...).
int DegreeSemitones(const Pitch::Chord& chord, int degree)
{
    // Degrees 3 and 5 follow the chord's own second and third intervals, so they fit minor or
    // altered chords; the fallback serves a chord with fewer notes.
    const auto tone = [&](size_t index, int fallback) {
        return index < chord.intervals.size() ? chord.intervals[index] : fallback;
    };
    switch (degree) {
    case 1: return 0;
    case 2: return 2;
    case 3: return tone(1, 4);
    case 4: return 5;
    case 5: return tone(2, 7);
    case 6: return 9;
    // The fourth interval counts as a seventh only when it lies below the octave. A triad, or a
    // chord whose fourth note is higher, plays the octave instead.
    case 7: return chord.intervals.size() > 3 && chord.intervals[3] < 12 ? chord.intervals[3] : 12;
    case 8: return 12;
    case 9: return 14;
    case 10: return tone(1, 4) + 12;
    case 12: return tone(2, 7) + 12;
    default: throw std::runtime_error("pattern degree " + std::to_string(degree) + " is not one of 1-10, 12");
    }
}

// Places the chord's root in a comfortable register for each kind of part.
int RootNote(const Pitch::Chord& chord, int lowest)
{
    // Gives the root's first occurrence at or above lowest, so the result stays within lowest to
    // lowest + 11. Adding 24 keeps the remainder from going negative: with lowest 38 and root 0,
    // (0 - 2 + 24) % 12 is 10, giving note 48.
    return lowest + ((chord.root - lowest % 12) + 24) % 12;
}

} // namespace

// The recipe is kept by reference, so it must outlive the sequencer.
TSequencer::TSequencer(const TSongRecipe& recipe, int sampleRate) : recipe(recipe), sampleRate(sampleRate) {}

double TSequencer::LengthSeconds() const
{
    return recipe.TotalBars() * recipe.meter * recipe.SecondsPerBeat();
}

double TSequencer::Swung(double beatInBar) const
{
    // Off-beat eighths are pushed late; at swing 1 they land on the third triplet.
    const double fraction = beatInBar - std::floor(beatInBar);
    // The tolerance allows for rounding in positions built by adding or multiplying step lengths.
    // Only the half beat moves: with swing 0.5, beat 1.5 becomes about 1.583, while 1.25 and 1.75
    // stay put.
    if (std::fabs(fraction - 0.5) < 1e-6) {
        return beatInBar + recipe.swing / 6;
    }
    return beatInBar;
}

std::vector<float> TSequencer::Render() const
{
    const size_t frames = static_cast<size_t>(std::llround(LengthSeconds() * sampleRate));
    std::vector<float> buffer(frames * 2, 0);
    // A fixed first seed makes every render of a recipe repeatable. Each sounding note takes the
    // next number, so a section that returns in the form varies slightly, and adding a note shifts
    // the seeds of all later ones.
    unsigned seed = 1;
    double start = 0;
    for (const std::string& name : recipe.form) {
        const TSongSection& section = recipe.sections.at(name);
        RenderSection(section, start, seed, buffer);
        start += section.bars.size() * recipe.meter * recipe.SecondsPerBeat();
    }
    const TReverb room(sampleRate, recipe.reverbRoom, recipe.reverbDamping);
    room.ApplyLooped(buffer, recipe.reverbWet);
    return buffer;
}

void TSequencer::RenderSection(const TSongSection& section, double start, unsigned& seed, std::vector<float>& buffer) const
{
    for (const TSongPart& part : section.parts) {
        switch (part.kind) {
        case TSongPart::Kind::Melody: RenderMelody(part, start, seed, buffer); break;
        case TSongPart::Kind::Pad: RenderPad(part, section, start, seed, buffer); break;
        // Bass, arpeggio and drum parts share the step-pattern renderer.
        default: RenderPattern(part, section, start, seed, buffer); break;
        }
    }
}

// Plays the tokens end to end from the section's start, with position counting beats. It relies on
// the form "pitch:beats" that the recipe reader has already checked.
void TSequencer::RenderMelody(const TSongPart& part, double start, unsigned& seed, std::vector<float>& buffer) const
{
    const TSongRole& role = recipe.roles.at(part.role);
    const TInstrument instrument(TInstrument::PatchByName(role.patch), role.gain, sampleRate);
    const double beat = recipe.SecondsPerBeat();
    double position = 0;
    for (const std::string& token : part.steps) {
        if (token == "|") {
            continue;
        }
        const size_t colon = token.find(':');
        const std::string pitch = token.substr(0, colon);
        const double beats = std::stod(token.substr(colon + 1));
        // A rest moves the position on but uses no seed.
        if (pitch != "r") {
            TRandom random(++seed);
            // Splits the position into bar start and beat within the bar before swinging: in meter
            // 4, position 5.5 is bar start 4 plus beat 1.5. The position itself stays unswung, so
            // swing never accumulates.
            const double bar = std::floor(position / recipe.meter) * recipe.meter;
            TInstrument::Note note;
            note.start = start + (bar + Swung(position - bar)) * beat;
            note.length = beats * beat * 0.9;
            note.frequency = Pitch::Frequency(Pitch::NoteNumber(pitch));
            note.velocity = 0.9 + 0.1 * random.Unit();
            note.pan = role.pan;
            note.seed = seed;
            instrument.Render(note, buffer);
        }
        position += beats;
    }
}

// Holds each chord for its share of the bar, one note per chord tone; the part's steps are not
// read.
void TSequencer::RenderPad(const TSongPart& part, const TSongSection& section, double start, unsigned& seed,
    std::vector<float>& buffer) const
{
    const TSongRole& role = recipe.roles.at(part.role);
    const TInstrument instrument(TInstrument::PatchByName(role.patch), role.gain, sampleRate);
    const double barSeconds = recipe.meter * recipe.SecondsPerBeat();
    for (size_t bar = 0; bar < section.bars.size(); ++bar) {
        const auto& chords = section.bars[bar];
        const double segment = barSeconds / chords.size();
        for (size_t index = 0; index < chords.size(); ++index) {
            const Pitch::Chord chord = Pitch::ParseChord(chords[index]);
            // In C++ the remainder of a negative number is negative, hence the second + 12 and %
            // 12 in the fold. For root 0 and interval 4, (4 - 55) % 12 is -3, which becomes 9 and
            // gives note 64.
            for (size_t voice = 0; voice < chord.intervals.size(); ++voice) {
                // Fold every chord tone into G3..F#4 so the pad moves by small steps from chord to chord.
                int note = 55 + ((chord.root + chord.intervals[voice] - 55) % 12 + 12) % 12;
                TInstrument::Note held;
                held.start = start + bar * barSeconds + index * segment;
                held.length = segment * 0.96;
                held.frequency = Pitch::Frequency(note);
                held.velocity = 0.8;
                // Alternate voices sit on either side of the role's pan, which widens the chord.
                held.pan = role.pan + (voice % 2 == 0 ? -0.25 : 0.25);
                held.seed = ++seed;
                instrument.Render(held, buffer);
            }
        }
    }
}

// Spreads the steps evenly over one bar and repeats them in every bar of the section, following
// that bar's chords.
void TSequencer::RenderPattern(const TSongPart& part, const TSongSection& section, double start, unsigned& seed,
    std::vector<float>& buffer) const
{
    const TSongRole& role = recipe.roles.at(part.role);
    const TInstrument instrument(TInstrument::PatchByName(role.patch), role.gain, sampleRate);
    const double beat = recipe.SecondsPerBeat();
    const size_t steps = part.steps.size();
    // Eight steps in meter 4 are 0.5 beat each, so every second one can swing; with sixteen steps
    // of 0.25, only those on a half beat do.
    const double stepBeats = static_cast<double>(recipe.meter) / steps;
    for (size_t bar = 0; bar < section.bars.size(); ++bar) {
        const auto& chords = section.bars[bar];
        for (size_t step = 0; step < steps; ++step) {
            const std::string& token = part.steps[step];
            if (token == "." || token == "-") {
                continue;
            }
            // A note lasts until the next step that is not "-".
            size_t held = 1;
            // The search stops at the end of the pattern, so a note is never held over the bar
            // line, and a "-" that opens the pattern is silent.
            while (step + held < steps && part.steps[step + held] == "-") {
                ++held;
            }
            const double beatInBar = step * stepBeats;
            // Picks the chord from the unswung beat, so swing cannot move a step into the next
            // chord. With two chords in meter 4, beat 1.5 gives index 0 and beat 2 gives index 1.
            // The minimum keeps the index in range, and needs a bar with at least one chord.
            const size_t chordIndex = std::min(chords.size() - 1, static_cast<size_t>(beatInBar / recipe.meter * chords.size()));
            const Pitch::Chord chord = Pitch::ParseChord(chords[chordIndex]);
            TRandom random(++seed);
            TInstrument::Note note;
            note.start = start + (bar * recipe.meter + Swung(beatInBar)) * beat;
            note.length = held * stepBeats * beat * 0.85;
            note.pan = role.pan;
            note.seed = seed;
            note.velocity = 0.85 + 0.15 * random.Unit();
            if (part.kind == TSongPart::Kind::Drum) {
                if (token != "x" && token != "o") {
                    throw std::runtime_error("drum steps are x (hit), o (soft hit) or . (rest), not " + token);
                }
                note.velocity *= token == "o" ? 0.5 : 1.0;
            } else {
                // Bass roots fall in notes 38 to 49, arpeggio roots in 57 to 68; the degree is
                // then added on top.
                const int lowest = part.kind == TSongPart::Kind::Bass ? 38 : 57;
                const int degree = std::stoi(token);
                note.frequency = Pitch::Frequency(RootNote(chord, lowest) + DegreeSemitones(chord, degree));
            }
            instrument.Render(note, buffer);
        }
    }
}
