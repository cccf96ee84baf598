// The screen the renderer draws to: its size in pixels, its pixel format (an
// ImageFormat number) and whether it fills the screen.
#pragma once

#include <cstdint>

struct DisplayMode {
    void Set(uint32_t modeWidth, uint32_t modeHeight, uint32_t modeFormat, bool modeFullscreen)
    {
        width = modeWidth;
        height = modeHeight;
        format = modeFormat;
        fullscreen = modeFullscreen;
    }

    uint32_t width = 0;
    uint32_t height = 0;
    // An ImageFormat number; only the mode handed to the application's
    // SetDisplayMode carries bits per pixel here instead.
    uint32_t format = 0;
    bool fullscreen = false;
};
