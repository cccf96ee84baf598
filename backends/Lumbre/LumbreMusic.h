// The music back-end "Lumbre.dll": one Ogg Vorbis piece at a time, streamed
// by the mixer from its file, once or looped without a gap. The looping flag is the back-end's own setting and
// holds for the pieces that follow. A volume set every frame during a fade
// takes effect at the next mixing pass, so the level moves in steps no larger
// than each call's change. The operations the program never calls answer as
// the do-nothing object does.
#pragma once

#include "framework/sound/XNullMusic.h"

#include <string>

struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

class LumbreMusic : public XNullMusic {
public:
    LumbreMusic() = default;
    ~LumbreMusic() override;
    LumbreMusic(const LumbreMusic&) = delete;
    LumbreMusic& operator=(const LumbreMusic&) = delete;

    // Opens the audio device; false only when no audio driver starts at all.
    // Volume 100, not looping.
    bool Initialize(Osk::IEnvironment* environment, HWND window) override;
    // Stops and frees the piece, leaves the device.
    bool Release() override;
    // 0 to 100, clamped.
    bool SetVolume(int volume) override;
    // Stops the piece playing, then starts the file (a full Windows path).
    // A file that is missing, not Ogg or cannot be decoded is logged and
    // leaves silence; the result is then false.
    bool Play(const char* fileName) override;
    // Non-zero: the piece starts again from its beginning without a gap. A
    // piece already playing keeps its place.
    bool SetLooping(int looping) override;

private:
    void FreeMusic();

    bool open_ = false;
    bool looping_ = false;
    int volume_ = 100;
    SDL_RWops* source_ = nullptr;  // the file the piece streams from
    Mix_Music* music_ = nullptr;
};
