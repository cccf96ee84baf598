// The small synthesiser of the content generators: oscillators with pitch
// sweeps, seeded noise, envelopes that start and end at silence, drum hits,
// and the readers of the effect and music sources in content/sounds.
//
// effects.txt:
//   effect <file name> <seconds> [loop]     a new effect (loop: no fades, a
//                                           crossfaded seam instead)
//   layer <wave> <from Hz> <to Hz> <start s> <attack s> <decay s> <gain>
//         waves: sine square triangle saw noise (noise: the Hz set its colour)
// <piece>.music:
//   tempo <beats per minute>
//   beats <length of the loop in beats>
//   voice <wave> <gain> <attack s> <release s>
//   offset <beats>     (after a voice: its notes start that much later)
//   notes: C4 or F#3:0.5 or Bb4:2 (beats), r (rest), len:<beats> (the length
//   of notes written without one); drum voices (wave drums): k s h
// A voice's notes repeat until the loop is full; a note that rings past the
// loop's end continues at its start, so the piece loops without a seam.
#pragma once

#include <string>
#include <vector>

class Synth {
public:
    struct Effect {
        std::string name;
        std::vector<float> samples;
    };

    static constexpr int kEffectRate = 22050;
    static constexpr int kMusicRate = 44100;

    // False with a message in `error` for a line it cannot read.
    static bool RenderEffects(const std::string& text, std::vector<Effect>& effects, std::string& error);
    static bool RenderMusic(const std::string& text, std::vector<float>& samples, std::string& error);

    // Frequency of a note name such as "A4" (440 Hz); 0 for no note.
    static double NoteFrequency(const std::string& note);
};
