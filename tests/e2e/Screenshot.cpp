/*
 * Reads an uncompressed 24-bit TGA into an RGB buffer ordered from the top row, and counts pixels
 * inside clipped rectangles of that buffer. The counting members read rgb_ through Pixel, so they
 * rely on Load having filled it. SavePng hands the same rows to the PNG encoder.
 */
#include "Screenshot.h"

#include "PngFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

bool Screenshot::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // In the TGA header, byte 1 being zero means no colour map, byte 2 equal to 2 means
    // uncompressed true colour, and byte 16 is bits per pixel.
    if (bytes.size() < 18 || bytes[1] != 0 || bytes[2] != 2 || bytes[16] != 24) {
        return false;
    }
    const size_t idLength = bytes[0];
    width_ = bytes[12] | (bytes[13] << 8);
    height_ = bytes[14] | (bytes[15] << 8);
    // Bit 5 of the descriptor byte marks rows stored from the top; otherwise the first stored row
    // is the bottom one.
    const bool topFirst = (bytes[17] & 0x20) != 0;
    const size_t rowBytes = size_t(width_) * 3;
    // Pixels start after the 18-byte header and the ID field, so an 800x600 picture needs 18 + id
    // + 2400 * 600 bytes.
    if (bytes.size() < 18 + idLength + rowBytes * size_t(height_)) {
        return false;
    }
    rgb_.assign(rowBytes * size_t(height_), 0);
    for (int y = 0; y < height_; ++y) {
        // For bottom-first storage with height 600, output row 0 comes from stored row 599.
        const uint8_t* source = &bytes[18 + idLength + size_t(topFirst ? y : height_ - 1 - y) * rowBytes];
        uint8_t* target = &rgb_[size_t(y) * rowBytes];
        for (int x = 0; x < width_; ++x) {
            // TGA stores blue, green, red; they are swapped here into red, green, blue.
            target[x * 3] = source[x * 3 + 2];
            target[x * 3 + 1] = source[x * 3 + 1];
            target[x * 3 + 2] = source[x * 3];
        }
    }
    return true;
}

bool Screenshot::SavePng(const std::string& path) const
{
    testsupport::PngPicture picture;
    picture.width = static_cast<uint32_t>(width_);
    picture.height = static_cast<uint32_t>(height_);
    const size_t rowBytes = size_t(width_) * 3;
    for (int y = 0; y < height_; ++y) {
        picture.rows.emplace_back(reinterpret_cast<const char*>(&rgb_[size_t(y) * rowBytes]), rowBytes);
    }
    const std::string bytes = testsupport::EncodePng(picture);
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Closed before the check so that a failure while flushing also shows in fail().
    file.close();
    return !file.fail();
}

int Screenshot::CountBright(int left, int top, int right, int bottom, int minimum) const
{
    int count = 0;
    // Right and bottom are exclusive, and the rectangle is clipped to the picture. For example,
    // (330, 442, 470, 458) covers 140 by 16, which is 2240 pixels.
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
            const uint8_t* p = Pixel(x, y);
            count += p[0] >= minimum && p[1] >= minimum && p[2] >= minimum;
        }
    }
    return count;
}

int Screenshot::CountDark(int left, int top, int right, int bottom, int maximum) const
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
            const uint8_t* p = Pixel(x, y);
            count += p[0] <= maximum && p[1] <= maximum && p[2] <= maximum;
        }
    }
    return count;
}

int Screenshot::CountDifferent(const Screenshot& other, int left, int top, int right, int bottom, int tolerance) const
{
    int count = 0;
    // The rectangle is also clipped to the smaller of the two pictures, so different sizes never
    // read past either buffer.
    for (int y = std::max(top, 0); y < std::min({bottom, height_, other.height_}); ++y) {
        for (int x = std::max(left, 0); x < std::min({right, width_, other.width_}); ++x) {
            const uint8_t* a = Pixel(x, y);
            const uint8_t* b = other.Pixel(x, y);
            count += std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance ||
                     std::abs(a[2] - b[2]) > tolerance;
        }
    }
    return count;
}
