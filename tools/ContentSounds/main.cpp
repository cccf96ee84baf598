// Writes the game's sounds and music into the program folder:
//   ContentSounds <content folder> <program folder>
// synthesises the effects of sounds/effects.txt into sounds/<name>.wav and
// renders the pieces sounds/title.music and sounds/ingame.music into
// sounds/title.ogg and sounds/ingame.ogg.
#include "AudioFiles.h"
#include "Synth.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ReadFile(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as they are; on failure the message printed here names the path.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "ContentSounds: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream content;
    // Reads the whole file in one step through its buffer.
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for a wrong argument count, 1 for any read, parse or write failure, 0 when
    // every file is written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: ContentSounds <content folder> <program folder>\n");
        return 2;
    }
    const std::string content = argv[1];
    const std::string out = std::string(argv[2]) + "/sounds/";
    std::string text, error;
    std::vector<Synth::Effect> effects;
    // Every effect is rendered before any is written, so an error in effects.txt writes no .wav
    // file; a failed write stops at that effect.
    if (!ReadFile(content + "/sounds/effects.txt", text) || !Synth::RenderEffects(text, effects, error)) {
        std::fprintf(stderr, "ContentSounds: effects.txt: %s\n", error.c_str());
        return 1;
    }
    for (const Synth::Effect& effect : effects) {
        if (!AudioFiles::WriteWav(out + effect.name + ".wav", effect.samples, Synth::kEffectRate)) {
            std::fprintf(stderr, "ContentSounds: cannot write %s.wav\n", effect.name.c_str());
            return 1;
        }
    }
    // The pieces are handled in turn, reusing text and error; a failure in ingame leaves title.ogg
    // already written.
    for (const char* piece : {"title", "ingame"}) {
        std::vector<float> samples;
        if (!ReadFile(content + "/sounds/" + piece + ".music", text) || !Synth::RenderMusic(text, samples, error)) {
            std::fprintf(stderr, "ContentSounds: %s.music: %s\n", piece, error.c_str());
            return 1;
        }
        if (!AudioFiles::WriteOgg(out + piece + ".ogg", samples, Synth::kMusicRate)) {
            std::fprintf(stderr, "ContentSounds: cannot write %s.ogg\n", piece);
            return 1;
        }
    }
    return 0;
}
