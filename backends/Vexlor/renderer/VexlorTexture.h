// A texture of this renderer: the record the system reads (format, width,
// height) with the GL texture behind it.
#pragma once

#include "framework/render/TextureRecord.h"

#include <cstdint>

struct VexlorTexture : TextureRecord {
    uint32_t name = 0;  // GL texture
};
