/*
 * Keeps pixels in a row-major vector of width times height, and every drawing call goes through
 * Set or Blend, which drop points outside the picture. Blend mixes straight (not premultiplied)
 * colours by source-over. BlendScaled maps each target pixel back to one source pixel. WritePng
 * reorders each value into the byte order PNG stores.
 */
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

Canvas::Canvas(int width, int height, uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
{}

uint32_t Canvas::Get(int x, int y) const
{
    // Outside the picture reads as 0, fully transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, uint32_t colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::Blend(int x, int y, uint32_t colour)
{
    const uint32_t a = colour >> 24;
    if (a == 255) {
        Set(x, y, colour);
        return;
    }
    if (a == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const uint32_t below = Get(x, y);
    const uint32_t ba = below >> 24;
    // The resulting alpha by source-over: for a = 128 over an opaque pixel, outA = 128 + 255 * 127
    // / 255 = 255.
    const uint32_t outA = a + ba * (255 - a) / 255;
    if (outA == 0) {
        return;
    }
    uint32_t out = outA << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (colour >> shift) & 0xFF;
        const uint32_t b = (below >> shift) & 0xFF;
        // Each channel is weighted by its own coverage and divided by outA. White at a = 128 over
        // opaque black gives (255 * 128 + 0) / 255 = 128.
        const uint32_t mixed = (c * a + b * ba * (255 - a) / 255) / outA;
        // The floored alpha term can leave a channel a little above 255, so it is held there.
        out |= std::min<uint32_t>(mixed, 255) << shift;
    }
    Set(x, y, out);
}

void Canvas::FillRect(int x, int y, int w, int h, uint32_t colour)
{
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            Set(px, py, colour);
        }
    }
}

void Canvas::Paste(const Canvas& source, int x, int y)
{
    for (int py = 0; py < source.height_; ++py) {
        for (int px = 0; px < source.width_; ++px) {
            Set(x + px, y + py, source.Get(px, py));
        }
    }
}

void Canvas::BlendScaled(const Canvas& source, int x, int y, int factor)
{
    // Each source pixel covers a factor-by-factor block. With factor 3, target columns 0 to 2 read
    // source column 0; a factor of 0 draws nothing.
    for (int py = 0; py < source.height_ * factor; ++py) {
        for (int px = 0; px < source.width_ * factor; ++px) {
            Blend(x + px, y + py, source.Get(px / factor, py / factor));
        }
    }
}

Canvas Canvas::MirroredX() const
{
    Canvas mirrored(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            mirrored.Set(width_ - 1 - x, y, Get(x, y));
        }
    }
    return mirrored;
}

bool Canvas::WritePng(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp to this point, where both structs and the file are
    // released.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width_) * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t c = Get(x, y);
            // 0xAARRGGBB is split into R, G, B and A bytes, the order that RGBA PNG rows take.
            row[x * 4 + 0] = static_cast<png_byte>(c >> 16);
            row[x * 4 + 1] = static_cast<png_byte>(c >> 8);
            row[x * 4 + 2] = static_cast<png_byte>(c);
            row[x * 4 + 3] = static_cast<png_byte>(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may first fail to reach the file here, so fclose decides the result.
    return std::fclose(file) == 0;
}

uint32_t Canvas::Rgb(int r, int g, int b, int a)
{
    auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

uint32_t Canvas::Scaled(uint32_t colour, float factor)
{
    // Channels are truncated toward zero and alpha is kept: 100 * 1.22 gives 122.
    auto channel = [&](int shift) { return static_cast<int>(static_cast<float>((colour >> shift) & 0xFF) * factor); };
    return Rgb(channel(16), channel(8), channel(0), static_cast<int>(colour >> 24));
}

uint32_t Canvas::Mix(uint32_t a, uint32_t b, float t)
{
    auto channel = [&](int shift) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        // Adding 0.5 rounds: halfway between 0 and 255 gives 127.5 + 0.5 = 128. Alpha is mixed
        // like the other channels, and t outside 0..1 extrapolates into Rgb's clamp.
        return static_cast<int>(ca + (cb - ca) * t + 0.5f);
    };
    return Rgb(channel(16), channel(8), channel(0), channel(24));
}
