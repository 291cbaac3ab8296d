/*
 * Synthesises one note at a time and adds it to a looping stereo buffer. For each output sample,
 * Render multiplies the raw waveform from Sample by the loudness curve from Envelope, applies pan
 * and gain, and wraps the position past the buffer's end. Render owns the running phase, the noise
 * state and the random generator, and hands them to Sample, so the object itself stays unchanged
 * between notes. Pitched patches last for the held length plus a tail, while drums have one fixed
 * length and shape their own decay.
 */
#include "Instrument.h"

#include "Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

constexpr double TwoPi = 2 * M_PI;

} // namespace

TInstrument::Patch TInstrument::PatchByName(const std::string& name)
{
    static const std::map<std::string, Patch> patches = {{"tine", Patch::Tine}, {"marimba", Patch::Marimba},
        {"flute", Patch::Flute}, {"pluck", Patch::Pluck}, {"bass", Patch::Bass}, {"pad", Patch::Pad},
        {"kick", Patch::Kick}, {"snare", Patch::Snare}, {"hat", Patch::Hat}, {"shaker", Patch::Shaker},
        {"clap", Patch::Clap}};
    const auto found = patches.find(name);
    if (found == patches.end()) {
        throw std::runtime_error("unknown instrument " + name);
    }
    return found->second;
}

TInstrument::TInstrument(Patch patch, double gain, int sampleRate) : patch(patch), gain(gain), sampleRate(sampleRate) {}

// Seconds rendered after the key is let go. They must outlast the release in Envelope: the pad's
// release has a time constant of 0.6 / 3 = 0.2 s, so its 0.8 s tail lets it fall to about 0.018.
double TInstrument::TailSeconds() const
{
    switch (patch) {
    case Patch::Tine: return 1.2;
    case Patch::Marimba: return 0.6;
    case Patch::Flute: return 0.15;
    case Patch::Pluck: return 0.8;
    case Patch::Bass: return 0.12;
    case Patch::Pad: return 0.8;
    default: return 0.5;
    }
}

double TInstrument::Envelope(const Note& note, double t) const
{
    // Attack, then a decay towards a sustain level while held, then a release after the key is let go.
    double attack = 0.005;
    double decay = 0.3;
    double sustain = 0.0;
    double release = 0.05;
    switch (patch) {
    case Patch::Tine: attack = 0.003; decay = 0.9; sustain = 0.0; release = 0.35; break;
    case Patch::Marimba: attack = 0.002; decay = 0.25; sustain = 0.0; release = 0.1; break;
    case Patch::Flute: attack = 0.05; decay = 0.4; sustain = 0.8; release = 0.09; break;
    case Patch::Pluck: attack = 0.002; decay = 0.5; sustain = 0.0; release = 0.2; break;
    case Patch::Bass: attack = 0.008; decay = 0.5; sustain = 0.55; release = 0.06; break;
    case Patch::Pad: attack = 0.35; decay = 1.0; sustain = 0.8; release = 0.6; break;
    // Drums get a flat 1 because their waveforms in Sample already contain the decay.
    default: return 1;
    }
    double level;
    if (t < attack) {
        level = t / attack;
    } else {
        level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    }
    // A third of the release is the time constant, so the level is down to about 5 % once the
    // release time has passed. The factor also applies to a note let go during its attack, while
    // the ramp goes on rising beneath it.
    if (t > note.length) {
        level *= std::exp(-(t - note.length) / (release / 3));
    }
    return level;
}

