// An uncompressed 24-bit TGA picture, top row first, for the tests that load
// pictures: the blue byte of each pixel is 16 x (x / 256) + y / 256, so a
// tile of 256 x 256 can tell which part of the picture it was cut from.
#pragma once

#include <cstdint>
#include <string>

namespace guitest {

inline std::string TgaPicture(int width, int height)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.push_back(static_cast<char>(16 * (x / 256) + y / 256));
            bytes.push_back('\0');
            bytes.push_back('\0');
        }
    }
    return bytes;
}

}  // namespace guitest
