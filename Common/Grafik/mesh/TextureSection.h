// A rectangle of a renderer texture: its size and position in pixels, the
// texture coordinates of its four edges and its flags. A value record, copied
// freely. Bits 0 and 1 of the flags turn the section by quarter turns, bit
// value 4 mirrors it in u and 8 in v; other bits are carried.
#pragma once

#include "Common/Grafik/math/Vector2.h"
#include "Common/Grafik/mesh/TextureRecord.h"

#include <cstdint>
#include <utility>

struct TextureSection {
    static constexpr int32_t kTurnMask = 3;
    static constexpr int32_t kMirrorU = 4;
    static constexpr int32_t kMirrorV = 8;

    TextureRecord* texture = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    float u0 = 0.0f;  // left edge
    float u1 = 0.0f;  // right edge
    float v0 = 0.0f;  // top edge
    float v1 = 0.0f;  // bottom edge
    int32_t flags = 0;

    // Stores the fields; a width and height both -1 take the texture's size,
    // and a side still -1 becomes 0. Then UpdateUV.
    void Set(TextureRecord* sectionTexture, int32_t left, int32_t top, int32_t sectionWidth, int32_t sectionHeight,
             int32_t sectionFlags)
    {
        texture = sectionTexture;
        x = left;
        y = top;
        width = sectionWidth;
        height = sectionHeight;
        flags = sectionFlags;
        if (texture != nullptr && width == -1 && height == -1) {
            width = static_cast<int32_t>(texture->width);
            height = static_cast<int32_t>(texture->height);
        }
        if (width == -1) {
            width = 0;
        }
        if (height == -1) {
            height = 0;
        }
        UpdateUV();
    }

    // The edges' texture coordinates from the position and size; all 0
    // without a texture (or with a texture of no size).
    void UpdateUV()
    {
        if (texture == nullptr || texture->width == 0 || texture->height == 0) {
            u0 = u1 = v0 = v1 = 0.0f;
            return;
        }
        const float textureWidth = static_cast<float>(texture->width);
        const float textureHeight = static_cast<float>(texture->height);
        u0 = static_cast<float>(x) / textureWidth;
        u1 = static_cast<float>(x + width) / textureWidth;
        v0 = static_cast<float>(y) / textureHeight;
        v1 = static_cast<float>(y + height) / textureHeight;
    }

    // The size as drawn: a section turned by 90 or 270 degrees is drawn with
    // its width and height exchanged.
    int32_t DisplayWidth() const { return (flags & 1) != 0 ? height : width; }
    int32_t DisplayHeight() const { return (flags & 1) != 0 ? width : height; }

    // The (u, v) of the corners top left, top right, bottom left and bottom
    // right as drawn, after the mirrors and the turn of the flags.
    void CornerUVs(Vector2 corners[4]) const
    {
        corners[0].Set(u0, v0);
        corners[1].Set(u1, v0);
        corners[2].Set(u0, v1);
        corners[3].Set(u1, v1);
        if (flags & kMirrorU) {
            std::swap(corners[0].x, corners[1].x);
            std::swap(corners[2].x, corners[3].x);
        }
        if (flags & kMirrorV) {
            std::swap(corners[0].y, corners[2].y);
            std::swap(corners[1].y, corners[3].y);
        }
        const Vector2 c0 = corners[0], c1 = corners[1], c2 = corners[2], c3 = corners[3];
        switch (flags & kTurnMask) {
        case 3:
            corners[0] = c2;
            corners[2] = c3;
            corners[3] = c1;
            corners[1] = c0;
            break;
        case 1:
            corners[0] = c1;
            corners[1] = c3;
            corners[3] = c2;
            corners[2] = c0;
            break;
        case 2:
            corners[0] = c3;
            corners[3] = c0;
            corners[1] = c2;
            corners[2] = c1;
            break;
        default: break;
        }
    }
};
