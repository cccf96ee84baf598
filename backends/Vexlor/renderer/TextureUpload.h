// Pixels of a buffer in any ImageFormat written into a GL texture. Formats GL
// reads as they are go up directly (16-bit, 24-bit and 32-bit colour, alpha
// only); palette formats, formats with unused bits and colour-keyed buffers
// are first converted to A8R8G8B8 with the project's conversion, the key
// becoming alpha 0. Every texture keeps an alpha channel, so a keyed picture
// is transparent whatever format its texture was made in.
#pragma once

#include "Common/Grafik/image/ImageData.h"

#include <cstdint>

class TextureUpload {
public:
    // Whether textures may be made in this format.
    static bool KnownFormat(uint32_t format);
    // Allocates the bound GL_TEXTURE_2D as width x height of a texture in
    // `format`: RGBA storage, its colour read as white for Alpha8.
    static void Allocate(uint32_t format, int width, int height);
    // Writes `source` into the bound texture, made in `textureFormat`, at
    // (x, y), clipped to the texture's width x height; false with a log line
    // when the pixels cannot be converted.
    static bool Write(const Osk::Graphic::ImageData& source, uint32_t textureFormat, int x, int y, int textureWidth,
                      int textureHeight);
};
