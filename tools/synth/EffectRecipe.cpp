/*
 * Parses a text recipe line by line into voices and echo settings, then synthesises them into one
 * mono buffer. Read admits only known wave and filter names, which Render relies on without
 * checking again. Render adds one voice after another into the same buffer, taking each sample
 * through oscillator, optional filter and envelope, and lays the echo over the finished mix.
 * Phase, filter and noise state belong to a single voice and start afresh with the next.
 */
#include "EffectRecipe.h"

#include "Pitch.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "RecipeText.h"

namespace {

// The phase is in radians and may grow without wrapping. Only the bell uses t, the seconds since
// the voice began, and only noise draws from random.
double Oscillator(const std::string& wave, double phase, double t, TRandom& random)
{
    if (wave == "sine") {
        return std::sin(phase);
    }
    if (wave == "triangle") {
        // asin(sin(phase)) is a straight zigzag between -pi/2 and pi/2; the factor scales it to
        // -1..1.
        return std::asin(std::sin(phase)) * 2 / M_PI;
    }
    if (wave == "square" || wave == "saw") {
        // Few harmonics only: the waves stay round and never buzz.
        double sum = 0;
        for (int h = 1; h <= 9; ++h) {
            // A square has odd harmonics only, here 1, 3, 5, 7 and 9; a saw takes all nine.
            if (wave == "square" && h % 2 == 0) {
                continue;
            }
            sum += std::sin(h * phase) / h;
        }
        return sum * 0.7;
    }
    if (wave == "bell") {
        // A modulator at 1.41 times the pitch adds inharmonic, metallic partials. Its strength
        // starts at 1.8, is about 0.66 after 0.12 s, and fades towards a plain sine.
        return std::sin(phase + 1.8 * std::exp(-t / 0.12) * std::sin(1.41 * phase));
    }
    // Noise arrives here, as the one name Read accepts that has no branch above.
    return random.Bipolar();
}

} // namespace

TEffectRecipe TEffectRecipe::Read(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path + ": cannot open");
    }
    TEffectRecipe recipe;
    std::string line;
    int lineNumber = 0;
    // Throws runtime_error, which is not a logic_error, so the catch blocks below let these
    // messages through unchanged.
    auto fail = [&](const std::string& message) { throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + message); };
    static const std::set<std::string> waves = {"sine", "triangle", "square", "saw", "noise", "bell"};
    static const std::set<std::string> filters = {"lowpass", "highpass", "bandpass"};
    while (std::getline(file, line)) {
        ++lineNumber;
        line = StripComment(line);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) {
            continue;
        }
        // Each setting is erased once it is read, so whatever remains at the end of the line is an
        // unknown name. A repeated name keeps its last value.
        std::map<std::string, std::string> values;
        std::string positional;
        std::string word;
        while (words >> word) {
            const size_t equals = word.find('=');
            if (equals == std::string::npos) {
                positional = word;
            } else {
                values[word.substr(0, equals)] = word.substr(equals + 1);
            }
        }
        auto number = [&](const std::string& name, double fallback) {
            const auto found = values.find(name);
            if (found == values.end()) {
                return fallback;
            }
            try {
                size_t used = 0;
                const double value = std::stod(found->second, &used);
                // stod stops at the first character it cannot use: "0.1s" gives 0.1 with 3 of 4
                // characters used, and is refused here.
                if (used != found->second.size()) {
                    throw std::invalid_argument(name);
                }
                values.erase(found);
                return value;
            } catch (const std::logic_error&) {
                fail(name + " must be a number, not " + found->second);
            }
            return fallback;
        };
        auto note = [&](const std::string& name, double fallback) {
            const auto found = values.find(name);
            if (found == values.end()) {
                return fallback;
            }
            const double frequency = Pitch::Frequency(Pitch::NoteNumber(found->second));
            values.erase(found);
            return frequency;
        };
        try {
            if (key == "length") {
                recipe.length = std::stod(positional);
            } else if (key == "echo") {
                recipe.echoTime = number("time", 0.1);
                recipe.echoFeedback = number("feedback", 0.3);
                recipe.echoMix = number("mix", 0.2);
            } else if (key == "voice") {
                Voice voice;
                voice.wave = positional;
                if (!waves.count(voice.wave)) {
                    fail("unknown wave " + voice.wave);
                }
                voice.start = number("start", 0);
                voice.duration = number("dur", 0.1);
                // The inner call runs first, so freq is consumed even when note is present, and
                // note then wins. The same holds for note2 over freq2.
                voice.frequency = note("note", number("freq", 440));
                voice.frequencyEnd = note("note2", number("freq2", 0));
                voice.attack = number("attack", 0.002);
                voice.decay = number("decay", 0.1);
                voice.gain = number("gain", 0.5);
                voice.pan = number("pan", 0);
                voice.cutoff = number("cutoff", 2000);
                voice.cutoffEnd = number("cutoff2", 0);
                voice.resonance = number("q", 0.7);
                if (values.count("filter")) {
                    voice.filter = values["filter"];
                    values.erase("filter");
                    if (!filters.count(voice.filter)) {
                        fail("unknown filter " + voice.filter);
                    }
                }
                recipe.voices.push_back(voice);
            } else {
                fail("unknown line " + key);
            }
        } catch (const std::logic_error&) {
            fail(key + " needs a number");
        }
        if (!values.empty()) {
            fail("unknown setting " + values.begin()->first);
        }
    }
    if (recipe.voices.empty()) {
        lineNumber = 0;
        fail("the effect has no voice");
    }
    return recipe;
}

