// Sound files for the audio tests: a sine tone of a given pitch and length at
// the device's rate (or another one for WAV), as 16-bit PCM WAV or as Ogg Vorbis (encoded with
// libvorbisenc), in memory.
#pragma once

#include <string>

class ToneFile {
public:
    static constexpr int kDeviceRate = 44100;

    static std::string Wav(double hertz, int frames, int amplitude, int rate = kDeviceRate);
    static std::string Ogg(double hertz, int frames, int amplitude);
};
