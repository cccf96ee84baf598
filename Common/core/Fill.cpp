/*
 * Fills memory with a repeated 8-, 16-, 24- or 32-bit value, writing each unit through memcpy so
 * the destination may have any alignment.
 */
#include "Common/core/Fill.h"

#include <cstring>

void FillBytes(void* destination, uint32_t count, uint32_t value)
{
    std::memset(destination, static_cast<uint8_t>(value), count);
}

void FillWords(void* destination, uint32_t count, uint32_t value)
{
    const uint16_t word = static_cast<uint16_t>(value);
    uint8_t* out = static_cast<uint8_t*>(destination);
    // A word is written only while two bytes remain: with count 5, bytes 0 to 3 are written and
    // byte 4 is left alone.
    for (uint32_t i = 0; i + 2 <= count; i += 2) {
        std::memcpy(out + i, &word, 2);
    }
}

void FillRGB24(void* destination, uint32_t count, uint32_t colour)
{
    const uint8_t b0 = static_cast<uint8_t>(colour);
    const uint8_t b1 = static_cast<uint8_t>(colour >> 8);
    const uint8_t b2 = static_cast<uint8_t>(colour >> 16);
    // Four pixels are three whole words.
    const uint8_t pattern[12] = {b0, b1, b2, b0, b1, b2, b0, b1, b2, b0, b1, b2};
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t left = count;
    while (left >= 12) {
        std::memcpy(out, pattern, 12);
        out += 12;
        left -= 12;
    }
    // The rest goes out one pixel at a time. With count 14, one 12-byte block is written and the
    // last 2 bytes stay untouched.
    while (left >= 3) {
        std::memcpy(out, pattern, 3);
        out += 3;
        left -= 3;
    }
}

void FillDWords(void* destination, uint32_t count, uint32_t value)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i + 4 <= count; i += 4) {
        std::memcpy(out + i, &value, 4);
    }
}
