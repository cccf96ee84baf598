// Sound files for the audio tests: a sine tone of a given pitch and length at
// the device's rate, as 16-bit PCM WAV or as Ogg Vorbis (encoded with
// libvorbisenc), in memory.
#pragma once

#include <string>

class ToneFile {
public:
    static std::string Wav(double hertz, int frames, int amplitude);
    static std::string Ogg(double hertz, int frames, int amplitude);
};
