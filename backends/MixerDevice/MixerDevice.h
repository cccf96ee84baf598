// The one audio device of the process, shared by the sound and the music
// back-ends: whichever opens first starts SDL's audio and the mixer, the
// other joins it, and the last to close shuts it down. The count lives in the
// mixer itself (one shared library for the process), so two libraries that
// each carry this helper still open the device once. When no sound card can
// be opened the device runs on SDL's dummy driver: nothing is heard, and
// every call still works.
#pragma once

#include <string>

struct SDL_RWops;

class MixerDevice {
public:
    // Both back-ends ask for the same format, since the mixer reopens a device
    // asked for in another one.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    // Frames per mixing pass: 11.6 ms, shorter than a frame of the game at
    // 60 Hz, so a volume set every frame changes at most once per pass.
    static constexpr int kChunkFrames = 512;

    // Opens the device or joins the open one. False only when not even the
    // dummy driver starts; `owner` names the caller in the log lines.
    static bool Open(const char* owner);
    // Leaves the device; the last one out closes it.
    static void Close();

    // A volume of 0 to 100 on the mixer's scale of 0 to MIX_MAX_VOLUME.
    static int MixerVolume(int volume);

    // A program-folder name ("sounds/jump.wav") or a full Windows path as a
    // Linux path for the mixer's file calls.
    static std::string FilePath(const std::string& name);
    // Why a file should not reach the mixer, or null. Ogg files are read, and
    // WAV files when `wavAllowed` (the effects: the music's WAV streamer does
    // not survive every damaged header); no chunk of a WAV file may claim
    // more bytes than the file holds, since the mixer would reserve what a
    // damaged header claims. The file is read from its start and left there.
    static const char* RefusedFile(SDL_RWops* file, bool wavAllowed);
};
