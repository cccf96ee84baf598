// A texture as the renderer hands it out. The renderer owns and fills the
// record; the rest of the system reads only its pixel format and size (the
// split large textures, the tile animations, the software cursor). The other
// words are the renderer's, which may also keep more in a record derived from
// this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct TextureRecord {
    uint32_t rendererWord = 0;
    uint32_t format = 0;  // ImageFormat number of the texture's pixels
    uint32_t rendererWords[4] = {};
    uint32_t width = 0;   // pixels
    uint32_t height = 0;  // pixels
};

static_assert(std::is_standard_layout_v<TextureRecord>);
static_assert(offsetof(TextureRecord, format) == 4);
static_assert(offsetof(TextureRecord, width) == 24);
static_assert(offsetof(TextureRecord, height) == 28);
static_assert(sizeof(TextureRecord) == 32);
