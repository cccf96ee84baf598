// What a window shows at one pixel, read from its SDL window's surface, as
// 0xRRGGBB.
#pragma once

#include "win32/layer.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>

namespace testsupport {

inline uint32_t ShownPixel(HWND window, int x, int y)
{
    SDL_Surface* surface = SDL_GetWindowSurface(win32layer::SdlWindowOf(window));
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * surface->format->BytesPerPixel, sizeof pixel);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

}  // namespace testsupport