// Must be called once per sample in time order, because noiseState carries over from the previous
// call. It holds smoothed noise for flute, snare and clap, but the last white sample for hat and
// shaker.
double TInstrument::Sample(const Note& note, double t, double phase, double& noiseState, TRandom& random) const
{
    const double f = note.frequency;
    switch (patch) {
    case Patch::Tine: {
        // Two-operator FM: a bright bell attack that mellows into a sine, like an electric piano.
        const double index = 1.6 * std::exp(-t / 0.25);
        return std::sin(phase + index * std::sin(phase)) * 0.8 + 0.12 * std::sin(2 * phase) * std::exp(-t / 0.1);
    }
    case Patch::Marimba:
        return std::sin(phase) + 0.35 * std::sin(4 * phase) * std::exp(-t / 0.04) + 0.1 * std::sin(10 * phase) * std::exp(-t / 0.01);
    case Patch::Flute: {
        // Delayed vibrato of about 0.4 % depth at 5.2 Hz, as a phase offset.
        const double depth = t > 0.25 ? std::min(1.0, (t - 0.25) * 3) * f * 0.004 / 5.2 : 0;
        const double p = phase + depth * std::sin(TwoPi * 5.2 * t);
        noiseState = noiseState * 0.9 + random.Bipolar() * 0.1;
        return std::sin(p) * 0.85 + std::sin(2 * p) * 0.12 + std::sin(3 * p) * 0.05 + noiseState * 0.15;
    }
    case Patch::Pluck: {
        // A plucked string: harmonics that die away faster the higher they are.
        double sum = 0;
        for (int h = 1; h <= 8; ++h) {
            // The fundamental fades at 3.7 per second and the eighth harmonic at 19.1, on top of
            // the decay from Envelope.
            sum += std::sin(h * phase) * std::exp(-t * (1.5 + 2.2 * h)) / h;
        }
        return sum;
    }
    case Patch::Bass:
        return std::sin(phase) * 0.9 + 0.25 * std::sin(2 * phase) * std::exp(-t / 0.15) + 0.08 * std::sin(3 * phase);
    case Patch::Pad: {
        // Three slightly detuned soft saws, kept gentle by summing only the first harmonics.
        double sum = 0;
        for (int voice = -1; voice <= 1; ++voice) {
            // The outer voices sit about 6 cents below and above the middle one. Adding the voice
            // number starts them a radian apart, so they do not begin in step.
            const double p = phase * (1 + voice * 0.0035) + voice;
            for (int h = 1; h <= 5; ++h) {
                sum += std::sin(h * p) / (h * h * 0.8 + 0.2);
            }
        }
        return sum * 0.22;
    }
    case Patch::Kick:
        // A sine whose pitch falls from 118 Hz to 48 Hz; the phase is the integral of that pitch.
        return std::sin(TwoPi * (48 * t + 70 * 0.035 * (1 - std::exp(-t / 0.035)))) * std::exp(-t / 0.16);
    case Patch::Snare: {
        noiseState = noiseState * 0.45 + random.Bipolar() * 0.55;
        return (noiseState * 0.7 * std::exp(-t / 0.09) + std::sin(TwoPi * 190 * t) * 0.45 * std::exp(-t / 0.05));
    }
    case Patch::Hat: {
        const double white = random.Bipolar();
        // The difference between neighbouring white samples suppresses low frequencies, leaving a
        // bright hiss.
        const double high = white - noiseState;
        noiseState = white;
        return high * 0.5 * std::exp(-t / 0.035);
    }
    case Patch::Shaker: {
        const double white = random.Bipolar();
        const double high = white - noiseState;
        noiseState = white;
        const double swell = t < 0.03 ? t / 0.03 : std::exp(-(t - 0.03) / 0.03);
        return high * 0.35 * swell;
    }
    case Patch::Clap: {
        noiseState = noiseState * 0.3 + random.Bipolar() * 0.7;
        double hits = 0;
        for (int k = 0; k < 3; ++k) {
            // Three bursts start at 0, 11 and 22 ms. The first two die within a few hundredths of
            // a second, and the last rings on as the body of the clap.
            const double local = t - k * 0.011;
            if (local >= 0) {
                hits += std::exp(-local / (k == 2 ? 0.08 : 0.01));
            }
        }
        return noiseState * hits * 0.5;
    }
    }
    return 0;
}

void TInstrument::Render(const Note& note, std::vector<float>& buffer) const
{
    const size_t frames = buffer.size() / 2;
    // An empty buffer would make the wrap below divide by zero.
    if (frames == 0) {
        return;
    }
    const double drumLength = 0.6;
    const bool drum = patch == Patch::Kick || patch == Patch::Snare || patch == Patch::Hat || patch == Patch::Shaker
        || patch == Patch::Clap;
    const double total = drum ? drumLength : note.length + TailSeconds();
    const long first = std::lround(note.start * sampleRate);
    const long count = std::lround(total * sampleRate);
    // Equal-power pan.
    const double angle = (note.pan + 1) * M_PI / 4;
    const double left = std::cos(angle) * gain * note.velocity;
    const double right = std::sin(angle) * gain * note.velocity;
    // The same note seed gives the same noise. The unsigned product may overflow, which simply
    // wraps.
    TRandom random(note.seed * 2654435761u + 12345u);
    double noiseState = 0;
    double phase = 0;
    const double step = TwoPi * note.frequency / sampleRate;
    // A few milliseconds of fade at the very end keep a cut-off tail from clicking.
    const long fade = sampleRate / 200;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double value = Sample(note, t, phase, noiseState, random) * Envelope(note, t);
        if (i > count - fade) {
            value *= static_cast<double>(count - i) / fade;
        }
        phase += step;
        // In a 10 s loop at 44.1 kHz, a note starting at 9.5 s reaches frame 0 after half a
        // second. Samples are added, so notes overlap freely, and one longer than the loop also
        // sounds over itself.
        const size_t frame = static_cast<size_t>((first + i) % static_cast<long>(frames));
        buffer[frame * 2] += static_cast<float>(value * left);
        buffer[frame * 2 + 1] += static_cast<float>(value * right);
    }
}
