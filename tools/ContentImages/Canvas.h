// An RGBA picture in memory for the content generators: filled shapes,
// copies between pictures and the PNG file it is written as. Pixels are
// 0xAARRGGBB; drawing outside the picture is clipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t Get(int x, int y) const;
    void Set(int x, int y, uint32_t colour);
    // Source-over blend of a colour with its own alpha.
    void Blend(int x, int y, uint32_t colour);
    void FillRect(int x, int y, int w, int h, uint32_t colour);
    // Copies `source` with its top left at (x, y), replacing the pixels.
    void Paste(const Canvas& source, int x, int y);
    // Blends `source`, enlarged by a whole factor, with its top left at (x, y).
    void BlendScaled(const Canvas& source, int x, int y, int factor);
    Canvas MirroredX() const;
    // False when the file cannot be written.
    bool WritePng(const std::string& path) const;

    static uint32_t Rgb(int r, int g, int b, int a = 255);
    // Each channel times `factor` (1 keeps the colour), held in 0..255.
    static uint32_t Scaled(uint32_t colour, float factor);
    static uint32_t Mix(uint32_t a, uint32_t b, float t);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};