std::vector<float> TEffectRecipe::Render(int sampleRate) const
{
    const size_t frames = static_cast<size_t>(length * sampleRate);
    std::vector<float> out(frames, 0);
    unsigned seed = 7;
    for (const Voice& voice : voices) {
        // The seed depends only on the voice's place in the list, so its noise repeats exactly
        // from render to render.
        TRandom random(++seed * 7919u);
        double phase = 0;
        double low = 0;
        double band = 0;
        const long first = std::lround(voice.start * sampleRate);
        const long count = std::lround(voice.duration * sampleRate);
        const long fade = std::max(1L, static_cast<long>(sampleRate / 400));
        for (long i = 0; i < count && first + i < static_cast<long>(frames); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double progress = static_cast<double>(i) / count;
            // Glides are exponential, so they sound even across the range.
            const double frequency = voice.frequencyEnd > 0
                ? voice.frequency * std::pow(voice.frequencyEnd / voice.frequency, progress) : voice.frequency;
            double value = Oscillator(voice.wave, phase, t, random);
            // The phase is summed step by step because a glide changes the frequency at each
            // sample, and the wave must continue from where it was.
            phase += 2 * M_PI * frequency / sampleRate;
            if (!voice.filter.empty()) {
                // Chamberlin state-variable filter.
                const double cutoff = voice.cutoffEnd > 0 ? voice.cutoff * std::pow(voice.cutoffEnd / voice.cutoff, progress) : voice.cutoff;
                // The cap at a sixth of the sample rate keeps f at 2 * sin(pi / 6) = 1 or below.
                const double f = 2 * std::sin(M_PI * std::min(cutoff, sampleRate / 6.0) / sampleRate);
                const double damping = 1 / std::max(0.5, voice.resonance);
                // The order matters: low uses the previous sample's band, high uses the new low,
                // and band uses the new high.
                low += f * band;
                const double high = value - low - damping * band;
                band += f * high;
                value = voice.filter == "lowpass" ? low : voice.filter == "highpass" ? high : band;
            }
            // Both branches meet at 1 when t reaches the attack. An attack of 0 goes straight to
            // the decay, so nothing is divided by it.
            double envelope = t < voice.attack ? t / voice.attack : std::exp(-(t - voice.attack) / voice.decay);
            // At 44.1 kHz the fade spans 110 samples and ends at 1/110, so the voice does not stop
            // with a click.
            if (i > count - fade) {
                envelope *= static_cast<double>(count - i) / fade;
            }
            out[first + i] += static_cast<float>(value * envelope * voice.gain);
        }
    }
    if (echoTime > 0) {
        const size_t delay = static_cast<size_t>(echoTime * sampleRate);
        std::vector<float> echoes(frames, 0);
        for (size_t i = delay; i < frames; ++i) {
            echoes[i] = static_cast<float>((out[i - delay] + echoes[i - delay]) * echoFeedback);
        }
        for (size_t i = 0; i < frames; ++i) {
            // Dividing by the feedback makes echoMix the level of the first repeat: feedback 0.3
            // and mix 0.2 give repeats at 0.2, 0.06 and 0.018. The floor prevents a division by
            // zero.
            out[i] += static_cast<float>(echoes[i] * echoMix / std::max(0.01, echoFeedback));
        }
    }
    return out;
}
