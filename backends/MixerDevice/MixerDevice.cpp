/*
 * Implements the shared audio device. Open tries SDL's audio and the mixer on the real drivers,
 * then once more on the dummy driver. Close leaves the mixer and the audio subsystem, and unloads
 * the mixer's libraries only once the mixer reports no device open. The other helpers turn volumes
 * and file names into what the mixer takes, and check a file's header and WAV chunk lengths before
 * the mixer sees it.
 */
#include "MixerDevice.h"

#include "Common/io/AppPath.h"
#include "Common/services/DebugLog.h"
#include "win32/layer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t Little32(const uint8_t* bytes)
{
    // The top byte is widened to uint32_t before its shift of 24, because an int-promoted byte
    // shifted that far can reach the sign bit. For example, the bytes 0x10 0x00 0x00 0x00 give 16.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// True only when both the SDL audio subsystem and Mix_OpenAudio succeed. When the mixer fails, the
// subsystem this call just started is quit again, so a failed attempt leaves SDL's count where it
// found it.
bool StartAudio(const char* owner)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // AUDIO_S16SYS asks for signed 16-bit samples in the machine's own byte order.
        if (Mix_OpenAudio(MixerDevice::kFrequency, AUDIO_S16SYS, MixerDevice::kChannels, MixerDevice::kChunkFrames) ==
            0) {
            return true;
        }
        DebugLogError("%s: the audio device does not open (%s)", owner, Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        DebugLogError("%s: SDL's audio does not start (%s)", owner, SDL_GetError());
    }
    return false;
}

}  // namespace

bool MixerDevice::Open(const char* owner)
{
    if (StartAudio(owner)) {
        return true;
    }
    // Another library holding the device would have let StartAudio join it,
    // so nothing is open: retry on the driver that needs no sound card.
    // The driver is chosen when the audio starts; the hint is dropped again at
    // once, so a later start tries the real drivers first.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = StartAudio(owner);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started) {
        // Only the success on the dummy driver is logged here, since each failed attempt has
        // already logged its own error inside StartAudio.
        DebugLog("%s: no sound card, playing on SDL's dummy audio driver", owner);
    }
    return started;
}

// Mix_CloseAudio lowers the mixer's open count, and Mix_QuerySpec returns 0 only once no open
// remains, so Mix_Quit runs only for the last one out. SDL_QuitSubSystem pairs with the
// SDL_InitSubSystem that StartAudio made.
void MixerDevice::Close()
{
    Mix_CloseAudio();
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Adding 50 before dividing by 100 rounds to the nearest step. With MIX_MAX_VOLUME at 128, volume
// 50 gives (6400 + 50) / 100 = 64, volume 1 gives 178 / 100 = 1, and volume 100 gives 128. The
// input is expected to be 0 to 100 already.
int MixerDevice::MixerVolume(int volume) { return (volume * MIX_MAX_VOLUME + 50) / 100; }

std::string MixerDevice::FilePath(const std::string& name)
{
    // A name counts as full when its second character is a colon, as in "C:\music\a.ogg", or when
    // it starts with a slash or a backslash. Any other name, the empty one included, goes through
    // AppPathText first, and every result is passed to ToLinuxPath.
    const bool full = (name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
    return win32layer::ToLinuxPath(full ? name : AppPathText("%s", name.c_str()));
}

const char* MixerDevice::RefusedFile(SDL_RWops* file, bool wavAllowed)
{
    const Sint64 size = SDL_RWsize(file);
    uint8_t header[12] = {};
    // A file shorter than 12 bytes, or whose first 12 bytes cannot be read, is neither Ogg nor WAV
    // below and is refused.
    const bool read = size >= 12 && SDL_RWread(file, header, 1, sizeof header) == sizeof header;
    const bool ogg = read && std::memcmp(header, "OggS", 4) == 0;
    // A WAV file needs "RIFF" at offset 0 and "WAVE" at offset 8, while Ogg is recognised by
    // "OggS" at offset 0 alone.
    const bool wav = read && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    const char* problem = nullptr;
    // When wavAllowed is false, a well-formed WAV file is also refused, with "not an Ogg file".
    if (!ogg && !(wav && wavAllowed)) {
        problem = wavAllowed ? "neither a WAV nor an Ogg file" : "not an Ogg file";
    }
    // The chunks are walked only for a WAV file that has not been refused yet. Each chunk header
    // is 8 bytes: a 4-byte id, then a 4-byte little-endian length. For a 44-byte file with a
    // 16-byte chunk at 12, position goes 12, 20, 36; the header at 36 is read, and if it claims
    // 1000 bytes when 0 remain, the file is refused.
    for (Sint64 position = 12; wav && problem == nullptr && position + 8 <= size;) {
        uint8_t chunk[8];
        if (SDL_RWseek(file, position, RW_SEEK_SET) != position || SDL_RWread(file, chunk, 1, 8) != 8) {
            problem = "unreadable";
            break;
        }
        // Holding the 32-bit length in a Sint64 keeps the sums with position from overflowing,
        // even for a length near 4 GB.
        const Sint64 length = Little32(chunk + 4);
        position += 8;
        if (length > size - position) {
            problem = "a WAV chunk runs past the end of the file";
        }
        // A chunk of odd length is followed by one padding byte, so a 5-byte chunk advances
        // position by 6.
        position += length + (length & 1);
    }
    // The file is rewound whatever the outcome, so the mixer reads it from byte 0.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return problem;
}
