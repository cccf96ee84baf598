/*
 * Turns the two text sources into sample buffers. RenderEffects reads effect and layer lines into
 * a list of sources, then mixes each source's layers into one normalised float buffer per effect.
 * RenderMusic reads tempo, beats, voice and note words, then mixes every voice into one looping
 * buffer. Both share the helpers above them: a seeded noise generator, the Wave oscillator and the
 * peak Normalise, with Drum used for music only. Parsing ends before any rendering, so a bad line
 * returns false with nothing appended. Noise seeds are handed out in order, so the same text gives
 * the same samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A deterministic noise source: the same numbers for the same seed.
class Noise {
public:
    // Consecutive seeds are spread apart by the multiply before the first step; unsigned
    // arithmetic wraps modulo 2^32.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        // Keeps the top 24 bits of the state (0..16777215) and divides by 2^23, giving 0 to just
        // under 2, then shifts that down to -1 to just under 1.
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state_;
};

double Wave(const std::string& wave, double phase)
{
    // Only the fractional part of the phase counts, so callers may let phase grow without bound;
    // phase 3.25 reads as 0.25.
    const double p = phase - std::floor(phase);
    if (wave == "sine") {
        return std::sin(kTwoPi * p);
    }
    if (wave == "square") {
        return p < 0.5 ? 0.8 : -0.8;
    }
    if (wave == "triangle") {
        // Rises from -1 at p=0 to 1 at p=0.5 and falls back to -1 at p=1; p=0.25 gives 0.
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    if (wave == "saw") {
        return 2.0 * p - 1.0;
    }
    // Any other name, "noise" among them, returns 0.
    return 0.0;
}

// Accepts noise although Wave does not draw it, because RenderEffects renders noise layers on
// their own path.
bool KnownWave(const std::string& wave)
{
    return wave == "sine" || wave == "square" || wave == "triangle" || wave == "saw" || wave == "noise";
}

// Scales every sample by one factor so the largest magnitude becomes peak: a highest of 0.35 with
// peak 0.7 doubles every sample. A silent buffer is left as it is rather than divided by zero.
void Normalise(std::vector<float>& samples, float peak)
{
    float highest = 0.0f;
    for (float s : samples) {
        highest = std::max(highest, std::fabs(s));
    }
    if (highest > 0.0f) {
        for (float& s : samples) {
            s *= peak / highest;
        }
    }
}

// One drum hit of `length` samples.
void Drum(char kind, std::vector<double>& out, int rate, uint32_t seed)
{
    Noise noise(seed);
    // The hit always lasts a quarter second, 11025 samples at the 44100 Hz music rate, whatever
    // the tempo.
    const size_t length = static_cast<size_t>(rate * 0.25);
    out.assign(length, 0.0);
    double phase = 0.0, low = 0.0, previous = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A 2 ms linear rise (88 samples at 44100 Hz) keeps the hit from starting with a click.
        const double attack = std::min(1.0, t / 0.002);
        double value = 0.0;
        // 'k': a sine whose pitch falls from 130 Hz at t=0 toward 45 Hz with a 30 ms time
        // constant, decaying over 90 ms.
        if (kind == 'k') {
            const double frequency = 45.0 + 85.0 * std::exp(-t / 0.03);
            phase += frequency / rate;
            value = std::sin(kTwoPi * phase) * std::exp(-t / 0.09);
        } else if (kind == 's') {
            // 's': a steady 185 Hz tone under noise smoothed by a half-strength one-pole low pass,
            // decaying over 70 ms.
            phase += 185.0 / rate;
            const double n = noise.Next();
            low += (n - low) * 0.5;
            value = (low * 0.7 + 0.4 * std::sin(kTwoPi * phase)) * std::exp(-t / 0.07);
        } else {
            // Any other kind, 'h' in practice, takes the difference of successive noise values,
            // which keeps fast changes and drops slow ones.
            const double n = noise.Next();
            value = (n - previous) * 0.5 * std::exp(-t / 0.025);  // high-passed
            previous = n;
        }
        // The final linear ramp reaches zero at the last sample, so the hit ends at silence even
        // where the exponential has not died away.
        out[i] = value * attack * (1.0 - static_cast<double>(i) / static_cast<double>(length));
    }
}

}  // namespace

double Synth::NoteFrequency(const std::string& note)
{
    // Semitones above C for each letter, indexed from 'A'.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.empty() || note[0] < 'A' || note[0] > 'G') {
        return 0.0;
    }
    int semitone = kSemitone[note[0] - 'A'];
    size_t at = 1;
    if (at < note.size() && note[at] == '#') {
        ++semitone, ++at;
    } else if (at < note.size() && note[at] == 'b') {
        --semitone, ++at;
    }
    // The octave is one digit 0..8 right after the letter or accidental; characters after it are
    // not read, and a missing digit returns 0 like an unknown letter.
    if (at >= note.size() || note[at] < '0' || note[at] > '8') {
        return 0.0;
    }
    const int octave = note[at] - '0';
    // For "Bb4": B gives 11, the flat makes 10, octave 4 gives fromA4 = 0 + 10 - 9 = 1, so about
    // 466.2 Hz; "C4" gives -9, about 261.6 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

bool Synth::RenderEffects(const std::string& text, std::vector<Effect>& effects, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    struct Layer {
        std::string wave;
        double from, to, start, attack, decay, gain;
    };
    struct Source {
        std::string name;
        double seconds = 0;
        bool loop = false;
        std::vector<Layer> layers;
    };
    std::vector<Source> sources;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string command;
        // Blank and # lines are skipped but still counted, so error line numbers match the file.
        if (!(words >> command) || command[0] == '#') {
            continue;
        }
        if (command == "effect") {
            Source source;
            std::string loop;
            if (!(words >> source.name >> source.seconds) || source.seconds <= 0.01 || source.seconds > 10) {
                error = "line " + std::to_string(number) + ": effect <name> <seconds>";
                return false;
            }
            // Only an exact third word "loop" marks a loop; any other trailing word is ignored.
            source.loop = (words >> loop) && loop == "loop";
            sources.push_back(source);
        } else if (command == "layer" && !sources.empty()) {
            Layer layer;
            if (!(words >> layer.wave >> layer.from >> layer.to >> layer.start >> layer.attack >> layer.decay >>
                  layer.gain) ||
                !KnownWave(layer.wave) || layer.from <= 0 || layer.to <= 0 || layer.decay <= 0) {
                error = "line " + std::to_string(number) + ": layer <wave> <from> <to> <start> <attack> <decay> <gain>";
                return false;
            }
            sources.back().layers.push_back(layer);
        } else {
            error = "line " + std::to_string(number) + ": unknown line";
            return false;
        }
    }
    // One seed per layer, counted across every effect in file order, so inserting a layer changes
    // the noise of every later noise layer.
    uint32_t seed = 1;
    for (const Source& source : sources) {
        const int rate = kEffectRate;
        // At 22050 Hz a 0.5 s effect has 11025 samples; a loop adds 2646 crossfade samples (0.12
        // s) beyond that.
        const size_t length = static_cast<size_t>(source.seconds * rate);
        // A loop is rendered a crossfade longer and its tail faded into its
        // head, so its last sample leads on to its first.
        const size_t crossfade = source.loop ? static_cast<size_t>(0.12 * rate) : 0;
        std::vector<double> mix(length + crossfade, 0.0);
        for (const Layer& layer : source.layers) {
            Noise noise(seed++);
            double phase = 0.0, low = 0.0;
            // The sweep reaches `to` at the effect's nominal end and holds it through any
            // crossfade tail.
            const double span = source.seconds - layer.start;
            for (size_t i = static_cast<size_t>(layer.start * rate); i < mix.size(); ++i) {
                const double t = static_cast<double>(i) / rate - layer.start;
                // Exponential sweep: from 200 to 800 Hz, halfway through span gives 200 * 4^0.5 =
                // 400 Hz.
                const double frequency = layer.from * std::pow(layer.to / layer.from, std::min(1.0, t / span));
                double value;
                if (layer.wave == "noise") {
                    // A one-pole low pass: the frequency sets the colour.
                    const double k = 1.0 - std::exp(-kTwoPi * frequency / rate);
                    low += (noise.Next() - low) * k;
                    // k falls as the cutoff drops, and the filtered noise gets quieter; the
                    // sqrt(0.5/k) gain offsets that so low and high colours sit nearer in
                    // loudness.
                    value = low * std::sqrt(0.5 / k);
                } else {
                    phase += frequency / rate;
                    value = Wave(layer.wave, phase);
                }
                // Linear rise over attack seconds, then exponential decay with decay as time
                // constant; an attack of 0 goes straight to the decay because t is never below 0.
                double envelope = t < layer.attack ? t / layer.attack : std::exp(-(t - layer.attack) / layer.decay);
                if (source.loop) {
                    // A loop keeps every layer at full level so no fade is baked into the
                    // repeating sound.
                    envelope = 1.0;
                }
                mix[i] += value * envelope * layer.gain;
            }
        }
        Effect effect;
        effect.name = source.name;
        effect.samples.resize(length);
        for (size_t i = 0; i < length; ++i) {
            double value = mix[i];
            // The head blends from the tail rendered past length into itself: at i=0 the sample is
            // mix[length], which directly follows mix[length-1], and at i=1323 each counts half.
            if (i < crossfade) {
                const double w = static_cast<double>(i) / static_cast<double>(crossfade);
                value = mix[i] * w + mix[i + length] * (1.0 - w);
            }
            effect.samples[i] = static_cast<float>(value);
        }
        // Normalised to 0.7 before the edge fades, so the fades only lower samples near the ends.
        Normalise(effect.samples, 0.7f);
        if (!source.loop) {
            // Start and end at silence: no click when the effect starts or is cut.
            const size_t in = static_cast<size_t>(0.003 * rate), out = static_cast<size_t>(0.012 * rate);
            for (size_t i = 0; i < length; ++i) {
                double gain = 1.0;
                if (i < in) {
                    gain = static_cast<double>(i) / static_cast<double>(in);
                }
                if (i + out >= length) {
                    // The last sample gets gain 0; where both fades overlap in a short effect, the
                    // smaller gain wins.
                    gain = std::min(gain, static_cast<double>(length - 1 - i) / static_cast<double>(out));
                }
                effect.samples[i] = static_cast<float>(effect.samples[i] * gain);
            }
        }
        effects.push_back(effect);
    }
    return true;
}

bool Synth::RenderMusic(const std::string& text, std::vector<float>& samples, std::string& error)
{
    struct Note {
        std::string name;
        double beats;
    };
    struct Voice {
        std::string wave;
        double gain = 0, attack = 0, release = 0, offset = 0;
        std::vector<Note> notes;
    };
    // Both stay 0 unless set, and a failed read also stores 0; the check after parsing rejects
    // either.
    double tempo = 0, beats = 0;
    std::vector<Voice> voices;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double defaultLength = 1.0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (word == "tempo") {
            words >> tempo;
            continue;
        }
        if (word == "beats") {
            words >> beats;
            continue;
        }
        if (word == "voice") {
            Voice voice;
            if (!(words >> voice.wave >> voice.gain >> voice.attack >> voice.release) ||
                (!KnownWave(voice.wave) && voice.wave != "drums")) {
                return fail("voice <wave> <gain> <attack> <release>");
            }
            voices.push_back(voice);
            // Each voice starts again with one-beat notes until a len word changes it.
            defaultLength = 1.0;
            continue;
        }
        if (voices.empty()) {
            return fail("notes before a voice");
        }
        if (word == "offset") {
            if (!(words >> voices.back().offset) || voices.back().offset < 0) {
                return fail("offset <beats>");
            }
            continue;
        }
        // Handles every word of the line, the first already read; continue inside the do-while
        // jumps to the condition, which reads the next word.
        do {
            if (word == "|") {
                continue;
            }
            const size_t colon = word.find(':');
            const std::string name = word.substr(0, colon);
            double length = defaultLength;
            if (colon != std::string::npos) {
                try {
                    // std::stod throws on a length that does not start with a number, which
                    // becomes a line error.
                    length = std::stod(word.substr(colon + 1));
                } catch (...) {
                    return fail("bad length in " + word);
                }
            }
            // len:0.5 makes later plain notes of this voice half a beat long and adds no note
            // itself.
            if (name == "len") {
                defaultLength = length;
                continue;
            }
            const bool drum = voices.back().wave == "drums";
            const bool known =
                name == "r" || (drum ? (name == "k" || name == "s" || name == "h") : NoteFrequency(name) > 0);
            if (!known || length <= 0) {
                return fail("unknown note " + word);
            }
            voices.back().notes.push_back({name, length});
        } while (words >> word);
    }
    if (tempo <= 0 || beats <= 0) {
        error = "tempo and beats are needed";
        return false;
    }
    const int rate = kMusicRate;
    const double beatSeconds = 60.0 / tempo;
    // Tempo 120 and 16 beats give 0.5 s per beat, 8 s, 352800 samples at 44100 Hz.
    const size_t length = static_cast<size_t>(std::llround(beats * beatSeconds * rate));
    std::vector<double> mix(length, 0.0);
    uint32_t seed = 7;
    for (const Voice& voice : voices) {
        double total = 0;
        for (const Note& note : voice.notes) {
            total += note.beats;
        }
        // A voice with no notes is skipped, which also keeps the modulo over notes.size() from
        // dividing by zero.
        if (total <= 0) {
            continue;
        }
        double at = 0;
        // The note list repeats until a note would start at the loop's end: with 16 beats and a
        // 3-beat list, five passes reach beat 15 and the sixth plays only notes starting before
        // 16.
        for (size_t index = 0; at < beats - 1e-9; index = (index + 1) % voice.notes.size()) {
            const Note& note = voice.notes[index];
            const double start = at;
            at += note.beats;
            if (note.name == "r") {
                continue;
            }
            const size_t first =
                static_cast<size_t>(std::llround((start + voice.offset) * beatSeconds * rate)) % length;
            std::vector<double> sound;
            if (voice.wave == "drums") {
                Drum(note.name[0], sound, rate, seed++);
            } else {
                const double seconds = note.beats * beatSeconds;
                const size_t count = static_cast<size_t>(seconds * rate);
                const double frequency = NoteFrequency(note.name);
                // count samples hold the note; 0.02 s more (882 samples) lets the smoothing settle
                // to silence after it.
                sound.assign(count + static_cast<size_t>(0.02 * rate), 0.0);
                double phase = 0.0, low = 0.0;
                // Square and saw pass through a one-pole low pass taking a quarter step per
                // sample, softening their jumps; other waves pass unchanged.
                const double smoothing = voice.wave == "square" || voice.wave == "saw" ? 0.25 : 1.0;
                for (size_t i = 0; i < sound.size(); ++i) {
                    const double t = static_cast<double>(i) / rate;
                    double envelope = 0.0;
                    if (i < count) {
                        // Rises linearly over the attack, then settles from full level toward 0.75
                        // with a 0.4 s time constant.
                        envelope = std::min(1.0, t / voice.attack) * (0.75 + 0.25 * std::exp(-t / 0.4));
                        const double left = seconds - t;
                        // A linear fade over the last release seconds brings the note to 0 at its
                        // end.
                        if (left < voice.release) {
                            envelope *= left / voice.release;
                        }
                        // A slight vibrato on long notes.
                        phase += frequency * (1.0 + 0.003 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t)) / rate;
                    }
                    const double value = i < count ? Wave(voice.wave, phase) * envelope : 0.0;
                    low += (value - low) * smoothing;  // ends at silence: the input does
                    sound[i] = low;
                }
            }
            for (size_t i = 0; i < sound.size(); ++i) {
                // Sound running past the loop's end wraps onto its start, so a held note or late
                // drum hit carries across the seam.
                mix[(first + i) % length] += sound[i] * voice.gain;
            }
        }
    }
    samples.resize(length);
    for (size_t i = 0; i < length; ++i) {
        // tanh rounds off peaks where voices pile up above 1, before Normalise sets the peak to
        // 0.8.
        samples[i] = static_cast<float>(std::tanh(mix[i]));
    }
    Normalise(samples, 0.8f);
    return true;
}
