/*
 * Reads and writes the desktop clipboard through SDL in UTF-8, first making sure SDL video is
 * started; both give false when video will not start or SDL fails.
 */
#include "SdlClipboard.h"

#include "SdlVideo.h"

#include <SDL2/SDL.h>

namespace win32layer {

bool SdlClipboard::Read(std::string* utf8)
{
    if (!SdlVideo::Start()) {
        return false;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return false;
    }
    *utf8 = text;
    SDL_free(text);
    return true;
}

bool SdlClipboard::Write(const std::string& utf8)
{
    return SdlVideo::Start() && SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace win32layer
