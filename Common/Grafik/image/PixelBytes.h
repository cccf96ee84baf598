// Reads and writes of single pixels in a row: packed pixels of 1, 2 and 4
// bits, and little-endian 16-, 24- and 32-bit pixels. 24-bit pixels lie in
// memory as blue, green, red and are handled as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace Osk::Graphic {

// Pixels of the depths below 8 bits, the leftmost in the high bits of a byte.
inline uint32_t PackedPixel(const uint8_t* row, uint32_t x, uint32_t depth)
{
    const uint32_t bit = x * depth;
    const uint32_t shift = 8 - depth - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << depth) - 1);
}

inline void SetPackedPixel(uint8_t* row, uint32_t x, uint32_t depth, uint32_t value)
{
    const uint32_t bit = x * depth;
    const uint32_t shift = 8 - depth - bit % 8;
    const uint32_t mask = ((1u << depth) - 1) << shift;
    row[bit / 8] = uint8_t((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

inline uint32_t ReadPixel16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

inline uint32_t ReadPixel24(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

inline uint32_t ReadPixel32(const uint8_t* p) { return ReadPixel24(p) | uint32_t(p[3]) << 24; }

inline void WritePixel16(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

inline void WritePixel24(uint8_t* p, uint32_t rgb)
{
    p[0] = uint8_t(rgb);
    p[1] = uint8_t(rgb >> 8);
    p[2] = uint8_t(rgb >> 16);
}

inline void WritePixel32(uint8_t* p, uint32_t value)
{
    WritePixel24(p, value);
    p[3] = uint8_t(value >> 24);
}

// A pixel of `bytes` bytes (1 to 4), lowest byte first.
inline uint32_t ReadPixel(const uint8_t* p, uint32_t bytes)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < bytes; ++i) {
        v |= uint32_t(p[i]) << (8 * i);
    }
    return v;
}

inline void WritePixel(uint8_t* p, uint32_t bytes, uint32_t v)
{
    for (uint32_t i = 0; i < bytes; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace Osk::Graphic
