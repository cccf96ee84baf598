// A picture the program wrote as an uncompressed 24-bit TGA file, read back
// for loose checks of what a player sees and kept as a PNG file to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Screenshot {
public:
    // False when the file is missing or not a 24-bit uncompressed TGA file.
    bool Load(const std::string& path);
    bool SavePng(const std::string& path) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Red, green and blue of a pixel, rows from the top.
    const uint8_t* Pixel(int x, int y) const { return &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3]; }
    // How many pixels of the rectangle have every channel at least minimum.
    int CountBright(int left, int top, int right, int bottom, int minimum) const;
    // How many pixels of the rectangle have every channel at most maximum.
    int CountDark(int left, int top, int right, int bottom, int maximum) const;
    // How many pixels of the rectangle differ from other's by more than
    // tolerance in some channel.
    int CountDifferent(const Screenshot& other, int left, int top, int right, int bottom, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgb_;
};
