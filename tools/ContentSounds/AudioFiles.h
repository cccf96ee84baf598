// Writes the synthesised sounds: 16-bit mono WAV files for the effects and
// Ogg Vorbis files for the music, with a fixed stream serial number so the
// same samples give the same bytes.
#pragma once

#include <string>
#include <vector>

class AudioFiles {
public:
    // Samples in -1..1, held there.
    static bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);
    static bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate);
};
